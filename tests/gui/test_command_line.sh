#!/usr/bin/env bash
# brelune --run, --list, --help and --version as cron starts them: no
# display, LANG=C, no XDG_RUNTIME_DIR, on an option list written under the
# French locale. Exit codes, the printed facts, the list updated with the
# stored date pattern, refusals, and the lock respected both ways (a holder
# of the lock stops --run; a window started during a run says so and ends).
source "$(dirname "$0")/lib.sh"
gui_setup
export TMPDIR="$SANDBOX/tmp"
mkdir -p "$TMPDIR"

SOURCE="$SANDBOX/Mes Documents"
DEST="$SANDBOX/Sauvegardes"
mkdir -p "$SOURCE/Photos" "$DEST" "$BRELUNE_PROGRAM_DIR/Datas"
printf 'Bonjour\n' >"$SOURCE/lettre.txt"
printf 'secret\n' >"$SOURCE/Photos/ferme.jpg"
LIST="$BRELUNE_PROGRAM_DIR/Datas/Sauvegardes.txt"
{
  printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n'
  printf 'Copie\t%s/\t%s/\t1\t0\t\t\t0\t02/01/2026 10:00:00\t12/30/1899 00:00:05\r\n' "$SOURCE" "$DEST"
  printf 'Versions\t%s/\t%s/\t1\t1\t\t\t0\t\t\r\n' "$SOURCE" "$DEST"
  printf 'Zip\t%s/\t%s/\t1\t0\t\t\t1\t\t\r\n' "$SOURCE" "$DEST"
  printf 'Zip versions\t%s/\t%s/\t1\t1\t\t\t1\t\t\r\n' "$SOURCE" "$DEST"
  printf 'Disparu\t%s/nulle part/\t%s/\t1\t0\t\t\t0\t\t\r\n' "$SANDBOX" "$DEST"
} >"$LIST"
# A window under a US locale wrote the list, month first; cron's C locale
# would put the day first.
printf '[GENERAL]\nDATEFORMAT=MM/dd/yyyy\n' >"$BRELUNE_PROGRAM_DIR/Kova.Ini"

# as cron starts a command: no display, C locale, no runtime folder
cron() { env -u DISPLAY -u XDG_RUNTIME_DIR LANG=C LC_ALL=C "$BRELUNE_BIN" "$@"; }
field_of() { gui_option_field "$LIST" "$1" "$2"; }

status=0
out=$(cron --run copie) || status=$?
[ "$status" -eq 0 ] || gui_fail "--run copie exited $status"
grep -qx "Sauvegarde : $DEST/Copie/" <<<"$out" || gui_fail "no backup path in: $out"
grep -qx "Fichiers : 2" <<<"$out" || gui_fail "no file count in: $out"
grep -qx "Octets : 15" <<<"$out" || gui_fail "no byte count in: $out"
grep -qx "Fichiers non sauvegardés : 0" <<<"$out" || gui_fail "no missing count in: $out"
cmp "$SOURCE/lettre.txt" "$DEST/Copie/lettre.txt" || gui_fail "copy differs"
[[ "$(field_of Copie 9)" =~ ^[0-9]{2}/[0-9]{2}/20[0-9]{2}\ [0-9:]{8}$ ]] || gui_fail "date not recorded: $(field_of Copie 9)"
[ "$(field_of Copie 9)" != "02/01/2026 10:00:00" ] || gui_fail "date not updated"
[ "$(date +%m/%d/%Y)" = "$(field_of Copie 9 | cut -d' ' -f1)" ] || gui_fail "the stored pattern was not used"
[[ "$(field_of Copie 10)" == 12/30/1899* ]] || gui_fail "duration not in the stored pattern: $(field_of Copie 10)"

# On a terminal a progress line is shown; into a file or a pipe it is not.
if command -v script >/dev/null; then
  tty_out=$(script -qec "env -u DISPLAY -u XDG_RUNTIME_DIR LANG=C '$BRELUNE_BIN' --run Copie" /dev/null)
  grep -q '100 %' <<<"$tty_out" || gui_fail "no progress line on a terminal: $tty_out"
fi
cron --run Copie 2>"$SANDBOX/stderr" >/dev/null || gui_fail "a second --run Copie failed"
[ ! -s "$SANDBOX/stderr" ] || gui_fail "progress written to a file: $(cat "$SANDBOX/stderr")"

for name in Versions Zip "Zip versions"; do
  cron --run "$name" >/dev/null || gui_fail "--run $name failed"
done
[ -d "$DEST/Versions 00001" ] || gui_fail "no versioned copy"
unzip -tqq "$DEST/Zip.zip" >/dev/null || gui_fail "Zip.zip does not test"
unzip -tqq "$DEST/Zip versions 00001.zip" >/dev/null || gui_fail "versioned archive does not test"
grep -q $'^Zip versions;1\r$' "$BRELUNE_PROGRAM_DIR/Datas/SauvegardeIdx.txt" || gui_fail "counter not written"

