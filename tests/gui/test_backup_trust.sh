#!/usr/bin/env bash
# Backups that cannot turn against the user's data, driven with the
# keyboard: an option whose folder is its own backup is refused and the
# folder left untouched; two runs into a destination inside the folder never
# hold each other; an option named "Doc?" leaves the other options' archives
# whole through a run and an abandoned run; a file named in Latin-1 is in the
# copy backup.
source "$(dirname "$0")/lib.sh"
gui_setup
export TMPDIR="$SANDBOX/tmp"
mkdir -p "$TMPDIR"

U="$SANDBOX/u"
mkdir -p "$U/Photos/Vacances" "$U/Docs/Sauvegardes" "$U/Gros" "$U/Zips" "$BRELUNE_PROGRAM_DIR/Datas"
printf 'plage\n' >"$U/Photos/Vacances/plage.jpg"
printf 'lettre\n' >"$U/Docs/lettre.txt"
printf 'latin-1\n' >"$U/Docs/caf$(printf '\351').txt"
head -c 80000000 /dev/urandom >"$U/Gros/video.bin"
for name in Docs.zip Docx.zip; do printf '%s of another option\n' "$name" >"$U/Zips/$name"; done

LIST="$BRELUNE_PROGRAM_DIR/Datas/Sauvegardes.txt"
{
  printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n'
  printf 'Photos\t%s/Photos/\t%s/\t1\t0\t\t\t0\t\t\r\n' "$U" "$U"
  printf 'B Docs\t%s/Docs/\t%s/Docs/Sauvegardes/\t1\t0\t\t\t0\t\t\r\n' "$U" "$U"
  printf 'Doc?\t%s/Gros/\t%s/Zips/\t1\t0\t\t\t1\t\t\r\n' "$U" "$U"
} >"$LIST"
printf '[CONFIG]\nLANCESAUVEGARDE=0\n' >"$BRELUNE_PROGRAM_DIR/Kova.Ini"

gui_start_brelune
win=$(gui_wait_window "Brelune")

# F5 on option NAME, then Ok on the end message once the run is recorded.
run_recorded() {
  local name=$1 before i
  before="$(gui_option_field "$LIST" "$name" 9)"
  sleep 1.1  # a new date, to the second
  gui_key "$win" F5
  for i in $(seq 600); do
    [ "$(gui_option_field "$LIST" "$name" 9)" != "$before" ] && break
    sleep 0.1
  done
  [ "$(gui_option_field "$LIST" "$name" 9)" != "$before" ] || gui_fail "$name: the run was not recorded"
  gui_key "$(gui_wait_box "$win")" Return
  gui_wait_no_box "$win"
}

# 1. "Photos", the first option of the file and selected at start: its
# folder is its own backup D + N; refused, nothing renamed.
gui_key "$win" F5
gui_key "$(gui_wait_box "$win")" Return
gui_wait_no_box "$win"
[ -f "$U/Photos/Vacances/plage.jpg" ] || gui_fail "the Photos folder was touched"
[ -e "$U/PhotosX" ] && gui_fail "the Photos folder was moved aside"
[ -z "$(gui_option_field "$LIST" "Photos" 9)" ] || gui_fail "the refused run was recorded"

# The options are sorted by name: "B Docs", "Doc?", "Photos".
# 2. "B Docs": destination inside the folder, two runs.
gui_key "$win" Home
run_recorded "B Docs"
run_recorded "B Docs"
[ -f "$U/Docs/Sauvegardes/B Docs/lettre.txt" ] || gui_fail "B Docs: no backup"
[ -d "$U/Docs/Sauvegardes/B DocsX" ] || gui_fail "B Docs: no previous backup aside"
if find "$U/Docs/Sauvegardes" -mindepth 2 -name 'Sauvegardes*' | grep -q .; then
  gui_fail "a backup holds the destination: $(find "$U/Docs/Sauvegardes" -mindepth 2 -name 'Sauvegardes*')"
fi
cmp "$U/Docs/caf$(printf '\351').txt" "$U/Docs/Sauvegardes/B Docs/caf$(printf '\351').txt" ||
  gui_fail "the Latin-1 file is not in the copy backup"

# 3. "Doc?": a run, then an abandoned run; the archives of "Docs" and
# "Docx" stay whole.
gui_key "$win" Down
run_recorded "Doc?"
[ -f "$U/Zips/Doc?.zip" ] || gui_fail "Doc?: no archive"
cp "$U/Zips/Doc?.zip" "$SANDBOX/first.zip"
date_after_first=$(gui_option_field "$LIST" "Doc?" 9)
gui_key "$win" F5
# Space on every box: the progress box asks to stop, the question's focused
# button is "Oui".
for i in $(seq 200); do
  box=$(gui_other_windows "$win" | head -n1)
  [ -n "$box" ] && xdotool key --window "$box" space 2>/dev/null || true
  sleep 0.15
  [ -z "$(gui_other_windows "$win")" ] && [ "$i" -gt 20 ] && break
done
gui_wait_no_box "$win"
for name in Docs.zip Docx.zip; do
  [ "$(cat "$U/Zips/$name")" = "$name of another option" ] || gui_fail "$name was touched"
done
cmp "$U/Zips/Doc?.zip" "$SANDBOX/first.zip" || gui_fail "Doc?.zip is not the first run's archive"
[ "$(gui_option_field "$LIST" "Doc?" 9)" = "$date_after_first" ] || gui_fail "the abandoned run was recorded"
ls -A "$U/Zips" | grep -q brelune-tmp && gui_fail "a temporary archive was left"

gui_key "$win" Escape
gui_wait_gone "$BRELUNE_PID"
echo "PASS"
