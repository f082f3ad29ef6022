#!/usr/bin/env bash
# The real program under a virtual X server: it shows the options of a
# prepared "Sauvegardes.txt", a second start brings the first copy forward
# (restored) and ends, Esc closes the program, and the file is unchanged.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_setup

GRAB="$BUILD_DIR/tests/screenshots/brelune_grab"
[ -x "$GRAB" ] || gui_fail "no grab tool at $GRAB"
DATAS="$BRELUNE_PROGRAM_DIR/Datas"
mkdir -p "$DATAS"

# Counts the lines of text shown in the option list: bands of pixel rows
# that differ from the list's background, in a picture of the list.
count_list_lines() {
  local win=$1 x y
  x=$(LC_ALL=C xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
  y=$(LC_ALL=C xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
  "$GRAB" "$SANDBOX/list.ppm" "$((x + 6))" "$((y + 50))" 200 300 || gui_fail "cannot grab the list"
  python3 - "$SANDBOX/list.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
width, height = int(parts[1]), int(parts[2])
pixels = parts[4]
background = pixels[-3:]  # bottom-right corner: empty list area
bands, inside = 0, False
for row in range(height):
    line = pixels[row * width * 3:(row + 1) * width * 3]
    marked = any(line[i:i + 3] != background for i in range(0, len(line), 3))
    if marked and not inside:
        bands += 1
    inside = marked
print(bands)
PY
}

# A start with an empty list gives the number of bands that are not options
# (the column title, borders).
printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n' >"$DATAS/Sauvegardes.txt"
gui_start_brelune
win=$(gui_wait_window Brelune)
sleep 1
empty_bands=$(count_list_lines "$win")
gui_key "$win" Escape
gui_wait_gone "$BRELUNE_PID"

printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n%s\r\n%s\r\n%s\r\n' \
  "Zeta	/home/u/Zeta/	/media/b/	1	0			0		" \
  "Photos	/home/u/Images/	/media/b/	0	1	*.tmp	*.jpg	1	10/12/2026 14:52:47	30/12/1899 00:03:25" \
  "Alpha	/home/u/Alpha/	/media/b/	1	0			0		" \
  >"$DATAS/Sauvegardes.txt"
cp "$DATAS/Sauvegardes.txt" "$SANDBOX/prepared.txt"

gui_start_brelune
first_pid=$BRELUNE_PID
win=$(gui_wait_window Brelune)
sleep 1
bands=$(count_list_lines "$win")
echo "list bands: empty $empty_bands, prepared $bands"
[ "$((bands - empty_bands))" -eq 3 ] ||
  gui_fail "the list shows $((bands - empty_bands)) lines of options, expected 3"

# A second start while the first copy is minimised: the first comes back,
# the second ends at once.
xdotool windowminimize --sync "$win"
"$BRELUNE_BIN" >"$SANDBOX/second.log" 2>&1 &
second_pid=$!
GUI_PIDS+=("$second_pid")
gui_wait_gone "$second_pid" 10
wait "$second_pid" || gui_fail "the second copy ended with an error"
for i in $(seq 50); do
  [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$win" ] && break
  sleep 0.1
done
LC_ALL=C xwininfo -id "$win" | grep -q 'Map State: IsViewable' || gui_fail "the first copy was not restored"
[ "$(xdotool getactivewindow 2>/dev/null || true)" = "$win" ] || gui_fail "the first copy was not brought forward"
kill -0 "$first_pid" || gui_fail "the first copy ended"

gui_key "$win" Escape
gui_wait_gone "$first_pid"
cmp -s "$SANDBOX/prepared.txt" "$DATAS/Sauvegardes.txt" || gui_fail "Sauvegardes.txt was changed"
echo "PASS"
