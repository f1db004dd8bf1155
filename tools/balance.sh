#!/bin/sh
# What the autoplay bot takes per zone on a fresh save: runs the release build headless (seed 4,
# the game clock at 4 times, from the game scene, as bench_game_flow_full_run does) and prints a
# Markdown table of the zone lines the bot logs, then when it bought its first upgrade and when
# it rode to the end of the line.
#
#   tools/balance.sh [SEED] [PROGRAM]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
seed=${1:-4}
program=${2:-$here/build/release/orvane}
if [ ! -x "$program" ]; then
  echo "balance.sh: no program at $program (cmake --preset release && cmake --build --preset release --target orvane)" >&2
  exit 2
fi
save=$(mktemp -d "${TMPDIR:-/tmp}/orvane-balance.XXXXXX")
trap 'rm -rf "$save"' EXIT
"$program" --headless --autoplay --seed "$seed" --time-scale 4 --seconds 3000 --scene Game \
  --content "$here/content" --save "$save/save.db" --analytics off --log-level info 2>"$save/log" >/dev/null
awk '
  /\[AutoplayBot\] Zone / {
    zone = $4; sub(":", "", zone)
    secs = $5; iron = $9; sub(",", "", iron); coins = $12; sub(",", "", coins); upgrades = $14
    rows[++n] = sprintf("| %s | %.0f s (%.1f min) | %s | %s | %s |", zone, secs, secs / 60, iron, coins, upgrades)
    total += secs
  }
  /\[AutoplayBot\] First upgrade at/ { first = $6 }
  /\[AutoplayBot\] Rode to the end of the line at/ { end = $11 }
  END {
    print "| zone | game time | iron mined | coins earned | upgrades bought |"
    print "|---|---|---|---|---|"
    for (i = 1; i <= n; ++i) print rows[i]
    printf "\nfirst upgrade at %s s; end of the line at %s s\n", first == "" ? "-" : first, end == "" ? "-" : end
  }' "$save/log"
