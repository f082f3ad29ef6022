#!/usr/bin/env bash
# Start-up: one window titled "Brelune", the data and work folders made, a
# second start brings the first window back and ends (also while the first
# is stopped, as busy as can be), and Esc closes it.
source "$(dirname "$0")/lib.sh"
gui_setup
export TMPDIR="$SANDBOX/tmp"
mkdir -p "$TMPDIR"

minimise() {
  xdotool windowminimize --sync "$1"
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Brelune$' >/dev/null 2>&1 || break
    sleep 0.1
  done
  xdotool search --onlyvisible --name '^Brelune$' >/dev/null 2>&1 && gui_fail "the window did not minimise"
  return 0
}

gui_start_brelune
win=$(gui_wait_window "Brelune")
[ -d "$BRELUNE_PROGRAM_DIR/Datas" ] || gui_fail "Datas/ was not created"
[ -d "$TMPDIR/_TMP-$(id -u)" ] || gui_fail "the temp work folder was not created"

# A second copy, started while the first is minimised, ends at once and
# brings the first window back.
minimise "$win"
timeout 15 "$BRELUNE_BIN" >"$SANDBOX/second.log" 2>&1 || gui_fail "the second copy did not end cleanly"
kill -0 "$BRELUNE_PID" 2>/dev/null || gui_fail "the first copy ended"
again=$(gui_wait_window "Brelune" 10)
[ "$again" = "$win" ] || gui_fail "another window appeared ($again instead of $win)"
count=$(xdotool search --onlyvisible --name '^Brelune$' | wc -l)
[ "$count" -eq 1 ] || gui_fail "$count windows titled Brelune"

# The first copy stopped (a long copy that answers nothing): a second start
# still ends at once, opens no window of its own and leaves the channel; the
# first comes forward once it runs again.
minimise "$win"
kill -STOP "$BRELUNE_PID"
timeout 15 "$BRELUNE_BIN" >"$SANDBOX/third.log" 2>&1 || { kill -CONT "$BRELUNE_PID"; gui_fail "the copy started beside a busy one did not end cleanly"; }
kill -CONT "$BRELUNE_PID"
again=$(gui_wait_window "Brelune" 10)
[ "$again" = "$win" ] || gui_fail "another window appeared beside a busy copy ($again instead of $win)"
count=$(xdotool search --onlyvisible --name '^Brelune$' | wc -l)
[ "$count" -eq 1 ] || gui_fail "$count windows titled Brelune after a start beside a busy copy"
[ -e "$BRELUNE_PROGRAM_DIR/Datas/Brelune.lock" ] || gui_fail "no lock file in Datas/"

gui_key "$win" Escape
gui_wait_gone "$BRELUNE_PID"
echo "PASS"
