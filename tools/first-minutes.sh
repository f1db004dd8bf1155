#!/bin/sh
# A new player's first minutes, bot by bot: runs the release build headless from a fresh save
# through the splash, as a first run starts, at the default speed (time scale 1), once per seed
# for each bot (the novice, which plays from what the screen shows, and the expert), and prints a
# Markdown table per bot of when in play each milestone came, read from the "play" of the
# analytics events (seconds of play since the first launch, splash included), then the least, the
# median and the most over the seeds and the goal of each column.
#
#   tools/first-minutes.sh [--seeds FIRST-LAST] [--seconds S] [PROGRAM]
#
# Seeds 1-8 by default; each run stops at S game seconds (default 1200). A milestone a run did not
# reach prints "-" and is left out of the summary.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
seeds=1-8
seconds=1200
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds=${2:?--seeds needs a range such as 1-8}; shift 2 ;;
    --seconds) seconds=${2:?--seconds needs a number}; shift 2 ;;
    *) break ;;
  esac
done
program=${1:-$here/build/release/orvane}
if [ ! -x "$program" ]; then
  echo "first-minutes.sh: no program at $program (cmake --preset release && cmake --build --preset release --target orvane)" >&2
  exit 2
fi
first_seed=${seeds%-*}
last_seed=${seeds#*-}
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-first-minutes.XXXXXX")
trap 'rm -rf "$work"' EXIT

# play MODE SEED: the run's analytics lines in $work/MODE/SEED/save.analytics.jsonl.
play() {
  mkdir -p "$work/$1/$2"
  "$program" --headless --autoplay-mode "$1" --seed "$2" --seconds "$seconds" --content "$here/content" \
    --save "$work/$1/$2/save.db" --log-level none >/dev/null 2>&1 || echo "first-minutes.sh: $1 seed $2 failed" >&2
}

batch=0
for mode in novice expert; do
  for s in $(seq "$first_seed" "$last_seed"); do
    play "$mode" "$s" &
    batch=$((batch + 1))
    if [ "$batch" -eq 4 ]; then
      wait
      batch=0
    fi
  done
done
wait

python3 - "$work" "$first_seed" "$last_seed" <<'PY'
import json, os, statistics, sys

work, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
# Milestones: a column's title, the events that mark it (a name or a name's start), its goal in s.
milestones = [
    ("first iron s", lambda n: n == "FirstIronCollected", 20),
    ("first rail segment s", lambda n: n == "FirstRailSegmentBuilt", 60),
    ("first station s", lambda n: n.startswith("ReachedStation : "), 240),
    ("first upgrade s", lambda n: n.startswith("Upgraded"), 300),
    ("Zone02 s", lambda n: n == "ReachedNewZone : Zone02", 720),
]

def firsts(path):
    found = {}
    if not os.path.exists(path):
        return found
    for line in open(path):
        try:
            event = json.loads(line)
        except ValueError:
            continue
        name, play = event.get("name", ""), event.get("play")
        for title, marks, _ in milestones:
            if title not in found and play is not None and marks(name):
                found[title] = play
    return found

def cell(value):
    return "-" if value is None else f"{value:.1f}"

for mode in ("novice", "expert"):
    print(f"{mode}:\n")
    print("| seed | " + " | ".join(t for t, _, _ in milestones) + " |")
    print("|---" * (len(milestones) + 1) + "|")
    columns = {t: [] for t, _, _ in milestones}
    for seed in range(first, last + 1):
        found = firsts(os.path.join(work, mode, str(seed), "save.analytics.jsonl"))
        for t in columns:
            if t in found:
                columns[t].append(found[t])
        print(f"| {seed} | " + " | ".join(cell(found.get(t)) for t, _, _ in milestones) + " |")
    def summary(values):
        if not values:
            return "-"
        return f"{min(values):.1f} / {statistics.median(values):.1f} / {max(values):.1f}"
    print("| least / median / most | " + " | ".join(summary(columns[t]) for t, _, _ in milestones) + " |")
    print("| goal | " + " | ".join(f"<= {goal}" for _, _, goal in milestones) + " |\n")
PY
