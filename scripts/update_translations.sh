#!/bin/bash
# Brings translations/*.ts up to date with the texts of the sources (lupdate).
# French is the source language: its entries are filled with the source text
# and marked finished. New English entries stay unfinished (empty) until a
# translator writes them; the test translations_complete lists them.
#   bash scripts/update_translations.sh     (or: ninja -C build update_translations)
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
common=(-silent -no-obsolete -locations none -source-language fr_FR src)
"$LUPDATE" "${common[@]}" -target-language fr_FR -ts translations/brelune_ntv.ts
"$LUPDATE" "${common[@]}" -target-language en_GB -ts translations/brelune_eng.ts
python3 - translations/brelune_ntv.ts <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
def finish(message):
    # One <message> at a time, so that a source never pairs with another
    # message's translation.
    body = message.group(0)
    source = re.search(r"<source>(.*?)</source>", body, re.S)
    return re.sub(r'<translation type="unfinished">.*?</translation>',
                  lambda _: "<translation>" + source.group(1) + "</translation>", body, flags=re.S)
text = re.sub(r"<message>.*?</message>", finish, text, flags=re.S)
open(path, "w", encoding="utf-8").write(text)
PY
echo "translations/*.ts updated; English entries left to translate:"
grep -c 'type="unfinished"' translations/brelune_eng.ts || true
