# Shared set-up of the brzip script tests: a private work folder with HOME
# and the XDG folders inside it, a sample tree, and comparison helpers.
set -euo pipefail
BRZIP=$(realpath "${1:?usage: $0 path/to/brzip}")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/brzip-test.XXXXXX")
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
export XDG_CACHE_HOME=$WORK/home/.cache XDG_RUNTIME_DIR=$WORK/run
export BRELUNE_PROGRAM_DIR=$WORK/program LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$BRELUNE_PROGRAM_DIR"
PY=/usr/bin/python3

fail() { echo "FAIL: $*" >&2; exit 1; }

# A tree with text, binary, empty files, nested and empty folders, UTF-8 names.
make_sample_tree() {
  local root=$1
  mkdir -p "$root/docs/deep/deeper" "$root/empty folder" "$root/Éléments partagés"
  seq 1 200000 > "$root/docs/numbers.txt"
  head -c 300000 /dev/urandom > "$root/random.bin"
  : > "$root/empty.txt"
  printf 'hello\n' > "$root/docs/deep/deeper/hello.txt"
  printf 'café crème\n' > "$root/Éléments partagés/reçu n°1.txt"
  "$PY" -c 'import sys; sys.stdout.write("ab" * 100000)' > "$root/docs/runs.txt"
  # Stamps on even seconds in the past, as DOS time keeps them.
  find "$root" -type f -exec touch -d '2024-03-15 10:20:30' {} +
  touch -d '2023-07-01 08:00:00' "$root/random.bin"
}

# Same files, same contents, same folders; file times within the 2 s of DOS time.
check_same_tree() {
  local src=$1 out=$2 label=$3
  diff -r "$src" "$out" >/dev/null || { diff -r "$src" "$out" >&2 || true; fail "$label: trees differ"; }
  local f a b
  while IFS= read -r -d '' f; do
    a=$(stat -c %Y "$src/$f"); b=$(stat -c %Y "$out/$f")
    (( a - b <= 2 && b - a <= 2 )) || fail "$label: time of $f is $b, expected $a"
  done < <(cd "$src" && find . -type f -print0)
}

extract_and_compare() {
  local archive=$1 src=$2 label=$3
  local out=$WORK/out-$label
  rm -rf "$out"
  "$BRZIP" x "$archive" "$out" >/dev/null || fail "$label: brzip x exited $?"
  check_same_tree "$src" "$out" "$label"
  "$BRZIP" t "$archive" >/dev/null || fail "$label: brzip t failed"
  echo "ok: $label"
}
