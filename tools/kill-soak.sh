#!/usr/bin/env bash
# Plays one save through many runs of the release program, each killed (SIGKILL at a frame of a
# seeded list), and checks every save the kills leave, as tests/e2e/KillAnyMomentTest.cpp does in
# ./test with a few dozen kills. Prints the summary: kills, sound saves, frames played, time.
#
#   tools/kill-soak.sh [SEED] [KILLS] [LONGEST]   (defaults: 15, 1000, 6000)
# Runs last 30 to LONGEST frames before their kill, log-uniformly: mostly short, some long enough
# for the bot to pay the rail, ride, change zones, stop at stations and buy. The log keeps the list
# of kills (run, saved frame, the bot's phase, the zone); ORVANE_KILL_KEEP=DIR keeps the starting
# save of every unsound kill there. A run ended by another program's signal is played again from
# the same save and counted in the summary.
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-15}
kills=${2:-1000}
longest=${3:-6000}
cmake --preset release >/dev/null
cmake --build --preset release -j6 --target orvane test_e2e >/dev/null
log=$(mktemp /tmp/kill-soak-XXXXXX.log)
start=$(date +%s)
status=0
ORVANE_KILL_SEED=$seed ORVANE_KILL_COUNT=$kills ORVANE_KILL_LONGEST=$longest build/release/test_e2e \
  --gtest_filter='KillAnyMomentTest.EverySave*' >"$log" 2>&1 || status=$?
end=$(date +%s)
grep -E '^kill-any-moment:|^  [A-Za-z].* = ' "$log" || true
failures=$(grep -c 'Failure' "$log" || true)
echo "kill-soak: seed $seed, $kills kills, $failures failed check(s), $((end - start)) s wall; log: $log"
exit "$status"
