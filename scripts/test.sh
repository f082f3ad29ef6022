#!/usr/bin/env bash
# Installs what is missing, builds both trees and runs every test:
# build/ (Release, g++, everything: unit, widget, interop and Xvfb tests) and
# build-asan/ (clang with AddressSanitizer + UBSan: the libraries without
# widgets, their tests and the fuzz targets).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

status=0
run_tree() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset: tests"
  ctest --preset "$preset" || status=1
}

run_tree default
run_tree asan
exit $status
