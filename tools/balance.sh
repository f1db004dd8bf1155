#!/bin/sh
# What the autoplay bot takes per zone on a fresh save: runs the release build headless (the game
# clock at 4 times unless told otherwise) and prints a Markdown table of the zone lines the bot
# logs, then when it bought its first upgrade and when it rode to the end of the line.
#
#   tools/balance.sh [--splash] [--time-scale S] [SEED] [PROGRAM]
#   tools/balance.sh [--splash] [--time-scale S] --seeds FIRST-LAST [PROGRAM]
#
# By default a run starts in the game scene (as bench_game_flow_full_run does), seed 4. --splash
# starts it as a first run does, from the splash with the tutorial; the times then count from the
# program's start. --time-scale runs the game clock at S times (1 plays every game second in as
# many frames as a player's run, four times the work of the default). --seeds runs every seed of
# the range (four at a time), prints one line per seed and a summary: the least, the median and
# the most of each zone's minutes and of the first upgrade's game seconds.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
scene="--scene Game"
scale=4
seeds=""
while [ $# -gt 0 ]; do
  case "$1" in
    --splash) scene="" ;;
    --time-scale) scale=${2:?--time-scale needs a number such as 1}; shift ;;
    *) break ;;
  esac
  shift
done
if [ "${1:-}" = "--seeds" ]; then
  seeds=${2:?--seeds needs a range such as 1-8}
  shift 2
  seed=""
else
  seed=${1:-4}
  [ $# -gt 0 ] && shift
fi
program=${1:-$here/build/release/orvane}
if [ ! -x "$program" ]; then
  echo "balance.sh: no program at $program (cmake --preset release && cmake --build --preset release --target orvane)" >&2
  exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-balance.XXXXXX")
trap 'rm -rf "$work"' EXIT

# play SEED: the bot's log of a whole run in $work/SEED.log.
play() {
  mkdir -p "$work/$1"
  # shellcheck disable=SC2086 # $scene is empty or two words
  "$program" --headless --autoplay --seed "$1" --time-scale "$scale" --seconds 3000 $scene \
    --content "$here/content" --save "$work/$1/save.db" --analytics off --log-level info 2>"$work/$1.log" >/dev/null
}

# Fields of the bot's lines: "Zone Zone01: 244.20 s, iron mined 54, coins earned 49, upgrades 2",
# "First upgrade at 231.67 s", "Rode to the end of the line at 1158.62 s".
fields='
  /\[AutoplayBot\] Zone / {
    zone = $4; sub(":", "", zone)
    secs = $5; iron = $9; sub(",", "", iron); coins = $12; sub(",", "", coins); upgrades = $14
  }
  /\[AutoplayBot\] First upgrade at/ { first = $6 }
  /\[AutoplayBot\] Rode to the end of the line at/ { end = $11 }'

if [ -n "$seed" ]; then
  play "$seed"
  awk "$fields"'
    /\[AutoplayBot\] Zone / {
      rows[++n] = sprintf("| %s | %.0f s (%.1f min) | %s | %s | %s |", zone, secs, secs / 60, iron, coins, upgrades)
    }
    END {
      print "| zone | game time | iron mined | coins earned | upgrades bought |"
      print "|---|---|---|---|---|"
      for (i = 1; i <= n; ++i) print rows[i]
      printf "\nfirst upgrade at %s s; end of the line at %s s\n", first == "" ? "-" : first, end == "" ? "-" : end
    }' "$work/$seed.log"
  exit 0
fi

first_seed=${seeds%-*}
last_seed=${seeds#*-}
s=$first_seed
while [ "$s" -le "$last_seed" ]; do
  batch=""
  while [ "$s" -le "$last_seed" ] && [ "$(echo "$batch" | wc -w)" -lt 4 ]; do
    play "$s" &
    batch="$batch $s"
    s=$((s + 1))
  done
  wait
done
# One line per seed, "seed minutes-per-zone... first end", then the summary over the seeds.
s=$first_seed
while [ "$s" -le "$last_seed" ]; do
  awk -v seed="$s" "$fields"'
    /\[AutoplayBot\] Zone / { line = line sprintf(" %.1f", secs / 60) }
    END { printf "%s%s %s %s\n", seed, line, first == "" ? "-" : first, end == "" ? "-" : end }' "$work/$s.log"
  s=$((s + 1))
done >"$work/seeds"
awk '
  { zones = NF - 3; for (i = 2; i <= NF - 2; ++i) m[i - 1, NR] = $i; f[NR] = $(NF - 1); seeds[NR] = $0 }
  function sorted(a, k, n,   i, j, t) {  # a[k, 1..n] sorted into s[1..n]
    for (i = 1; i <= n; ++i) s[i] = a[k, i]
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && s[j - 1] + 0 > s[j] + 0; --j) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
  }
  function median(n) { return n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2 }
  END {
    header = "| seed |"; rule = "|---|"
    for (z = 1; z <= zones; ++z) { header = header sprintf(" Zone%02d min |", z); rule = rule "---|" }
    print header " first upgrade s | end of the line s |"
    print rule "---|---|"
    for (r = 1; r <= NR; ++r) { $0 = seeds[r]; line = "| " $1 " |"; for (i = 2; i <= NF; ++i) line = line " " $i " |"; print line }
    for (z = 1; z <= zones; ++z) { sorted(m, z, NR); out = out sprintf(" | %s / %.1f / %s", s[1], median(NR), s[NR]) }
    for (r = 1; r <= NR; ++r) g[1, r] = f[r]
    sorted(g, 1, NR)
    printf "| min / median / max%s | %s / %.1f / %s | |\n", out, s[1], median(NR), s[NR]
  }' "$work/seeds"
