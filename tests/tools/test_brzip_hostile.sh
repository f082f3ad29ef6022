#!/usr/bin/env bash
# brzip against hostile archives built here with Python (shared data,
# nested entries, absurd ZIP64 sizes), hostile destinations (the archive
# itself, a pipe, links) and odd Linux names that must round-trip.
source "$(dirname "$0")/lib.sh"

expect_exit() {
  local want=$1 label=$2; shift 2
  local got=0
  "$@" >"$WORK/out.txt" 2>"$WORK/err.txt" || got=$?
  [[ $got == "$want" ]] || { cat "$WORK/err.txt" >&2; fail "$label: exit $got, expected $want"; }
}

# Shared data: one entry's central header repeated 300 times (another disk
# number each time), and an entry whose stored data swallows the next one.
"$PY" - "$WORK" <<'PYEOF'
import io, struct, sys, zipfile, zlib
work = sys.argv[1]
buf = io.BytesIO()
with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("a.txt", "a" * 100000)
data = buf.getvalue()
end = data.rfind(b"PK\x05\x06")
cd_size, cd_offset = struct.unpack("<II", data[end + 12:end + 20])
header = data[cd_offset:cd_offset + cd_size]
copies = b"".join(header[:34] + struct.pack("<H", i) + header[36:] for i in range(1, 301))
record = bytearray(data[end:])
struct.pack_into("<HHI", record, 8, 301, 301, cd_size * 301)
open(work + "/bomb.zip", "wb").write(data[:end] + copies + bytes(record))

buf = io.BytesIO()
with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
    z.writestr("a.txt", "AAAA")
    z.writestr("b.txt", "BBBB")
data = bytearray(buf.getvalue())
cd = struct.unpack("<I", data[-6:-2])[0]
swallowed = bytes(data[35:cd])  # a's data through the end of b
struct.pack_into("<III", data, cd + 16, zlib.crc32(swallowed), len(swallowed), len(swallowed))
open(work + "/nested.zip", "wb").write(bytes(data))

# Two entries whose ZIP64 sizes add up past 2^63.
buf = io.BytesIO()
with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
    z.writestr("x", "")
    z.writestr("y", "")
data = bytearray(buf.getvalue())
cd = struct.unpack("<I", data[-6:-2])[0]
central = data[cd:-22]
out = bytearray(data[:cd])
at = 0
while at < len(central):
    n, e, c = struct.unpack("<HHH", central[at + 28:at + 34])
    h = bytearray(central[at:at + 46 + n])
    struct.pack_into("<II", h, 20, 0xFFFFFFFF, 0xFFFFFFFF)
    struct.pack_into("<H", h, 30, 20)
    out += h + struct.pack("<HHQQ", 1, 16, 2**63 - 2, 2**63 - 3)
    at += 46 + n + e + c
record = bytearray(data[-22:])
struct.pack_into("<II", record, 12, len(out) - cd, cd)
open(work + "/huge.zip", "wb").write(bytes(out + record))
PYEOF

for archive in bomb nested; do
  expect_exit 2 "$archive: brzip t" "$BRZIP" t "$WORK/$archive.zip"
  grep -q "Overlapping entries in zip file" "$WORK/err.txt" || fail "$archive: no overlap message"
  expect_exit 2 "$archive: brzip x" "$BRZIP" x "$WORK/$archive.zip" "$WORK/x-$archive"
  [[ ! -e $WORK/x-$archive/a.txt ]] || fail "$archive: a.txt was written"
done
echo "ok: overlapping entries refused"

expect_exit 0 "huge: brzip l" "$BRZIP" l "$WORK/huge.zip"
grep -q "^18446744073709551612 18446744073709551610 2 entries$" <(tr -s ' ' <"$WORK/out.txt" | sed 's/^ //') \
  || { cat "$WORK/out.txt" >&2; fail "huge: wrong totals"; }
echo "ok: list totals past 2^63"

expect_exit 2 "empty destination" "$BRZIP" x "$WORK/nested.zip" ""
echo "ok: empty destination refused"

