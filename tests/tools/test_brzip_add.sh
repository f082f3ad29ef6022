#!/usr/bin/env bash
# brzip a: archives that unzip, 7z and Python's zipfile accept and extract
# byte for byte, at the default level and stored; updates of our own
# archives and of one streamed by Info-ZIP (data descriptors); exit statuses.
source "$(dirname "$0")/lib.sh"

SRC=$WORK/src
make_sample_tree "$SRC"
# brzip a packs files, as the zip backup does: no entries for empty folders.
rmdir "$SRC/empty folder"

check_with_tools() {
  local archive=$1 label=$2
  unzip -tq "$archive" >/dev/null || fail "$label: unzip -t"
  7z t "$archive" >/dev/null || fail "$label: 7z t"
  "$PY" -c 'import sys, zipfile; sys.exit(1 if zipfile.ZipFile(sys.argv[1]).testzip() else 0)' "$archive" \
    || fail "$label: python testzip"
}

"$BRZIP" a "$WORK/nine.zip" "$SRC" >/dev/null || fail "brzip a exited $?"
check_with_tools "$WORK/nine.zip" level-9
extract_and_compare "$WORK/nine.zip" "$SRC" brzip-a-9
rm -rf "$WORK/unzipped" && unzip -q "$WORK/nine.zip" -d "$WORK/unzipped" && diff -r "$SRC" "$WORK/unzipped" >/dev/null \
  || fail "unzip gives back other files"
"$PY" - "$WORK/nine.zip" <<'PYEOF' || fail "level 9 entries are not deflated with flags 2"
import sys, zipfile
infos = [i for i in zipfile.ZipFile(sys.argv[1]).infolist() if i.file_size > 1000 and not i.filename.endswith(".bin")]
sys.exit(0 if infos and all(i.compress_type == 8 and i.flag_bits & 6 == 2 for i in infos) else 1)
PYEOF

"$BRZIP" a -0 "$WORK/stored.zip" "$SRC" >/dev/null || fail "brzip a -0 exited $?"
check_with_tools "$WORK/stored.zip" level-0
"$PY" - "$WORK/stored.zip" <<'PYEOF' || fail "-0 did not store every entry"
import sys, zipfile
sys.exit(0 if all(i.compress_type == 0 for i in zipfile.ZipFile(sys.argv[1]).infolist()) else 1)
PYEOF
echo "ok: levels"

# Updating: unchanged entries are kept, a new file is appended.
printf 'nouveau\n' > "$SRC/docs/nouveau.txt"
touch -d '2024-03-15 10:20:30' "$SRC/docs/nouveau.txt"
out=$("$BRZIP" a "$WORK/nine.zip" "$SRC") || fail "update exited $?"
[ "$out" = "1 files added" ] || fail "update said: $out"
check_with_tools "$WORK/nine.zip" update
extract_and_compare "$WORK/nine.zip" "$SRC" brzip-a-update

# An archive streamed by Info-ZIP keeps its entries (with their data
# descriptors) when brzip adds to it.
rm "$SRC/docs/nouveau.txt"
(cd "$SRC" && zip -q -r -6 - . | cat > "$WORK/piped.zip")
printf 'ajouté\n' > "$SRC/ajouté.txt"
"$BRZIP" a "$WORK/piped.zip" "$SRC" >/dev/null || fail "update of a piped archive exited $?"
check_with_tools "$WORK/piped.zip" piped-update
extract_and_compare "$WORK/piped.zip" "$SRC" brzip-a-piped-update

# Exit statuses: 2 for a bad command line, a missing folder, an archive
# that cannot be created; no archive is left behind.
set +e
"$BRZIP" a "$WORK/x.zip" 2>/dev/null; [ $? -eq 2 ] || fail "missing operand should give 2"
"$BRZIP" a "$WORK/x.zip" "$WORK/no such folder" 2>/dev/null; [ $? -eq 2 ] || fail "missing folder should give 2"
"$BRZIP" a "$WORK/no/such/dir/x.zip" "$SRC" 2>/dev/null; [ $? -eq 2 ] || fail "uncreatable archive should give 2"
set -e
[ ! -e "$WORK/x.zip" ] || fail "an archive was left behind"
echo "ok: exit statuses"
