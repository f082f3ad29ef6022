#!/usr/bin/env bash
# Takes pictures of the main window (the real program, showing a prepared
# option list) and of every kind of message box, under a virtual X server
# with a window manager, into the folder given (default: screenshots/ in the
# build folder), in French or, with "eng", in English.
# Usage: BRELUNE_BUILD_DIR=build bash take_screenshots.sh [OUT] [eng]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../gui/lib.sh"
OUT=$(realpath -m "${1:-$BUILD_DIR/screenshots}")
LANGUAGE=${2:-}
mkdir -p "$OUT"
gui_setup

mkdir -p "$BRELUNE_PROGRAM_DIR/Datas"
printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n%s\r\n%s\r\n' \
  "Mes documents	/home/utilisateur/Documents/	/media/sauvegardes/Documents/	1	1	*.tmp;*.bak		1	10/12/2026 14:52:47	30/12/1899 00:03:25" \
  "Photos	/home/utilisateur/Images/Photos de famille/2026/	/media/sauvegardes/Photos/	0	0		*.jpg;*.png	0		" \
  > "$BRELUNE_PROGRAM_DIR/Datas/Sauvegardes.txt"

gallery_language=()
if [ "$LANGUAGE" = "eng" ]; then
  cp "$BUILD_DIR/src/app/Brelune.ntv.lng" "$BUILD_DIR/src/app/Brelune.Eng.lng" "$BRELUNE_PROGRAM_DIR/"
  printf '[GENERAL]\nMAINLANG=ENG\n' >"$BRELUNE_PROGRAM_DIR/Kova.Ini"
  gallery_language=("$BUILD_DIR/src/app/Brelune.Eng.lng")
fi

gui_start_brelune
win=$(gui_wait_window Brelune)
sleep 1
x=$(LC_ALL=C xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
y=$(LC_ALL=C xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
"$BUILD_DIR/tests/screenshots/brelune_grab" "$OUT/main_window.png" "$x" "$y" 716 580
gui_key "$win" Escape
gui_wait_gone "$BRELUNE_PID"

"$BUILD_DIR/tests/screenshots/brelune_dialog_gallery" "$OUT" "${gallery_language[@]}"
echo "Screenshots in $OUT"
ls "$OUT"
