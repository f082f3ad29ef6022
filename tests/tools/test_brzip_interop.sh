#!/usr/bin/env bash
# Archives made by Info-ZIP zip, 7z and Python's zipfile extract byte for
# byte through brzip x, with folders and time stamps.
source "$(dirname "$0")/lib.sh"

SRC=$WORK/src
make_sample_tree "$SRC"
cd "$SRC"

# Info-ZIP: stored, deflated with an archive comment, and streamed to a pipe
# (sizes then follow the data in descriptors).
zip -q -r -0 "$WORK/stored.zip" .
extract_and_compare "$WORK/stored.zip" "$SRC" infozip-stored
echo "backup of the sample tree" | zip -q -r -9 -z "$WORK/deflated.zip" .
extract_and_compare "$WORK/deflated.zip" "$SRC" infozip-deflated-comment
zip -q -r -6 - . | cat > "$WORK/piped.zip"
"$PY" - "$WORK/piped.zip" <<'PYEOF' || fail "piped archive has no data descriptor"
import sys, zipfile
sys.exit(0 if any(i.flag_bits & 8 for i in zipfile.ZipFile(sys.argv[1]).infolist()) else 1)
PYEOF
extract_and_compare "$WORK/piped.zip" "$SRC" infozip-piped

# 7z.
7z a -tzip -mx=7 "$WORK/seven.zip" . >/dev/null
extract_and_compare "$WORK/seven.zip" "$SRC" 7z

# Python's zipfile: deflate levels 1 and 9, stored, and ZIP64 extra fields.
for mode in deflate1 deflate9 stored zip64; do
  "$PY" - "$SRC" "$WORK/py-$mode.zip" "$mode" <<'PYEOF'
import os, sys, zipfile
src, target, mode = sys.argv[1:]
method = zipfile.ZIP_STORED if mode == "stored" else zipfile.ZIP_DEFLATED
level = {"deflate1": 1, "deflate9": 9}.get(mode)
with zipfile.ZipFile(target, "w", compression=method, compresslevel=level) as zf:
    for folder, dirs, files in os.walk(src):
        for d in sorted(dirs):
            zf.write(os.path.join(folder, d), os.path.relpath(os.path.join(folder, d), src))
        for f in sorted(files):
            path = os.path.join(folder, f)
            name = os.path.relpath(path, src)
            if mode == "zip64":
                info = zipfile.ZipInfo.from_file(path, name)
                info.compress_type = method
                with open(path, "rb") as data, zf.open(info, "w", force_zip64=True) as out:
                    out.write(data.read())
            else:
                zf.write(path, name)
PYEOF
  extract_and_compare "$WORK/py-$mode.zip" "$SRC" "python-$mode"
done

# More than 65535 entries: the counts live in the ZIP64 end record.
"$PY" - "$WORK/many.zip" <<'PYEOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as zf:
    for i in range(70000):
        zf.writestr("f%05d.txt" % i, str(i))
PYEOF
"$BRZIP" t "$WORK/many.zip" | grep -q '^70000 entries OK' || fail "70000-entry archive"
"$BRZIP" l "$WORK/many.zip" | tail -1 | grep -q '70000 entries' || fail "70000-entry listing"
echo "ok: zip64 end record"

# The listing names entries with their sizes, dates and CRC-32.
"$BRZIP" l "$WORK/deflated.zip" | grep -q ' 2024-03-15 10:20:30  .*  docs/deep/deeper/hello.txt$' \
  || fail "listing"
"$BRZIP" l "$WORK/seven.zip" | grep -q 'Éléments partagés/reçu n°1.txt$' || fail "UTF-8 name listing"
echo "ok: listing"
