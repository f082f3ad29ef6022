#!/usr/bin/env bash
# brzip on damaged and unsafe archives: exit status, messages, and nothing
# written outside the destination.
source "$(dirname "$0")/lib.sh"

SRC=$WORK/src
make_sample_tree "$SRC"
(cd "$SRC" && zip -q -r -9 "$WORK/good.zip" .)

expect_status() {
  local expected=$1 label=$2; shift 2
  local status=0
  "$@" >"$WORK/stdout" 2>"$WORK/stderr" || status=$?
  [[ $status == "$expected" ]] || { cat "$WORK/stderr" >&2; fail "$label: exit $status, expected $expected"; }
}

# Cut short: no end record.
head -c 200000 "$WORK/good.zip" > "$WORK/truncated.zip"
expect_status 2 truncated "$BRZIP" x "$WORK/truncated.zip" "$WORK/out-truncated"
grep -q 'Incomplete Zip File' "$WORK/stderr" || fail "truncated: message"
[[ -z $(find "$WORK/out-truncated" -type f 2>/dev/null) ]] || fail "truncated: files written"
echo "ok: truncated"

# Not a zip at all, and a missing file.
head -c 5000 /dev/urandom > "$WORK/noise.zip"
expect_status 2 noise "$BRZIP" t "$WORK/noise.zip"
expect_status 2 missing "$BRZIP" l "$WORK/missing.zip"
echo "ok: unreadable"

# A wrong CRC in one entry: reported, deleted, the others extracted.
"$PY" - "$WORK/good.zip" "$WORK/badcrc.zip" <<'PYEOF'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
# Flip the CRC in the central header (the one the reader trusts).
at = data.find(b"docs/numbers.txt", data.rfind(b"PK\x05\x06") - 4000) - 46
assert data[at:at + 4] == b"PK\x01\x02"
crc = struct.unpack_from("<I", data, at + 16)[0]
struct.pack_into("<I", data, at + 16, crc ^ 0xDEADBEEF)
open(sys.argv[2], "wb").write(data)
PYEOF
expect_status 1 badcrc "$BRZIP" x "$WORK/badcrc.zip" "$WORK/out-badcrc"
grep -q 'docs/numbers.txt' "$WORK/stderr" || fail "badcrc: entry not named"
[[ ! -e $WORK/out-badcrc/docs/numbers.txt ]] || fail "badcrc: file kept"
cmp -s "$SRC/random.bin" "$WORK/out-badcrc/random.bin" || fail "badcrc: other entries"
expect_status 1 badcrc-test "$BRZIP" t "$WORK/badcrc.zip"
echo "ok: wrong CRC"

# A damaged central directory: recovered from the local headers.
"$PY" - "$WORK/good.zip" "$WORK/damaged.zip" <<'PYEOF'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
first = data.find(b"PK\x01\x02")
second = data.find(b"PK\x01\x02", first + 4)
data[second:second + 4] = b"XXXX"
open(sys.argv[2], "wb").write(data)
PYEOF
expect_status 0 damaged "$BRZIP" x "$WORK/damaged.zip" "$WORK/out-damaged"
diff -r "$SRC" "$WORK/out-damaged" >/dev/null || fail "damaged: recovered tree differs"
echo "ok: damaged central directory"

# Entries that would escape the destination: skipped, named, nothing outside.
mkdir -p "$WORK/jail"
"$PY" - "$WORK/evil.zip" "$WORK" <<'PYEOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as zf:
    zf.writestr("../escaped.txt", "x")
    zf.writestr("a/../../escaped2.txt", "x")
    zf.writestr(sys.argv[2] + "/absolute.txt", "x")
    zf.writestr("inside/ok.txt", "ok")
PYEOF
expect_status 1 zip-slip "$BRZIP" x "$WORK/evil.zip" "$WORK/jail/dest"
[[ $(grep -c 'path leaves the destination folder' "$WORK/stderr") == 3 ]] || fail "zip-slip: not all named"
for f in escaped.txt escaped2.txt absolute.txt jail/escaped.txt; do
  [[ ! -e $WORK/$f ]] || fail "zip-slip: $f written"
done
[[ $(cat "$WORK/jail/dest/inside/ok.txt") == ok ]] || fail "zip-slip: safe entry"
echo "ok: zip-slip"
