#!/bin/sh
# What the autoplay bot takes per zone on a fresh save: runs the release build headless at the
# default speed (time scale 1, as ./run and a player play) and with the game clock at 4 times (as
# the end-to-end tests play), and prints for each speed a Markdown table of the zone lines the bot
# logs, then when it bought its first upgrade and when it rode to the end of the line.
#
#   tools/balance.sh [--splash] [--time-scale X] [SEED] [PROGRAM]
#   tools/balance.sh [--splash] [--time-scale X] --seeds FIRST-LAST [PROGRAM]
#
# By default a run starts in the game scene (as bench_game_flow_full_run does), seed 4. --splash
# starts it as a first run does, from the splash with the tutorial; the times then count from the
# program's start. --time-scale plays that one speed only. --seeds runs every seed of the range
# (four runs at a time), prints one line per seed and a summary: the least, the median and the most
# of each zone's minutes and of the first upgrade's game seconds.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
scene="--scene Game"
speeds="1 4"
seeds=""
if [ "${1:-}" = "--splash" ]; then
  scene=""
  shift
fi
if [ "${1:-}" = "--time-scale" ]; then
  speeds=${2:?--time-scale needs a number such as 1}
  shift 2
fi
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

# play SEED SPEED: the bot's log of a whole run in $work/SPEED/SEED.log.
play() {
  mkdir -p "$work/$2/$1"
  # shellcheck disable=SC2086 # $scene is empty or two words
  "$program" --headless --autoplay --seed "$1" --time-scale "$2" --seconds 3000 $scene \
    --content "$here/content" --save "$work/$2/$1/save.db" --analytics off --log-level info 2>"$work/$2/$1.log" >/dev/null
}

# Every seed of the list at every speed, four runs at a time.
play_all() {
  batch=0
  for speed in $speeds; do
    for s in "$@"; do
      play "$s" "$speed" &
      batch=$((batch + 1))
      if [ "$batch" -eq 4 ]; then
        wait
        batch=0
      fi
    done
  done
  wait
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
  play_all "$seed"
  for speed in $speeds; do
    echo "time scale $speed:"
    echo
    awk "$fields"'
      /\[AutoplayBot\] Zone / {
        rows[++n] = sprintf("| %s | %.0f s (%.1f min) | %s | %s | %s |", zone, secs, secs / 60, iron, coins, upgrades)
      }
      END {
        print "| zone | game time | iron mined | coins earned | upgrades bought |"
        print "|---|---|---|---|---|"
        for (i = 1; i <= n; ++i) print rows[i]
        printf "\nfirst upgrade at %s s; end of the line at %s s\n\n", first == "" ? "-" : first, end == "" ? "-" : end
      }' "$work/$speed/$seed.log"
  done
  exit 0
fi

first_seed=${seeds%-*}
last_seed=${seeds#*-}
# shellcheck disable=SC2046 # the seeds of the range, one word each
play_all $(seq "$first_seed" "$last_seed")
for speed in $speeds; do
  echo "time scale $speed:"
  echo
  # One line per seed, "seed first end minutes-per-zone...", then the summary over the seeds.
  for s in $(seq "$first_seed" "$last_seed"); do
    awk -v seed="$s" "$fields"'
      /\[AutoplayBot\] Zone / { line = line sprintf(" %.1f", secs / 60) }
      END { printf "%s %s %s%s\n", seed, first == "" ? "-" : first, end == "" ? "-" : end, line }' "$work/$speed/$s.log"
  done >"$work/seeds-$speed"
  # A seed that stalled has fewer zones than the others: its missing zones print "-" and are left
  # out of the summary, as are its missing first upgrade and end of the line.
  awk '
    { n = NR; row[n] = $0; f[n] = $2; if (NF - 3 > zones) zones = NF - 3; for (i = 4; i <= NF; ++i) m[i - 3, n] = $i }
    function sorted(a, k,   i, j, t) {  # the values of a[k, 1..n] other than "-" and unset, sorted into s[1..c]
      c = 0
      for (i = 1; i <= n; ++i) if ((k, i) in a && a[k, i] != "-") s[++c] = a[k, i]
      for (i = 2; i <= c; ++i) for (j = i; j > 1 && s[j - 1] + 0 > s[j] + 0; --j) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
    }
    function summary() { return c == 0 ? "-" : sprintf("%s / %.1f / %s", s[1], c % 2 ? s[(c + 1) / 2] : (s[c / 2] + s[c / 2 + 1]) / 2, s[c]) }
    END {
      header = "| seed |"; rule = "|---|"
      for (z = 1; z <= zones; ++z) { header = header sprintf(" Zone%02d min |", z); rule = rule "---|" }
      print header " first upgrade s | end of the line s |"
      print rule "---|---|"
      for (r = 1; r <= n; ++r) {
        $0 = row[r]; line = "| " $1 " |"
        for (z = 1; z <= zones; ++z) line = line " " ((z, r) in m ? m[z, r] : "-") " |"
        print line " " $2 " | " $3 " |"
      }
      for (z = 1; z <= zones; ++z) { sorted(m, z); out = out " | " summary() }
      for (r = 1; r <= n; ++r) g[1, r] = f[r]
      sorted(g, 1)
      printf "| min / median / max%s | %s | |\n\n", out, summary()
    }' "$work/seeds-$speed"
done
