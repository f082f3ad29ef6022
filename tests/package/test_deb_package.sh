#!/usr/bin/env bash
# The Debian package as a user gets it. cpack packs this build tree (its
# install rules, as scripts/package.sh does on a Release tree); the contents
# list, the control fields and lintian are checked; the package is unpacked
# in a throwaway root and its programs are run there with their data in a
# temporary XDG_DATA_HOME: the command line and the window find the English
# language file and the help files in share/brelune/, and nothing is written
# in the unpacked tree, beside the executable or elsewhere.
set -euo pipefail
BUILD=$(realpath "${1:?usage: $0 BUILD_DIR [CPACK]}")
CPACK=${2:-cpack}

for tool in "$CPACK" dpkg-deb dpkg-shlibdeps lintian readelf; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (bash scripts/setup.sh installs it)"
    exit 77
  fi
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/brelune-deb.XXXXXX")
WINDOW_PID=""
cleanup() {
  if [ -n "$WINDOW_PID" ]; then kill "$WINDOW_PID" 2>/dev/null || true; wait "$WINDOW_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- the package ------------------------------------------------------------
"$CPACK" -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log"; fail "cpack failed"; }
debs=("$WORK"/out/brelune_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single brelune_*.deb: ${debs[*]}"
DEB=${debs[0]}
echo "package: $(basename "$DEB")"

field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = brelune ] || fail "Package: $(field Package)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
grep -q '<.*@.*>' <<<"$(field Maintainer)" || fail "Maintainer: $(field Maintainer)"
for runtime in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libstdc++6; do
  grep -q "\b$runtime\b" <<<"$(field Depends)" || fail "Depends lacks $runtime: $(field Depends)"
done
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: $description"
VERSION=$(field Version)
VERSION=${VERSION%-*}

# Every file, and nothing else; programs 0755, the rest 0644, folders 0755,
# all owned by root.
dpkg-deb -c "$DEB" >"$WORK/contents"
expected_files=(
  ./usr/bin/brelune ./usr/bin/brzip
  ./usr/share/applications/brelune.desktop
  ./usr/share/brelune/Brelune.Eng.lng ./usr/share/brelune/Brelune.ntv.lng
  ./usr/share/brelune/Help/Kova.chm ./usr/share/brelune/Help/KovaENG.chm
  ./usr/share/doc/brelune/changelog.Debian.gz ./usr/share/doc/brelune/copyright
  ./usr/share/lintian/overrides/brelune
  ./usr/share/man/man1/brelune.1.gz ./usr/share/man/man1/brzip.1.gz
)
for size in 16 32 48 64 128 256; do
  expected_files+=("./usr/share/icons/hicolor/${size}x${size}/apps/brelune.png")
done
diff <(printf '%s\n' "${expected_files[@]}" | sort) \
     <(awk '$1 !~ /^d/ {print $6}' "$WORK/contents" | sort) ||
  fail "the package's files differ from the expected list (< expected, > packed)"
awk '{
  path = $6; mode = $1; want = "-rw-r--r--"
  if (mode ~ /^d/) want = "drwxr-xr-x"
  else if (path ~ /^\.\/usr\/bin\//) want = "-rwxr-xr-x"
  if (mode != want || $2 != "root/root") { print "wrong mode or owner: " $0; bad = 1 }
} END { exit bad }' "$WORK/contents" || fail "modes or owners"

lintian "$DEB" >"$WORK/lintian.log" 2>&1 || true
cat "$WORK/lintian.log"
! grep -q '^E:' "$WORK/lintian.log" || fail "lintian reports errors"

ROOT="$WORK/root"
dpkg -x "$DEB" "$ROOT"
for program in brelune brzip; do
  if readelf -d "$ROOT/usr/bin/$program" | grep -Eq 'R(UN)?PATH'; then fail "$program has an RPATH"; fi
  if readelf -S "$ROOT/usr/bin/$program" | grep -q '\.symtab'; then fail "$program is not stripped"; fi
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$ROOT/usr/share/applications/brelune.desktop" || fail "desktop entry"
else
  echo "note: desktop-file-validate is not installed; the desktop entry was not validated"
fi

# --- the installed programs -------------------------------------------------
snapshot() { (cd "$ROOT" && find . -printf '%p %y %m %s %T@\n' | sort); }
snapshot >"$WORK/before"

if [ "$(id -u)" -eq 0 ]; then
  echo "running as root: the unpacked /usr/bin can be written, as a real one can by root"
else
  echo "not root: the half as root is skipped; the unpacked /usr/bin is writable by this" \
       "user, which stands for root's write access (CI runs this test as root)"
fi

DATA="$WORK/data"
mkdir -p "$WORK/home" "$DATA/Brelune/Datas" "$WORK/photos" "$WORK/backups" "$WORK/tmp"
mkdir -m 700 "$WORK/run"
printf 'Bonjour\n' >"$WORK/photos/lettre.txt"
printf '[GENERAL]\nMAINLANG=ENG\n' >"$DATA/Brelune/Kova.Ini"
{
  printf 'Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n'
  printf 'Photos\t%s/\t%s/\t1\t0\t\t\t0\t\t\r\n' "$WORK/photos" "$WORK/backups"
} >"$DATA/Brelune/Datas/Sauvegardes.txt"

# As a user's session or cron starts it: no program folder named, the data
# in XDG_DATA_HOME.
installed() {
  env -u BRELUNE_PROGRAM_DIR -u DISPLAY -u WAYLAND_DISPLAY HOME="$WORK/home" XDG_DATA_HOME="$DATA" \
    XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache" \
    XDG_RUNTIME_DIR="$WORK/run" TMPDIR="$WORK/tmp" "$@"
}

# English texts come only from share/brelune/Brelune.Eng.lng: the built-in
# texts are French ("copie", "jamais").
out=$(installed timeout 60 "$ROOT/usr/bin/brelune" --list) || fail "brelune --list exited $?"
expected=$(printf 'Photos\tcopy\t%s/\t%s/\tnever' "$WORK/photos" "$WORK/backups")
[ "$out" = "$expected" ] || fail "brelune --list printed: $out"
help=$(installed timeout 60 "$ROOT/usr/bin/brelune" --help) || fail "brelune --help exited $?"
grep -q '^Usage: brelune ' <<<"$help" || fail "brelune --help is not in English: $help"
[ "$(installed timeout 60 "$ROOT/usr/bin/brelune" --version)" = "brelune $VERSION" ] ||
  fail "brelune --version does not say $VERSION"
installed timeout 60 "$ROOT/usr/bin/brelune" --run Photos >"$WORK/run.log" || fail "brelune --run exited $?"
cmp -s "$WORK/photos/lettre.txt" "$WORK/backups/Photos/lettre.txt" || fail "--run made no backup"

brzip_help=$(installed timeout 60 "$ROOT/usr/bin/brzip" --help) || fail "brzip --help exited $?"
grep -q 'brzip l ARCHIVE' <<<"$brzip_help" || fail "brzip --help printed: $brzip_help"
[ "$(installed timeout 60 "$ROOT/usr/bin/brzip" --version)" = "brzip $VERSION" ] ||
  fail "brzip --version does not say $VERSION"

# The man pages name what --help names.
man_text() { zcat "$ROOT/usr/share/man/man1/$1.1.gz" | sed 's/\\-/-/g'; }
for option in $(grep -o -- '--[a-z]*' <<<"$help" | sort -u); do
  man_text brelune | grep -q -- "$option" || fail "brelune.1 does not describe $option"
done
for command in $(grep -o 'brzip [a-z-]*' <<<"$brzip_help" | sort -u | cut -d' ' -f2); do
  man_text brzip | grep -q -- "$command" || fail "brzip.1 does not describe $command"
done

# The window, offscreen: at start it copies the guide of the language shown
# from share/brelune/Help/ to the active help file in the data folder.
installed QT_QPA_PLATFORM=offscreen "$ROOT/usr/bin/brelune" >"$WORK/window.log" 2>&1 &
WINDOW_PID=$!
active="$DATA/Brelune/Help/Brelune.chm"
for _ in $(seq 1 120); do
  [ -s "$active" ] && break
  kill -0 "$WINDOW_PID" 2>/dev/null || break
  sleep 0.25
done
sleep 0.5
kill "$WINDOW_PID" 2>/dev/null || true
wait "$WINDOW_PID" 2>/dev/null || true
WINDOW_PID=""
cmp -s "$active" "$ROOT/usr/share/brelune/Help/KovaENG.chm" ||
  { cat "$WORK/window.log"; fail "the window did not install the English guide as $active"; }

snapshot >"$WORK/after"
diff "$WORK/before" "$WORK/after" || fail "the installed programs changed the unpacked tree (above)"
[ ! -e "$ROOT/usr/bin/Datas" ] && [ ! -e "$ROOT/usr/bin/Kova.Ini" ] || fail "data beside the executable"
[ -f "$DATA/Brelune/Datas/Sauvegardes.txt" ] || fail "no option list in the data folder"
echo "PASS"
