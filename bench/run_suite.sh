#!/usr/bin/env bash
# The benchmark suite: every speed and memory figure of the zip component and
# the backups, as ratios against peers measured in the same run, in one table.
#
#   bash bench/run_suite.sh [--quick]
#
# Builds what it needs in build/ (Release), makes its inputs in a temporary
# folder (removed at the end), runs each pair of contenders REPEAT times in
# turn (3, or 1 with --quick) and prints the medians. See bench/README.md.
#
# Environment:
#   BRELUNE_CORPUS       an existing corpus folder (from make_corpus.sh) to
#                        use instead of making one
#   BRELUNE_MAKE_CORPUS  make_corpus.sh to run (default:
#                        ../shared/bench/make_corpus.sh beside the checkout)
#   BRELUNE_BENCH_TMP    where the temporary folder goes (default: $TMPDIR or /tmp)
#   BRELUNE_BENCH_REPEAT rounds per pair (default 3; 1 with --quick)
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUICK=0
for arg in "$@"; do
  case "$arg" in
    --quick) QUICK=1 ;;
    -h|--help) sed -n '2,20p' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) echo "unknown option: $arg (usage: bash bench/run_suite.sh [--quick])" >&2; exit 2 ;;
  esac
done
REPEAT=${BRELUNE_BENCH_REPEAT:-$(( QUICK ? 1 : 3 ))}
# zip -9 of the large text file takes most of a minute: two rounds there.
TEXT_REPEAT=$(( REPEAT < 2 ? REPEAT : 2 ))
say() { printf '[%s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }

for tool in zip unzip 7z cp sync python3 cmake ninja /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

# --- Build -----------------------------------------------------------------
say "building in build/ (Release)"
BUILD=$ROOT/build
( cd "$ROOT" && cmake --preset default >/dev/null ) >&2
ninja -C "$BUILD" -j2 brzip backup_bench restore_bench bench_codec >&2
BRZIP=$BUILD/tools/brzip/brzip
BACKUP=$BUILD/bench/backup/backup_bench
RESTORE=$BUILD/bench/restore/restore_bench
CODEC=$BUILD/bench/suite/bench_codec

# --- Inputs ----------------------------------------------------------------
WORK=$(mktemp -d "${BRELUNE_BENCH_TMP:-${TMPDIR:-/tmp}}/brelune-suite-XXXXXX")
cleanup() { rm -rf -- "$WORK"; }
trap cleanup EXIT
trap 'exit 130' INT TERM
OUT=$WORK/out
GEN=$ROOT/bench/suite/make_inputs.py

CORPUS=
if [[ -n ${BRELUNE_CORPUS:-} ]]; then
  [[ -d $BRELUNE_CORPUS ]] || { echo "BRELUNE_CORPUS=$BRELUNE_CORPUS is not a folder" >&2; exit 1; }
  CORPUS=$BRELUNE_CORPUS
  say "corpus: $CORPUS (given)"
elif (( ! QUICK )); then
  MAKE_CORPUS=${BRELUNE_MAKE_CORPUS:-$ROOT/../shared/bench/make_corpus.sh}
  if [[ -f $MAKE_CORPUS ]]; then
    say "making the corpus with $MAKE_CORPUS"
    bash "$MAKE_CORPUS" "$WORK/corpus" >"$WORK/corpus.log"
    CORPUS=$WORK/corpus
  else
    say "no make_corpus.sh at $MAKE_CORPUS: the corpus rows are left out"
  fi
else
  say "--quick without BRELUNE_CORPUS: the corpus rows are left out"
fi

if (( QUICK )); then
  MIXED_SCALE=0.25 TEXT_MB=40 SMALL_COUNT=20000
else
  MIXED_SCALE=1 TEXT_MB=200 SMALL_COUNT=100000
fi
MANY_COUNT=200000 RANDOM_MB=12
say "making the mixed tree, the ${TEXT_MB} MB text, ${RANDOM_MB} MB of random bytes, $SMALL_COUNT and $MANY_COUNT small files"
python3 "$GEN" mixed "$WORK/mixed" "$MIXED_SCALE"
mkdir -p "$WORK/text" "$WORK/random"
python3 "$GEN" text "$WORK/text/texte.txt" "$TEXT_MB"
python3 "$GEN" random "$WORK/random/aléatoire.bin" "$RANDOM_MB"
python3 "$GEN" small "$WORK/small" "$SMALL_COUNT"
python3 "$GEN" small "$WORK/many" "$MANY_COUNT"

# --- Contenders: each takes SOURCE and OUTPUT (a file or a folder) ----------
# Archives are made from inside the source folder so both sides store the
# same relative names.
peer_zip9()   { ( cd "$1" && zip -r -9 -q "$2" . ); }
peer_zip0()   { ( cd "$1" && zip -r -0 -q "$2" . ); }
peer_7z()     { ( cd "$1" && 7z a -tzip -mx=9 -mmt=2 -bd -bso0 -bsp0 "$2" . ); }
peer_unzip()  { unzip -q "$1" -d "$2"; }
peer_cp()     { cp -r "$1" "$2"; }
ours_a9()     { "$BRZIP" a -9 "$2" "$1" >/dev/null; }
ours_a0()     { "$BRZIP" a -0 "$2" "$1" >/dev/null; }
ours_x()      { "$BRZIP" x "$1" "$2" >/dev/null; }
ours_zipbackup()  { mkdir -p "$2" && "$BACKUP" --zip "$1" "$2" >/dev/null; }
ours_copybackup() { mkdir -p "$2" && "$BACKUP" --copy "$1" "$2" >/dev/null; }
ours_ziprestore() { "$RESTORE" --zip "$1" "$2" >/dev/null; }

# Bytes of a result: a file's size, or the archives inside a folder.
size_of() {
  if [[ -f $1 ]]; then stat -c %s -- "$1"
  else find "$1" -mindepth 1 -type f -name '*.zip' -printf '%s\n' | awk '{s+=$1} END{print s+0}'; fi
}

# Processor seconds (user + system) of this shell's finished children (read
# through a file: `times` in a command substitution would count the subshell).
children_cpu() {
  times >"$WORK/times.txt"
  tail -n 1 "$WORK/times.txt" | awk '{
    t = 0
    for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); t += p[1] * 60 + p[2] }
    printf "%.3f", t }'
}