# Hostile destination: the archive inside it names itself, a pipe and a
# link sit at entry paths, a folder link leads out of it.
DEST=$WORK/dest
mkdir -p "$DEST" "$WORK/outside" "$WORK/src-hostile/away"
printf 'secret\n' > "$WORK/outside/secret.txt"
for name in self.zip fifo link.txt plain.txt away/escaped.txt; do
  printf 'entry %s\n' "$name" > "$WORK/src-hostile/$name"
done
(cd "$WORK/src-hostile" && zip -qr "$DEST/self.zip" .)
cp "$DEST/self.zip" "$WORK/self-copy.zip"
mkfifo "$DEST/fifo"
ln -s "$WORK/outside/secret.txt" "$DEST/link.txt"
ln -s "$WORK/outside" "$DEST/away"
expect_exit 1 "hostile destination: brzip x" timeout 20 "$BRZIP" x "$DEST/self.zip" "$DEST"
for name in self.zip fifo escaped.txt; do
  grep -q "skipped .*$name" "$WORK/err.txt" || { cat "$WORK/err.txt" >&2; fail "$name not reported"; }
done
cmp -s "$DEST/self.zip" "$WORK/self-copy.zip" || fail "the archive was changed"
[[ $(cat "$WORK/outside/secret.txt") == secret && ! -e $WORK/outside/escaped.txt ]] || fail "wrote outside"
[[ ! -L $DEST/link.txt && $(cat "$DEST/link.txt") == "entry link.txt" ]] || fail "link not replaced"
[[ -p $DEST/fifo ]] || fail "pipe replaced"
[[ -z $(find "$DEST" -name '.brelune-tmp-*') ]] || fail "temporary files left"
echo "ok: hostile destination"

# Legal Linux names that other systems read as separators or drives, or that
# are not UTF-8, come back byte for byte from brzip and from Info-ZIP unzip.
NAMES=$WORK/names
mkdir -p "$NAMES/sub"
printf 'one\n' > "$NAMES/..\\evil.txt"
printf 'two\n' > "$NAMES/a\\b.txt"
printf 'three\n' > "$NAMES/a:notes.txt"
printf 'four\n' > "$NAMES/sub/bad"$'\xff'".txt"
printf 'five\n' > "$NAMES/café.txt"
printf '#!/bin/sh\n' > "$NAMES/run:me.sh"
chmod 0750 "$NAMES/run:me.sh"
chmod 0640 "$NAMES/a\\b.txt"
"$BRZIP" a "$WORK/names.zip" "$NAMES" >/dev/null || fail "names: brzip a exited $?"
rm -rf "$WORK/names-out" && "$BRZIP" x "$WORK/names.zip" "$WORK/names-out" >/dev/null \
  || fail "names: brzip x exited $?"
diff -r "$NAMES" "$WORK/names-out" >/dev/null || { diff -r "$NAMES" "$WORK/names-out" >&2; fail "names: brzip x differs"; }
rm -rf "$WORK/names-unzip" && mkdir "$WORK/names-unzip"
(cd "$WORK/names-unzip" && unzip -q "$WORK/names.zip") || fail "names: unzip failed"
# Debian's unzip drops bytes that are not UTF-8 from any name, also from
# archives made by Info-ZIP zip (measured): that one name is left out here.
diff -r -x 'bad*' "$NAMES" "$WORK/names-unzip" >/dev/null \
  || { diff -r "$NAMES" "$WORK/names-unzip" >&2; fail "names: unzip differs"; }
for name in "run:me.sh" "a\\b.txt"; do
  [[ $(stat -c %a "$NAMES/$name") == $(stat -c %a "$WORK/names-unzip/$name") ]] || fail "names: unzip mode of $name"
  [[ $(stat -c %a "$NAMES/$name") == $(stat -c %a "$WORK/names-out/$name") ]] || fail "names: brzip mode of $name"
done
[[ ! -e $WORK/evil.txt ]] || fail "names: unzip climbed out"
echo "ok: names round-trip"
