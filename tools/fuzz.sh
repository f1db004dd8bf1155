#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each over its seed corpus.
#
#   tools/fuzz.sh [--seconds N] [--runs N] [--jobs N] [--keep DIR] [TARGET...]
#
# Without targets every fuzz/<Target>.cpp runs, one after another. --seconds bounds each run's time
# (default 60), --runs its executions (default: none), --jobs runs that many fuzzer processes per
# target at once; fuzz/dict/<Target>.dict, where there is one, lends the mutations its tokens. New
# inputs go to DIR/<Target>/ (default: a temporary folder, removed after), never into fuzz/corpus/.
# A crash, leak, timeout or running out of memory fails the target; the others still run, and the
# script ends with status 1 and the reproducer left in DIR/artifacts/, named in the output. ./test
# calls it with a few seconds per target, so a reader that regressed fails every run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=""
jobs=1
keep=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${ORVANE_BUILD_JOBS:-6}" >/dev/null

work="${keep:-$(mktemp -d /tmp/orvane-fuzz-XXXXXX)}"
if [ -z "$keep" ]; then trap 'rm -rf "$work"' EXIT; fi
mkdir -p "$work/artifacts"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

root=$(pwd)
status=0
for target in "${targets[@]}"; do
  # Each target runs in a folder of its own: with --jobs, libFuzzer writes fuzz-<n>.log beside it.
  run="$work/$target.run"
  mkdir -p "$work/$target" "$run"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
        -print_final_stats=1 -artifact_prefix="$work/artifacts/$target-")
  [ -n "$runs" ] && args+=(-runs="$runs")
  [ -f "fuzz/dict/$target.dict" ] && args+=(-dict="$root/fuzz/dict/$target.dict")
  [ "$jobs" -gt 1 ] && args+=(-jobs="$jobs" -workers="$jobs")
  log="$run/main.log"
  start=$(date +%s)
  ok=1
  (cd "$run" && "$root/build/fuzz/fuzz_$target" "${args[@]}" "$work/$target" "$root/fuzz/corpus/$target") \
    >"$log" 2>&1 || ok=0
  # A job that failed shows as an artifact even where the parent's status does not say so.
  compgen -G "$work/artifacts/$target-*" >/dev/null && ok=0
  # With --jobs the figures are in each job's log (main.log repeats them); without, in main.log.
  logs=("$run"/fuzz-*.log)
  [ -e "${logs[0]}" ] || logs=("$log")
  execs=$(cat "${logs[@]}" | awk '/stat::number_of_executed_units/ {s += $2} END {print s + 0}')
  if [ $ok -eq 1 ]; then
    echo "fuzz $target: $execs executions in $(( $(date +%s) - start ))s, nothing found"
  else
    status=1
    echo "fuzz $target: FAILED after $execs executions (logs in $run, reproducer in $work/artifacts/)"
    grep -hE 'ERROR|SUMMARY|Test unit written' "$run"/*.log | head -20 || true
    if [ -z "$keep" ]; then trap - EXIT; fi
  fi
done
exit $status