declare -A T CPU SIZE
# run KEY FUNCTION SOURCE [sync]: one timed run into a fresh $OUT/KEY; with
# "sync" a `sync -f` of its output follows, timed on its own as KEY+sync.
run() {
  local key=$1 fn=$2 src=$3 sync=${4:-} start result
  rm -rf -- "$OUT"; mkdir -p "$OUT"
  # zip and 7z add ".zip" to a name without extension: every result has it.
  result=$OUT/$key.zip
  children_cpu >"$WORK/cpu0.txt"
  start=$EPOCHREALTIME
  "$fn" "$src" "$result" || { echo "failed: $fn $src" >&2; exit 1; }
  local after=$EPOCHREALTIME
  T[$key]+=" $(awk -v a="$start" -v b="$after" 'BEGIN{printf "%.4f", b - a}')"
  children_cpu >"$WORK/cpu1.txt"
  CPU[$key]+=" $(awk 'NR == FNR {a = $1; next} {printf "%.3f", $1 - a}' "$WORK/cpu0.txt" "$WORK/cpu1.txt")"
  SIZE[$key]=$(size_of "$result")
  if [[ $sync == sync ]]; then
    start=$EPOCHREALTIME
    sync -f "$result"
    T[$key+sync]+=" $(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN{printf "%.4f", b - a}')"
  fi
  rm -rf -- "$OUT"
}

