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

# wait_dialog TITLE: waits for a visible dialog titled TITLE and prints its
# id. The desktop may follow the title with the application's name; names
# are compared as text, since a search pattern with accented letters does
# not match the window's Latin-1 name.
wait_dialog() {
  local title=$1 id name i
  for i in $(seq 150); do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
      name=$(xdotool getwindowname "$id" 2>/dev/null || true)
      if [ "$name" = "$title" ] || [ "$name" = "$title — Brelune" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  gui_fail "no dialog titled '$title' after 15s"
}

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

# expect_list LINE...: the option file holds the header and exactly these
# lines (within a few seconds: the program writes it once the dialog closed).
expect_list() {
  local header expected actual i
  header=$(printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure')
  expected=$(printf '%s\n' "$header" "$@")
  for i in $(seq 50); do
    actual=$(tr -d '\r' <"$LIST" 2>/dev/null || true)
    [ "$actual" = "$expected" ] && return 0
    sleep 0.1
  done
  gui_fail "option file is
$actual
expected
$expected"
}

# wait_dialog TITLE: waits for a visible dialog titled TITLE and prints its
# id. The desktop may follow the title with the application's name; names
# are compared as text, since a search pattern with accented letters does
# not match the window's Latin-1 name.
wait_dialog() {
  local title=$1 id name i
  for i in $(seq 150); do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
      name=$(xdotool getwindowname "$id" 2>/dev/null || true)
      if [ "$name" = "$title" ] || [ "$name" = "$title — Brelune" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  gui_fail "no dialog titled '$title' after 15s"
}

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
NAME=$(wait_dialog "Nom de la sauvegarde")
gui_type "$NAME" "Docs"
gui_key "$NAME" Return Return
confirm_picker "$(wait_dialog " Dossier à Sauvegarder")"
confirm_picker "$(wait_dialog " Destination de la sauvegarde")"
expect_list "$(printf 'Docs\t%s/\t%s/\t1\t0\t\t\t0\t\t' "$SOURCE_DIR" "$DEST_DIR")"

# F2: another destination for the selected option.
write_paths "$DEST2_DIR"
gui_key "$MAIN" F2
confirm_picker "$(wait_dialog " Destination de Docs")"
expect_list "$(printf 'Docs\t%s/\t%s/\t1\t0\t\t\t0\t\t' "$SOURCE_DIR" "$DEST2_DIR")"

# Delete: the question opens on "Non"; Shift+Tab reaches "Oui".
gui_key "$MAIN" Delete
ASK=$(wait_dialog "  Confirmation...")
gui_key "$ASK" shift+Tab Return
expect_list

gui_key "$MAIN" Escape
gui_wait_gone "$BRELUNE_PID"
echo "PASS: option created, re-targeted and deleted with the keyboard"
