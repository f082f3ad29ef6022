#!/usr/bin/env bash
# Alt+F4 on the main window in the middle of a zip run: the window does not
# close at once; the abandon question comes up, "Oui" (its focused button)
# abandons the run, and the program ends after the clean-up with the previous
# archive and the option list as they were.
source "$(dirname "$0")/lib.sh"
gui_setup
export TMPDIR="$SANDBOX/tmp"
mkdir -p "$TMPDIR"

SOURCE="$SANDBOX/Documents"
DEST="$SANDBOX/Sauvegardes"
mkdir -p "$SOURCE" "$DEST" "$BRELUNE_PROGRAM_DIR/Datas"
# Text that packs slowly enough for the run to last a few seconds.
for i in 1 2 3 4; do head -c 12M /dev/urandom | base64 >"$SOURCE/part$i.txt"; done
LIST="$BRELUNE_PROGRAM_DIR/Datas/Sauvegardes.txt"
printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n' >"$LIST"
printf 'Docs\t%s/\t%s/\t1\t0\t\t\t1\t\t\r\n' "$SOURCE" "$DEST" >>"$LIST"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "w").writestr("ancien.txt", "avant")' "$DEST/Docs.zip"
cp "$DEST/Docs.zip" "$SANDBOX/previous.zip"
cp "$LIST" "$SANDBOX/list.before"
printf '[CONFIG]\nLANCESAUVEGARDE=0\n' >"$BRELUNE_PROGRAM_DIR/Kova.Ini"

gui_start_brelune
win=$(gui_wait_window "Brelune")
gui_key "$win" F5
# The backup has begun (past the scan, whose wait box a close only stops)
# once the destination changes; its progress box is then up.
for _ in $(seq 300); do
  [ "$(ls -A "$DEST")" != "Docs.zip" ] && break
  sleep 0.05
done
[ "$(ls -A "$DEST")" != "Docs.zip" ] || gui_fail "the backup did not begin"
sleep 0.3
progress=$(gui_other_windows "$win" | tail -n1)
[[ "$(xdotool getwindowname "$progress")" == *patience* ]] ||
  gui_fail "not the progress box: $(xdotool getwindowname "$progress")"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool key alt+F4
question=$(gui_wait_box "$win" "$progress")
kill -0 "$BRELUNE_PID" 2>/dev/null || gui_fail "the program ended without asking"
[ "$(xdotool getwindowname "$question")" != "$(xdotool getwindowname "$progress")" ] ||
  gui_fail "the progress box came back instead of the question"
gui_key "$question" Return
gui_wait_gone "$BRELUNE_PID" 60
cmp -s "$DEST/Docs.zip" "$SANDBOX/previous.zip" || gui_fail "the previous archive changed"
[ "$(ls -A "$DEST")" = "Docs.zip" ] || gui_fail "left in the destination: $(ls -A "$DEST")"
cmp -s "$LIST" "$SANDBOX/list.before" || gui_fail "the option list changed"
echo "PASS"
