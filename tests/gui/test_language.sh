#!/usr/bin/env bash
# The interface language, driven for real: "Configuration" > "Langue du
# programme" > "Anglais" from the keyboard turns the open window and the next
# dialog (the name entry of Insert) to English and stores the choice; the
# next start comes up in English at once; "Français" turns it back.
source "$(dirname "$0")/lib.sh"
gui_setup
for file in Brelune.ntv.lng Brelune.Eng.lng; do
  cp "$BUILD_DIR/src/app/$file" "$BRELUNE_PROGRAM_DIR/"
done
INI="$BRELUNE_PROGRAM_DIR/Kova.Ini"
# One option with one archive in its destination, for the history window.
mkdir -p "$SANDBOX/Docs" "$SANDBOX/Dest" "$BRELUNE_PROGRAM_DIR/Datas"
printf 'lettre\n' >"$SANDBOX/Docs/lettre.txt"
(cd "$SANDBOX/Docs" && zip -q "$SANDBOX/Dest/Docs.zip" lettre.txt)
printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\nDocs\t%s/Docs/\t%s/Dest/\t1\t0\t\t\t1\t\t\r\n' \
  "$SANDBOX" "$SANDBOX" >"$BRELUNE_PROGRAM_DIR/Datas/Sauvegardes.txt"

# choose_language MAIN N: the N-th item (1 Français, 2 Anglais) of the
# language sub-menu, reached with Alt and the arrow keys.
choose_language() {
  local main=$1 n=$2 downs=""
  [ "$n" -eq 2 ] && downs="Down"
  gui_key "$main" alt Right Down Right $downs Return
}

# name_dialog_title MAIN: opens the name entry with Insert, prints its
# caption and closes it with Esc.
name_dialog_title() {
  local main=$1 box
  gui_key "$main" Insert
  box=$(gui_wait_box "$main")
  sleep 0.3
  xdotool getwindowname "$box"
  gui_key "$box" Escape
  gui_wait_no_box "$main"
}

stored_language() { tr -d '\r' <"$INI" 2>/dev/null | awk -F= 'toupper($1) == "MAINLANG" {print $2}'; }

gui_start_brelune
MAIN=$(gui_wait_window "Brelune")
[ "$(name_dialog_title "$MAIN")" = "Nom de la sauvegarde" ] || gui_fail "the name entry is not in French at first"

choose_language "$MAIN" 2
gui_wait_no_box "$MAIN"
[ "$(stored_language)" = "ENG" ] || gui_fail "MAINLANG is '$(stored_language)' after choosing Anglais"
title=$(name_dialog_title "$MAIN")
[ "$title" = "Name of the backup" ] || gui_fail "the name entry is titled '$title' after the switch"
# The history window (first menu, fourth item) comes up in English too.
sleep 1
xdotool windowactivate --sync "$MAIN"
xdotool key --delay 150 alt Down Down Down Down Return
history=$(gui_wait_window " History Docs" 30)
gui_key "$history" Escape
gui_wait_no_box "$MAIN"

gui_key "$MAIN" Escape
gui_wait_gone "$BRELUNE_PID"
gui_start_brelune
MAIN=$(gui_wait_window "Brelune")
title=$(name_dialog_title "$MAIN")
[ "$title" = "Name of the backup" ] || gui_fail "the next start shows '$title'"

choose_language "$MAIN" 1
gui_wait_no_box "$MAIN"
[ "$(stored_language)" = "NTV" ] || gui_fail "MAINLANG is '$(stored_language)' after choosing Français"
title=$(name_dialog_title "$MAIN")
[ "$title" = "Nom de la sauvegarde" ] || gui_fail "the name entry is titled '$title' back in French"

gui_key "$MAIN" Escape
gui_wait_gone "$BRELUNE_PID"
echo "PASS"
