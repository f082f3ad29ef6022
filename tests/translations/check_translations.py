#!/usr/bin/env python3
"""Fails when the translation files are not complete for the sources.

- lupdate is run on src/ into copies of translations/*.ts: a text of the
  sources that the .ts files lack ("new") or an entry whose text is gone
  from the sources ("vanished") fails;
- every entry must be finished, with a translation that is not empty;
- the native (French) file translates every text by itself;
- the English file keeps the placeholders (§0, §1 ...) and the number of
  line breaks of each text.
Usage: check_translations.py LUPDATE SOURCE_DIR
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

FILES = {"brelune_ntv.ts": "fr_FR", "brelune_eng.ts": "en_GB"}


def entries(path):
    result = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            result[key] = translation
    return result


def show(key):
    return "[%s] %r" % (key[0], key[1])


def main():
    lupdate, source = sys.argv[1], Path(sys.argv[2])
    problems = []
    with tempfile.TemporaryDirectory() as temp:
        for name, language in FILES.items():
            committed = source / "translations" / name
            fresh = Path(temp) / name
            shutil.copy(committed, fresh)
            subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none",
                            "-source-language", "fr_FR", "-target-language", language,
                            str(source / "src"), "-ts", str(fresh)],
                           check=True, stdout=subprocess.DEVNULL)
            before, after = entries(committed), entries(fresh)
            for key in after.keys() - before.keys():
                problems.append("%s: new text, not in the file: %s" % (name, show(key)))
            for key in before.keys() - after.keys():
                problems.append("%s: text no longer in the sources: %s" % (name, show(key)))
            for key, translation in before.items():
                kind = translation.get("type") if translation is not None else "missing"
                text = translation.text or "" if translation is not None else ""
                if kind or not text:
                    problems.append("%s: unfinished entry: %s" % (name, show(key)))
                    continue
                if name == "brelune_ntv.ts" and text != key[1]:
                    problems.append("%s: native text differs from its source: %s" % (name, show(key)))
                if sorted(re.findall(r"§\d", text)) != sorted(re.findall(r"§\d", key[1])):
                    problems.append("%s: placeholders differ: %s" % (name, show(key)))
                if text.count("\n") != key[1].count("\n"):
                    problems.append("%s: line breaks differ: %s" % (name, show(key)))
    for problem in problems:
        print(problem)
    if problems:
        print("\n%d problem(s). Run: bash scripts/update_translations.sh, then translate the "
              "unfinished English entries (Qt Linguist or by hand) and mark them finished."
              % len(problems))
        return 1
    print("translations complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
