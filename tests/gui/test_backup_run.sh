#!/usr/bin/env bash
# The run command driven with the keyboard: with the confirmation turned off,
# F5 on an option of each kind (plain copy, versioned copy, plain zip,
# versioned zip) makes its backup and shows the end message; the option list
# then holds the run's date and duration.
source "$(dirname "$0")/lib.sh"
gui_setup
export TMPDIR="$SANDBOX/tmp"
mkdir -p "$TMPDIR"

SOURCE="$SANDBOX/Mes Documents"
DEST="$SANDBOX/Sauvegardes"
mkdir -p "$SOURCE/Photos" "$DEST" "$BRELUNE_PROGRAM_DIR/Datas"
printf 'Bonjour\n' >"$SOURCE/lettre.txt"
printf 'sans extension\n' >"$SOURCE/README"
head -c 200000 /dev/urandom >"$SOURCE/Photos/Été.jpg"

LIST="$BRELUNE_PROGRAM_DIR/Datas/Sauvegardes.txt"
{
  printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n'
  printf 'A copie\t%s/\t%s/\t1\t0\t\t\t0\t\t\r\n' "$SOURCE" "$DEST"
  printf 'B versions\t%s/\t%s/\t1\t1\t\t\t0\t\t\r\n' "$SOURCE" "$DEST"
  printf 'C zip\t%s/\t%s/\t1\t0\t\t\t1\t\t\r\n' "$SOURCE" "$DEST"
  printf 'D zip versions\t%s/\t%s/\t1\t1\t\t\t1\t\t\r\n' "$SOURCE" "$DEST"
} >"$LIST"
printf '[CONFIG]\nLANCESAUVEGARDE=0\n' >"$BRELUNE_PROGRAM_DIR/Kova.Ini"

gui_start_brelune
win=$(gui_wait_window "Brelune")

run_option() {
  local name=$1 target=$2 box i
  gui_key "$win" F5
  # The run is recorded just before the end message shows.
  for i in $(seq 300); do
    [ -n "$(gui_option_field "$LIST" "$name" 9)" ] && break
    sleep 0.1
  done
  [ -n "$(gui_option_field "$LIST" "$name" 9)" ] || gui_fail "$name: no date recorded"
  [[ "$(gui_option_field "$LIST" "$name" 10)" == 30/12/1899* ]] || gui_fail "$name: no duration recorded"
  [ -e "$DEST/$target" ] || gui_fail "$name: no $target after the run"
  # The end message: Ok has the focus, Return closes it.
  box=$(gui_wait_box "$win")
  gui_key "$box" Return
  for i in $(seq 50); do
    [ -z "$(gui_other_windows "$win")" ] && break
    sleep 0.1
  done
  [ -z "$(gui_other_windows "$win")" ] || gui_fail "$name: the end message stayed"
  return 0
}

run_option "A copie" "A copie/Photos/Été.jpg"
cmp "$SOURCE/Photos/Été.jpg" "$DEST/A copie/Photos/Été.jpg" || gui_fail "copy differs"
[ -f "$DEST/A copie/README" ] || gui_fail "README was not backed up"
gui_key "$win" Down
run_option "B versions" "B versions 00001/lettre.txt"
gui_key "$win" Down
run_option "C zip" "C zip.zip"
unzip -tqq "$DEST/C zip.zip" >/dev/null || gui_fail "C zip.zip does not test"
gui_key "$win" Down
run_option "D zip versions" "D zip versions 00001.zip"
grep -q $'^D zip versions;1\r$' "$BRELUNE_PROGRAM_DIR/Datas/SauvegardeIdx.txt" || gui_fail "counter not written"

gui_key "$win" Escape
gui_wait_gone "$BRELUNE_PID"
echo "PASS"
