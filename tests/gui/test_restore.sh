#!/usr/bin/env bash
# History and restore driven with the keyboard: a copy option "A copie" and a
# zip option "A copie zip" back up the same folder; the folder is changed
# (a file rewritten, one deleted), then F9 → F12 in the history → F12 in the
# folder picker restores it from the archive, and after a second change from
# the copy: each time the folder is byte-identical to its state at backup
# time. The history command of "A copie" lists both groups (the zip option's
# name begins with "A copie") and deletes the archive to the trash.
source "$(dirname "$0")/lib.sh"
gui_setup
export TMPDIR="$SANDBOX/tmp"
mkdir -p "$TMPDIR"

SOURCE="$SANDBOX/Mes Documents"
DEST="$SANDBOX/Sauvegardes"
SNAPSHOT="$SANDBOX/état sauvegardé"
mkdir -p "$SOURCE/Photos" "$SOURCE/.cachés" "$DEST" "$BRELUNE_PROGRAM_DIR/Datas"
printf 'Bonjour\n' >"$SOURCE/lettre.txt"
printf 'sans extension\n' >"$SOURCE/README"
printf 'caché\n' >"$SOURCE/.cachés/note"
head -c 300000 /dev/urandom >"$SOURCE/Photos/Été.jpg"

LIST="$BRELUNE_PROGRAM_DIR/Datas/Sauvegardes.txt"
{
  printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n'
  printf 'A copie\t%s/\t%s/\t1\t0\t\t\t0\t\t\r\n' "$SOURCE" "$DEST"
  printf 'A copie zip\t%s/\t%s/\t1\t0\t\t\t1\t\t\r\n' "$SOURCE" "$DEST"
} >"$LIST"
printf '[CONFIG]\nLANCESAUVEGARDE=0\nRESTORESAVE=0\n' >"$BRELUNE_PROGRAM_DIR/Kova.Ini"

gui_start_brelune
win=$(gui_wait_window "Brelune")

other_windows() {
  xdotool search --onlyvisible --pid "$BRELUNE_PID" 2>/dev/null | grep -vx "$win" || true
}

# waits until only the main window is visible
wait_no_box() {
  local i
  for i in $(seq 300); do
    [ -z "$(other_windows)" ] && return 0
    sleep 0.1
  done
  gui_fail "$1: a box stayed open"
}

# waits for a visible window other than the main one and prints its id
wait_box() {
  local i id
  for i in $(seq 300); do
    id=$(other_windows | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  gui_fail "$1: no box"
}

# field N (1-based) of the option line that starts with NAME
field_of() {
  awk -F'\t' -v name="$1" -v n="$2" '$1 == name { sub(/\r$/, "", $0); print $n }' "$LIST"
}

# F5 on the selected option NAME; the run is recorded just before its end
# message, which Return closes.
back_up() {
  local i
  gui_key "$win" F5
  for i in $(seq 300); do
    [ -n "$(field_of "$1" 9)" ] && break
    sleep 0.1
  done
  [ -n "$(field_of "$1" 9)" ] || gui_fail "$1: the backup did not end"
  gui_key "$(wait_box "end of $1")" Return
  wait_no_box "backup of $1"
}

change_source() {
  printf 'changé après la sauvegarde, et plus long\n' >"$SOURCE/lettre.txt"
  rm "$SOURCE/Photos/Été.jpg" "$SOURCE/.cachés/note"
}

# F9, KEYS in the history, F12 there, F12 in the picker, then the finished
# message that closes itself.
restore_with() {
  local what=$1; shift
  gui_key "$win" F9
  local history
  history=$(gui_wait_window " Restaurations possibles...")
  sleep 0.5  # the list fills 150 ms after the window shows
  [ $# -gt 0 ] && gui_key "$history" "$@"
  gui_key "$history" F12
  local picker
  picker=$(gui_wait_window " Restaurer la sauvegarde dans le dossier...")
  sleep 1
  gui_key "$picker" F12
  for i in $(seq 300); do
    diff -r "$SNAPSHOT" "$SOURCE" >/dev/null 2>&1 && break
    sleep 0.1
  done
  diff -r "$SNAPSHOT" "$SOURCE" || gui_fail "$what: the folder differs from its backup"
  wait_no_box "restore from $what"
}

back_up "A copie"
gui_key "$win" Down
back_up "A copie zip"
cp -a "$SOURCE" "$SNAPSHOT"

# "A copie zip" is selected: its history holds its archive only.
change_source
restore_with "the archive"
grep -q '^RESTORE=' "$BRELUNE_PROGRAM_DIR/Kova.Ini" || gui_fail "the restore folder was not remembered"

# "A copie": archives first, so Down twice passes the group row of the copies.
gui_key "$win" Up
change_source
restore_with "the copy" Down Down

# The history command from the menu: Alt opens the menu bar, Down the first
# menu, then "Historique des sauvegardes de l'option sélectionnée".
# (Sent in one go without --clearmodifiers, which would spoil the lone Alt.)
sleep 1
xdotool windowactivate --sync "$win"
xdotool key --delay 150 alt Down Down Down Down Return
history=$(gui_wait_window " Historique A copie" 30)
sleep 0.5
gui_key "$history" F12  # nothing: the history does not restore
[ "$(xdotool getwindowname "$history" 2>/dev/null)" = " Historique A copie" ] ||
  gui_fail "F12 closed the history"
# Del on the archive, then "Poubelle" (Shift+Tab from "Abandonner").
gui_key "$history" Delete
for i in $(seq 50); do
  choice=$(other_windows | grep -vx "$history" | head -n1)
  [ -n "$choice" ] && break
  sleep 0.1
done
[ -n "$choice" ] || gui_fail "no deletion question"
gui_key "$choice" shift+Tab Return
for i in $(seq 100); do
  [ -e "$XDG_DATA_HOME/Trash/files/A copie zip.zip" ] && break
  sleep 0.1
done
[ -e "$XDG_DATA_HOME/Trash/files/A copie zip.zip" ] || gui_fail "the archive is not in the trash"
[ ! -e "$DEST/A copie zip.zip" ] || gui_fail "the archive is still in the destination"
[ -d "$DEST/A copie" ] || gui_fail "the copy backup was deleted too"
gui_key "$history" Escape
wait_no_box "the history"

gui_key "$win" Escape
gui_wait_gone "$BRELUNE_PID"
echo "PASS"
