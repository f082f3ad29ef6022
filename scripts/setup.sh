#!/usr/bin/env bash
# Installs every Debian package that building, testing and benchmarking
# Brelune needs. Runs `apt-get update` only when something is missing, so a
# second call on a ready machine returns in a moment.
set -euo pipefail

packages=(
  # tool chain
  build-essential cmake ninja-build pkg-config git
  # Qt 6: widgets, network (single instance), linguist tools
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools libgl-dev
  # test and benchmark frameworks, INI store
  libgtest-dev libgmock-dev libbenchmark-dev libsimpleini-dev
  # sanitizer and fuzzing build
  clang libclang-rt-14-dev
  # driving the real program under a virtual X server
  xvfb xauth xdotool openbox x11-utils
  # fonts with the metrics the dialog sizes are computed from; the French
  # locale the widget and Xvfb tests run in
  fonts-liberation fontconfig locales
  # interop checkers and benchmark peers
  zip unzip p7zip-full python3 zlib1g-dev libdeflate-dev
  # the Debian package: its dependency list (dpkg-shlibdeps), its checks
  dpkg-dev lintian desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run in French, as a user of the program does.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Generating the fr_FR.UTF-8 locale"
  $sudo sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
