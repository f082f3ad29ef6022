# Shared by the test_*.sh scripts: a sandboxed home, a virtual X server with
# a small window manager, and helpers to start Brelune and drive it with the
# keyboard. Source it, then call gui_setup.
set -euo pipefail

BUILD_DIR=${BRELUNE_BUILD_DIR:?BRELUNE_BUILD_DIR is set by CTest}
BRELUNE_BIN="$BUILD_DIR/src/app/brelune"
GUI_PIDS=()

gui_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null 2>&1; then
    import -window root "$SANDBOX/failure.png" 2>/dev/null || true
  fi
  exit 1
}

gui_cleanup() {
  local pid
  for pid in "${GUI_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${SANDBOX:-}" ] && [ -z "${BRELUNE_KEEP_SANDBOX:-}" ] && rm -rf "$SANDBOX"
  return 0
}

# Makes the sandbox (HOME, XDG_*, program folder) and starts Xvfb + openbox.
gui_setup() {
  for tool in Xvfb xdotool openbox; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  [ -x "$BRELUNE_BIN" ] || gui_fail "no program at $BRELUNE_BIN"
  SANDBOX=$(mktemp -d /tmp/brelune-gui-XXXXXX)
  trap gui_cleanup EXIT
  export HOME="$SANDBOX/home" XDG_RUNTIME_DIR="$SANDBOX/runtime"
  export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
  export XDG_CACHE_HOME="$HOME/.cache" BRELUNE_PROGRAM_DIR="$SANDBOX/program"
  export LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$BRELUNE_PROGRAM_DIR"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM

  local fd_file="$SANDBOX/display"
  exec 9>"$fd_file"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  GUI_PIDS+=($!)
  local i
  for i in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
  [ -s "$fd_file" ] || gui_fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$fd_file")"
  openbox >/dev/null 2>&1 &
  GUI_PIDS+=($!)
  sleep 0.5
}

# Starts Brelune in the background; its pid is in BRELUNE_PID.
gui_start_brelune() {
  "$BRELUNE_BIN" >"$SANDBOX/brelune.log" 2>&1 &
  BRELUNE_PID=$!
  GUI_PIDS+=($BRELUNE_PID)
}

# gui_wait_window TITLE [SECONDS]: waits for a visible window whose title is
# exactly TITLE and prints its id.
gui_wait_window() {
  # Titles are compared as text: xdotool's --name pattern does not match
  # accented letters reliably.
  local title=$1 seconds=${2:-15} id i
  for i in $(seq $((seconds * 10))); do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  gui_fail "no window titled '$title' after ${seconds}s"
}

# gui_wait_gone PID [SECONDS]: waits for a process to end.
gui_wait_gone() {
  local pid=$1 seconds=${2:-15} i
  for i in $(seq $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  gui_fail "process $pid still running after ${seconds}s"
}

# gui_key WINDOW KEY...: activates WINDOW and sends the keys (xdotool names).
gui_key() {
  local win=$1; shift
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  xdotool key --clearmodifiers --delay 80 "$@"
  sleep 0.3
}

# gui_type WINDOW TEXT: types TEXT into the focused control of WINDOW.
gui_type() {
  local win=$1 text=$2
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  xdotool type --clearmodifiers --delay 40 "$text"
  sleep 0.3
}

# gui_other_windows MAIN: the visible windows of the program (BRELUNE_PID)
# other than its main window MAIN, one id per line.
gui_other_windows() {
  xdotool search --onlyvisible --pid "$BRELUNE_PID" 2>/dev/null | grep -vx "$1" || true
}

# gui_wait_box MAIN [EXCEPT...]: waits for a visible window of the program
# other than MAIN and the EXCEPT ids, and prints its id.
gui_wait_box() {
  local main=$1 i id
  shift
  for i in $(seq 600); do
    id=$(gui_other_windows "$main" | grep -vxF -e "$main" "${@/#/-e}" | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  gui_fail "no message box"
}

# gui_wait_no_box MAIN: waits until no window of the program but MAIN shows.
gui_wait_no_box() {
  local i
  for i in $(seq 600); do
    [ -z "$(gui_other_windows "$1")" ] && return 0
    sleep 0.1
  done
  gui_fail "a message box stayed"
}

# gui_option_field LIST NAME N: field N (1-based) of the line of the option
# list file LIST whose first field is NAME.
gui_option_field() {
  awk -F'\t' -v name="$2" -v n="$3" '$1 == name { sub(/\r$/, "", $0); print $n }' "$1"
}
