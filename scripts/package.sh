#!/usr/bin/env bash
# Builds the Debian package of Brelune: installs what is missing, builds a
# Release tree (build-package/, only the two programs and the files they
# install), runs `cpack -G DEB` and leaves brelune_<version>_<arch>.deb in the
# top folder of the checkout. Then:
#
#     sudo apt install ./brelune_*.deb
#
# The package puts brelune and brzip in /usr/bin, the language and help files
# in /usr/share/brelune, a menu entry, the icon and the man pages.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DBRELUNE_BENCH=OFF >/dev/null
cmake --build build-package --target brelune brzip brelune_package_files
rm -f build-package/package/brelune_*.deb
cpack -G DEB --config build-package/CPackConfig.cmake -B build-package/package
cp build-package/package/brelune_*.deb .
ls -1 brelune_*.deb
