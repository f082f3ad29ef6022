#!/usr/bin/env bash
# The help, driven for real: F1 in the main window opens the help window on
# the page of its topic ("Prise en main"), F1 in the history list on the
# page of the list's own topic; after "Anglais" the same key opens the
# English guide; the program still ends with its main window while the help
# is open; with no help file F1 opens nothing. Set BRELUNE_HELP_SHOTS to a
# folder to keep a screenshot of each help window.
source "$(dirname "$0")/lib.sh"
gui_setup
for file in Brelune.ntv.lng Brelune.Eng.lng; do
  cp "$BUILD_DIR/src/app/$file" "$BRELUNE_PROGRAM_DIR/"
done
mkdir -p "$BRELUNE_PROGRAM_DIR/Help"
cp "$BUILD_DIR/src/app/Help/Kova.chm" "$BUILD_DIR/src/app/Help/KovaENG.chm" "$BRELUNE_PROGRAM_DIR/Help/"

shot() {
  [ -n "${BRELUNE_HELP_SHOTS:-}" ] && command -v import >/dev/null 2>&1 || return 0
  mkdir -p "$BRELUNE_HELP_SHOTS"
  sleep 0.5
  import -window "$1" "$BRELUNE_HELP_SHOTS/$2.png" 2>/dev/null || true
}

# help_opens MAIN TITLE SHOT: F1 in MAIN shows the help window titled TITLE,
# which Esc does not close: it is closed with Alt+F4.
help_opens() {
  local main=$1 title=$2 help
  gui_key "$main" F1
  help=$(gui_wait_window "$title" 15)
  shot "$help" "$3"
  xdotool windowactivate --sync "$help"
  xdotool key --clearmodifiers alt+F4
  gui_wait_no_box "$main"
}

# One option with one archive in its destination, for the history window.
mkdir -p "$SANDBOX/Docs" "$SANDBOX/Dest" "$BRELUNE_PROGRAM_DIR/Datas"
printf 'lettre\n' >"$SANDBOX/Docs/lettre.txt"
(cd "$SANDBOX/Docs" && zip -q "$SANDBOX/Dest/Docs.zip" lettre.txt)
printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\nDocs\t%s/Docs/\t%s/Dest/\t1\t0\t\t\t1\t\t\r\n' \
  "$SANDBOX" "$SANDBOX" >"$BRELUNE_PROGRAM_DIR/Datas/Sauvegardes.txt"
export TMPDIR="$SANDBOX/tmp"
mkdir -p "$TMPDIR"
gui_start_brelune
MAIN=$(gui_wait_window "Brelune")
[ -f "$BRELUNE_PROGRAM_DIR/Help/Brelune.chm" ] || gui_fail "no active help copy at start"
cmp -s "$BRELUNE_PROGRAM_DIR/Help/Brelune.chm" "$BRELUNE_PROGRAM_DIR/Help/Kova.chm" ||
  gui_fail "the active help is not the French guide"
help_opens "$MAIN" "Aide de Brelune - Prise en main" help_fr

# The list of the history window (first menu, fourth item) has its own topic.
xdotool windowactivate --sync "$MAIN"
xdotool key --delay 150 alt Down Down Down Down Return
HISTORY=$(gui_wait_window " Historique Docs" 30)
gui_key "$HISTORY" F1
help=$(gui_wait_window "Aide de Brelune - L'historique et la restauration" 15)
shot "$help" help_history
xdotool windowactivate --sync "$help"
xdotool key --clearmodifiers alt+F4
sleep 0.5
gui_key "$HISTORY" Escape
gui_wait_no_box "$MAIN"

# "Configuration" > "Langue du programme" > "Anglais".
gui_key "$MAIN" alt Right Down Right Down Return
gui_wait_no_box "$MAIN"
cmp -s "$BRELUNE_PROGRAM_DIR/Help/Brelune.chm" "$BRELUNE_PROGRAM_DIR/Help/KovaENG.chm" ||
  gui_fail "the active help did not follow the switch to English"
help_opens "$MAIN" "Brelune Help - Getting started" help_eng

# The program ends with its main window even while the help is open, and
# takes the unpacked pages away.
gui_key "$MAIN" F1
gui_wait_window "Brelune Help - Getting started" 15 >/dev/null
gui_key "$MAIN" Escape
gui_wait_gone "$BRELUNE_PID"
[ -z "$(find "$TMPDIR" -name '*.html' -print -quit)" ] || gui_fail "help pages left in $TMPDIR"

# No help file: F1 opens nothing.
rm -f "$BRELUNE_PROGRAM_DIR"/Help/*.chm
gui_start_brelune
MAIN=$(gui_wait_window "Brelune")
gui_key "$MAIN" F1
sleep 1.5
[ -z "$(gui_other_windows "$MAIN")" ] || gui_fail "a window opened with no help file"
gui_key "$MAIN" Escape
gui_wait_gone "$BRELUNE_PID"
echo "PASS"
