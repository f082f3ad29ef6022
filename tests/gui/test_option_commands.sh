#!/usr/bin/env bash
# The option commands driven with the keyboard alone, as a user would:
# Insert, a name, the folder to back up and the destination create an option
# that is in "Sauvegardes.txt" at once; F2 gives it another destination;
# Delete answered "Oui" removes it. Kova.Ini ("PATHS") makes the folder
# picker open on the folders this test wants.
source "$(dirname "$0")/lib.sh"
gui_setup

SOURCE_DIR="$HOME/A sauver"
DEST_DIR="$HOME/Sauvegardes"
DEST2_DIR="$HOME/Autre disque"
mkdir -p "$SOURCE_DIR" "$DEST_DIR" "$DEST2_DIR"
echo "contenu" >"$SOURCE_DIR/note.txt"
LIST="$BRELUNE_PROGRAM_DIR/Datas/Sauvegardes.txt"
INI="$BRELUNE_PROGRAM_DIR/Kova.Ini"

# confirm_picker ID: presses F12 in the folder picker until it closes. The
# picker fills its tree just after it shows and ignores F12 until then.
confirm_picker() {
  local id=$1 try i
  for try in $(seq 10); do
    xdotool getwindowname "$id" >/dev/null 2>&1 || return 0
    gui_key "$id" F12
    for i in $(seq 10); do
      xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$id" || return 0
      sleep 0.1
    done
  done
  gui_fail "the folder picker did not take F12"
}

write_paths() {
  printf '[PATHS]\nSOVEDIR=%s/\nSOVEDEST=%s/\n' "$SOURCE_DIR" "$1" >"$INI"
}

# expect_list LINE...: the option file holds the header and exactly these lines.
expect_list() {
  local expected header
  header=$(printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure')
  expected=$(printf '%s\n' "$header" "$@")
  [ -f "$LIST" ] || gui_fail "no option file at $LIST"
  local actual
  actual=$(tr -d '\r' <"$LIST")
  [ "$actual" = "$expected" ] || gui_fail "option file is
$actual
expected
$expected"
}

write_paths "$DEST_DIR"
gui_start_brelune
MAIN=$(gui_wait_window "Brelune")

# Insert: the name, then the two folders the pickers open on.
gui_key "$MAIN" Insert
NAME=$(gui_wait_window "Nom de la sauvegarde")
gui_type "$NAME" "Docs"
gui_key "$NAME" Return Return
confirm_picker "$(gui_wait_window " Dossier à Sauvegarder")"
confirm_picker "$(gui_wait_window " Destination de la sauvegarde")"
expect_list "$(printf 'Docs\t%s/\t%s/\t1\t0\t\t\t0\t\t' "$SOURCE_DIR" "$DEST_DIR")"

# F2: another destination for the selected option.
write_paths "$DEST2_DIR"
gui_key "$MAIN" F2
confirm_picker "$(gui_wait_window " Destination de Docs")"
expect_list "$(printf 'Docs\t%s/\t%s/\t1\t0\t\t\t0\t\t' "$SOURCE_DIR" "$DEST2_DIR")"

# Delete: the question opens on "Non"; Shift+Tab reaches "Oui".
gui_key "$MAIN" Delete
ASK=$(gui_wait_window "  Confirmation...")
gui_key "$ASK" shift+Tab Return
expect_list

gui_key "$MAIN" Escape
gui_wait_gone "$BRELUNE_PID"
echo "PASS: option created, re-targeted and deleted with the keyboard"