median() { tr ' ' '\n' | grep . | sort -g | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
# Median wall seconds of KEY; "KEY+sync" is the run plus its sync, round by round.
med() {
  local key=$1
  if [[ $key == *+sync ]]; then
    paste -d' ' <(tr ' ' '\n' <<<"${T[${key%+sync}]}" | grep .) <(tr ' ' '\n' <<<"${T[$key]}" | grep .) \
      | awk '{print $1 + $2}' | tr '\n' ' ' | median
  else
    median <<<"${T[$key]}"
  fi
}
medcpu() { median <<<"${CPU[$1]}"; }

# rounds N COMMAND...: runs the list of runs (separated by ";;") N times in turn.
rounds() {
  local n=$1 r; shift
  for ((r = 0; r < n; r++)); do
    local step=()
    for word in "$@" ";;"; do
      if [[ $word == ";;" ]]; then ((${#step[@]})) && run "${step[@]}"; step=()
      else step+=("$word"); fi
    done
  done
}

# --- The table ---------------------------------------------------------------
ROWS=()
# verdict VALUE FLOOR GOAL DIRECTION(le|ge)
verdict() {
  awk -v v="$1" -v f="$2" -v g="$3" -v d="$4" 'BEGIN{
    if (f == "") { print "-"; exit }
    ok = (d == "le") ? v <= f : v >= f
    good = (g != "") && ((d == "le") ? v <= g : v >= g)
    print good ? "goal met" : ok ? "floor met" : "FLOOR MISSED" }'
}
# row LABEL OURS PEER RATIO TARGET-TEXT FLOOR GOAL DIRECTION
row() {
  ROWS+=("$(printf '%-46s %11s %11s %8s  %-24s %s' "$1" "$2" "$3" "$4" "$5" "$(verdict "$4" "$6" "$7" "$8")")")
}
# time_row LABEL OURS_KEY PEER_KEY [FLOOR GOAL]: wall-time ratio, lower is better.
time_row() {
  local ours peer ratio target="info"
  ours=$(med "$2"); peer=$(med "$3")
  ratio=$(awk -v a="$ours" -v b="$peer" 'BEGIN{printf "%.3f", a / b}')
  [[ -n ${4:-} ]] && target="<= ${4} x (goal ${5})"
  row "$1" "$(printf '%.2f s' "$ours")" "$(printf '%.2f s' "$peer")" "$ratio" "$target" "${4:-}" "${5:-}" le
}
# size_row LABEL OURS_KEY PEER_KEY [FLOOR]: archive size ratio.
size_row() {
  local ratio target="info"
  ratio=$(awk -v a="${SIZE[$2]}" -v b="${SIZE[$3]}" 'BEGIN{printf "%.4f", a / b}')
  [[ -n ${4:-} ]] && target="<= ${4} x size"
  row "$1" "$(awk -v a="${SIZE[$2]}" 'BEGIN{printf "%.1f MB", a / 1e6}')" \
      "$(awk -v a="${SIZE[$3]}" 'BEGIN{printf "%.1f MB", a / 1e6}')" "$ratio" "$target" "${4:-}" "" le
}
section() { ROWS+=("" "== $1"); }

# --- Runs ----------------------------------------------------------------------
if [[ -n $CORPUS ]]; then
  say "corpus: zip -r -9 / 7z / brzip a -9 / zip backup / -0"
  rounds "$REPEAT" \
    zip9 peer_zip9 "$CORPUS" sync ";;" a9 ours_a9 "$CORPUS" ";;" zb ours_zipbackup "$CORPUS" ";;" \
    zip0 peer_zip0 "$CORPUS" ";;" a0 ours_a0 "$CORPUS"
  say "corpus: unzip / brzip x / zip restore / cp -r / copy backup / copy restore"
  ARCHIVE=$WORK/corpus.zip
  peer_zip9 "$CORPUS" "$ARCHIVE"
  rounds "$REPEAT" \
    unzip peer_unzip "$ARCHIVE" sync ";;" x ours_x "$ARCHIVE" ";;" zr ours_ziprestore "$ARCHIVE" ";;" \
    cp peer_cp "$CORPUS" sync ";;" cb ours_copybackup "$CORPUS"
  rm -f -- "$ARCHIVE"
  section "corpus: $(find "$CORPUS" -type f | wc -l) files, $(du -sm "$CORPUS" | cut -f1) MB"
  time_row "brzip a -9 / zip -r -9" a9 zip9 0.25 0.2
  size_row "  size: brzip a -9 / zip -r -9" a9 zip9 1.0
  time_row "zip backup / zip -r -9 + sync -f" zb zip9+sync 0.25 0.2
  size_row "  size: zip backup / zip -r -9" zb zip9 1.0
  time_row "brzip a -0 / zip -r -0" a0 zip0
  time_row "brzip x / unzip -q" x unzip 0.45 0.4
  time_row "zip restore / unzip -q + sync -f" zr unzip+sync 0.45 0.4
  time_row "copy backup / cp -r + sync -f" cb cp+sync

  say "corpus: raw deflate and inflate"
  CODEC_MB=$(( QUICK ? 16 : 48 ))
  "$CODEC" "$CODEC_MB" "$CORPUS" >"$WORK/codec.txt"
  codec() { awk -v k="$1" '$1 == k {print $2}' "$WORK/codec.txt"; }
  section "corpus: raw deflate -9 / inflate of the first $CODEC_MB MB, MB/s of one core"
  for peer in zlib9:"zlib -9" ld9:"libdeflate -9" ld12:"libdeflate -12"; do
    key=${peer%%:*}
    ratio=$(awk -v a="$(codec deflate_MBps_ours)" -v b="$(codec deflate_MBps_$key)" 'BEGIN{printf "%.3f", a / b}')
    row "deflate -9 speed / ${peer#*:}" "$(printf '%.1f' "$(codec deflate_MBps_ours)")" \
        "$(printf '%.1f' "$(codec deflate_MBps_$key)")" "$ratio" "info (higher is faster)" "" "" ge
    ratio=$(awk -v a="$(codec deflate_bytes_ours)" -v b="$(codec deflate_bytes_$key)" 'BEGIN{printf "%.4f", a / b}')
    row "  size: deflate -9 / ${peer#*:}" "" "" "$ratio" "info" "" "" le
  done
  for peer in ld:"libdeflate" zlib:"zlib"; do
    key=${peer%%:*}
    ratio=$(awk -v a="$(codec inflate_MBps_ours)" -v b="$(codec inflate_MBps_$key)" 'BEGIN{printf "%.3f", a / b}')
    if [[ $key == ld ]]; then floor=0.9 goal=1.0 target=">= 0.9 x speed (goal 1.0)"; else floor= goal= target="info (higher is faster)"; fi
    row "inflate speed / ${peer#*:}" "$(printf '%.0f' "$(codec inflate_MBps_ours)")" \
        "$(printf '%.0f' "$(codec inflate_MBps_$key)")" "$ratio" "$target" "$floor" "$goal" ge
  done
fi

say "mixed tree"
rounds "$REPEAT" zip9m peer_zip9 "$WORK/mixed" sync ";;" a9m ours_a9 "$WORK/mixed" ";;" \
  zbm ours_zipbackup "$WORK/mixed"
# 7z's deflate at -mx=9 makes many passes: one run is minutes already.
rounds 1 szm peer_7z "$WORK/mixed"
section "mixed tree: $(find "$WORK/mixed" -type f | wc -l) files, $(du -sm "$WORK/mixed" | cut -f1) MB (text, random, gzip, jpeg-like)"
time_row "brzip a -9 / zip -r -9" a9m zip9m 0.5 0.4
size_row "  size: brzip a -9 / zip -r -9" a9m zip9m 1.0
time_row "zip backup / zip -r -9 + sync -f" zbm zip9m+sync 0.5 0.4
time_row "brzip a -9 / 7z a -tzip -mx=9 -mmt=2 (1 run)" a9m szm
size_row "  size: brzip a -9 / 7z -mx=9" a9m szm

say "one ${TEXT_MB} MB text file"
rounds "$TEXT_REPEAT" zip9t peer_zip9 "$WORK/text" sync ";;" a9t ours_a9 "$WORK/text" ";;" \
  zbt ours_zipbackup "$WORK/text"
section "one ${TEXT_MB} MB text file"
time_row "brzip a -9 / zip -9" a9t zip9t 0.35 0.3
size_row "  size: brzip a -9 / zip -9" a9t zip9t 1.0
time_row "zip backup / zip -9 + sync -f" zbt zip9t+sync 0.35 0.3

say "${RANDOM_MB} MB of random bytes"
rounds "$REPEAT" zip9r peer_zip9 "$WORK/random" ";;" a9r ours_a9 "$WORK/random"
section "${RANDOM_MB} MB of random bytes"
ratio=$(awk -v a="$(medcpu zip9r)" -v b="$(medcpu a9r)" 'BEGIN{printf "%.2f", a / b}')
row "speed per core (processor s): brzip / zip -9" "$(medcpu a9r) s" "$(medcpu zip9r) s" "$ratio" \
    ">= 5 x zip's speed" 5 "" ge
ratio=$(awk -v a="$(med a9r)" -v b="$(med zip9r)" 'BEGIN{printf "%.3f", a / b}')
row "  wall time: brzip a -9 / zip -9" "$(printf '%.2f s' "$(med a9r)")" "$(printf '%.2f s' "$(med zip9r)")" "$ratio" "info" "" "" le
INPUT=$(stat -c %s "$WORK/random/aléatoire.bin")
ratio=$(awk -v a="${SIZE[a9r]}" -v b="$INPUT" 'BEGIN{printf "%.5f", a / b}')
row "  size: brzip archive / input" "${SIZE[a9r]}" "$INPUT" "$ratio" "<= 1.001 x input" 1.001 "" le

say "$SMALL_COUNT small files"
rounds "$REPEAT" \
  zip9s peer_zip9 "$WORK/small" ";;" a9s ours_a9 "$WORK/small" ";;" \
  zip0s peer_zip0 "$WORK/small" ";;" a0s ours_a0 "$WORK/small" ";;" \
  cps peer_cp "$WORK/small" sync ";;" cbs ours_copybackup "$WORK/small"
SMALL_ZIP=$WORK/small.zip
peer_zip9 "$WORK/small" "$SMALL_ZIP"
rounds "$REPEAT" unzips peer_unzip "$SMALL_ZIP" ";;" xs ours_x "$SMALL_ZIP"
rm -f -- "$SMALL_ZIP"
section "$SMALL_COUNT files of 150 to 600 bytes"
time_row "brzip a -9 / zip -r -9" a9s zip9s 0.6 0.5
time_row "brzip a -0 / zip -r -0" a0s zip0s
time_row "brzip x / unzip -q" xs unzips 1.0 0.7
time_row "copy backup / cp -r + sync -f" cbs cps+sync 1.0 1.0

say "peak memory of a zip backup of $MANY_COUNT small files"
peak_mb() {
  local log=$WORK/peak.txt
  rm -rf -- "$OUT"; mkdir -p "$OUT"
  /usr/bin/time -v -o "$log" "$BACKUP" "$1" "$WORK/many" "$OUT" >/dev/null || { echo "failed: backup $1" >&2; exit 1; }
  rm -rf -- "$OUT"
  awk -F: '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$log"
}
ZIP_PEAK=$(peak_mb --zip)
section "$MANY_COUNT files: peak resident memory (/usr/bin/time -v)"
row "zip backup peak RSS (MB)" "$ZIP_PEAK" "" "$ZIP_PEAK" "< 64 MB" 64 "" le

# --- Print -----------------------------------------------------------------------
echo "Brelune benchmark suite: $(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo '?')," \
     "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, median of $REPEAT rounds ($TEXT_REPEAT for the text file)$( ((QUICK)) && echo ', --quick: smaller inputs, floors not binding')"
echo "Ratios are ours / peer (wall time unless said); 'sync -f' is added to a peer where our run syncs its output."
printf '%-46s %11s %11s %8s  %-24s %s\n' "row" "ours" "peer" "ratio" "floor (goal)" "verdict"
printf '%s\n' "${ROWS[@]}"