# --verify: a sound archive and copy pass; a flipped byte in the archive and
# a copy whose file differs from its unchanged source are damaged (exit 1);
# a source edited since, or added since, is reported but not damaged.
out=$(cron --verify Zip) || gui_fail "--verify Zip failed: $out"
grep -qx "Endommagés : 0" <<<"$out" || gui_fail "--verify Zip: $out"
python3 - "$DEST/Zip.zip" <<'PY'
import sys, zipfile
path = sys.argv[1]
info = zipfile.ZipFile(path).getinfo("lettre.txt")
with open(path, "r+b") as f:
    f.seek(info.header_offset + 26)
    name_length = int.from_bytes(f.read(2), "little")
    extra_length = int.from_bytes(f.read(2), "little")
    data = info.header_offset + 30 + name_length + extra_length
    f.seek(data)
    byte = f.read(1)
    f.seek(data)
    f.write(bytes([byte[0] ^ 0x20]))
PY
status=0
out=$(cron --verify Zip) || status=$?
[ "$status" -eq 1 ] || gui_fail "--verify of a damaged archive exited $status: $out"
grep -qx "endommagé : lettre.txt" <<<"$out" || gui_fail "damaged entry not named: $out"

cron --verify Copie >/dev/null || gui_fail "--verify Copie failed"
printf 'Bonsoir\n' >"$DEST/Copie/lettre.txt"
touch -r "$SOURCE/lettre.txt" "$DEST/Copie/lettre.txt"
printf 'nouveau\n' >"$SOURCE/ajout.txt"
status=0
out=$(cron --verify Copie) || status=$?
[ "$status" -eq 1 ] || gui_fail "--verify of a changed copy exited $status: $out"
grep -qx "endommagé : lettre.txt" <<<"$out" || gui_fail "changed copy not damaged: $out"
grep -qx "nouveau : ajout.txt" <<<"$out" || gui_fail "new file not reported: $out"
rm "$SOURCE/ajout.txt"
for args in "--verify Inconnue" "--verify Disparu"; do
  status=0
  cron $args >/dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || gui_fail "$args exited $status"
done

# Some files not backed up: exit 1 (as the user nobody, the file is closed).
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  chmod 000 "$SOURCE/Photos/ferme.jpg"
  chmod -R a+rwX "$SANDBOX" 2>/dev/null || true
  chmod 000 "$SOURCE/Photos/ferme.jpg"
  chmod o+x "$(dirname "$SANDBOX")" 2>/dev/null || true
  status=0
  out=$(env -u DISPLAY -u XDG_RUNTIME_DIR LANG=C LC_ALL=C setpriv --reuid=65534 --regid=65534 \
          --clear-groups -- "$BRELUNE_BIN" --run Versions) || status=$?
  [ "$status" -eq 1 ] || gui_fail "a run missing a file exited $status: $out"
  grep -qx "Fichiers non sauvegardés : 1" <<<"$out" || gui_fail "missing file not counted: $out"
  chmod 644 "$SOURCE/Photos/ferme.jpg"
fi

# Refusals: exit 2 and a message on standard error, nothing written.
for args in "--run Inconnue" "--run Disparu"; do
  status=0
  err=$(cron $args 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 2 ] || gui_fail "$args exited $status"
  [ -n "$err" ] || gui_fail "$args said nothing"
done
status=0; cron --frobnicate 2>/dev/null || status=$?
[ "$status" -eq 2 ] || gui_fail "an unknown argument exited $status"

out=$(cron --list)
[ "$(wc -l <<<"$out")" -eq 5 ] || gui_fail "--list printed: $out"
grep -q $'^Copie\tcopie\t' <<<"$out" || gui_fail "--list line of Copie: $out"
cron --help | grep -q -- '--run' || gui_fail "--help does not show --run"
cron --version | grep -qE '^brelune [0-9]+\.[0-9]+' || gui_fail "--version"

# The lock both ways. A window open on the same data stops --run.
gui_start_brelune
win=$(gui_wait_window "Brelune")
status=0
cron --run Copie >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || gui_fail "--run ran beside an open window ($status)"
gui_key "$win" Escape
gui_wait_gone "$BRELUNE_PID"
# Any other holder of the lock stops it too.
flock "$BRELUNE_PROGRAM_DIR/Datas/Brelune.lock" sleep 3 &
holder=$!
sleep 0.5
status=0
cron --run Copie >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || gui_fail "--run ran while the lock was held ($status)"
wait "$holder"
# A window started while a run holds the lock says so and ends.
flock "$BRELUNE_PROGRAM_DIR/Datas/Brelune.lock" sleep 20 &
holder=$!
sleep 0.5
gui_start_brelune
box=$(gui_wait_window "Une touche pour continuer..." 15)
gui_key "$box" Return
gui_wait_gone "$BRELUNE_PID"
kill "$holder" 2>/dev/null || true
echo "PASS"
