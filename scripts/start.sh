#!/usr/bin/env bash
# Installs what is missing, builds Brelune (Release) and starts it. Without a
# display it says so and runs the program under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target brelune

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available: Brelune runs under a virtual X server (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/src/app/brelune "$@"
fi
exec build/src/app/brelune "$@"
