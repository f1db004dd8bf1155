#!/usr/bin/env bash
# An hour of game time played by the autoplay bot in the sanitizer build (Debug + ASan/UBSan), fast:
# headless frames of a large fixed delta (0.1 s: five physics steps a frame) let the hour pass in
# minutes. Once a wall second it samples the program's resident memory (VmRSS of /proc/PID/status);
# the pool's "[Pool]" lines (one a game minute) give the copies in use and free and the live
# objects. Writes a CSV and a plot of it (gnuplot), and prints peak, start and end figures.
#
#   tools/soak.sh [SEED] [GAME_SECONDS] [FRAME_DT] [OUT_PREFIX]
#   (defaults: 4, 3600, 0.1, /tmp/soak; writes OUT_PREFIX.csv, OUT_PREFIX.log, OUT_PREFIX.png)
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-4}
seconds=${2:-3600}
dt=${3:-0.1}
out=${4:-/tmp/soak}
cmake --preset dev >/dev/null
cmake --build --preset dev -j6 --target orvane >/dev/null
rm -f "$out".db "$out".db-wal "$out".db-shm
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build/dev/orvane --headless --autoplay --scene Game --seed "$seed" --seconds "$seconds" --frame-dt "$dt" \
  --save "$out.db" --analytics off >"$out.log" 2>&1 &
pid=$!
echo "wall_s,game_min,rss_kb,pool_in_use,pool_free,pool_on_demand,live_objects" >"$out.csv"
start=$(date +%s.%N)
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' /proc/"$pid"/status 2>/dev/null || true)
  [ -n "$rss" ] || break
  # The latest pool line, and how many have come: one a game minute.
  minutes=$(grep -c '\[Pool\]' "$out.log" || true)
  pool=$({ grep '\[Pool\]' "$out.log" || true; } | tail -1 |
    sed -E 's/.*\[Pool\] ([0-9]+) in use, ([0-9]+) free, ([0-9]+) made on demand, ([0-9]+) live objects.*/\1,\2,\3,\4/')
  [ -n "$pool" ] || pool=",,,"
  now=$(date +%s.%N)
  printf '%.1f,%s,%s,%s\n' "$(echo "$now - $start" | bc)" "$minutes" "$rss" "$pool" >>"$out.csv"
  sleep 1
done
status=0
wait "$pid" || status=$?
wall=$(printf '%.0f' "$(echo "$(date +%s.%N) - $start" | bc)")
minutes=$(grep -c '\[Pool\]' "$out.log" || true)
# Frames take about the same wall time all along, so wall time maps onto game time linearly.
scale=$(echo "scale=6; $minutes / $wall" | bc)
if command -v gnuplot >/dev/null; then
  gnuplot <<PLOT
set datafile separator ','
set terminal pngcairo size 800,400 font 'DejaVu Sans,10'
set output '$out.png'
set title 'Soak: resident memory and live objects over an hour of game time (ASan build)'
set xlabel 'game minutes'
set ylabel 'resident memory (MB)'
set y2label 'live objects'
set y2tics
set ytics nomirror
set key bottom right
plot '$out.csv' skip 1 using (\$1*$scale):(\$3/1024) with lines lw 2 title 'VmRSS', \
     '' skip 1 using (\$1*$scale):7 axes x1y2 with lines lw 1 title 'live objects'
PLOT
fi
# "Start" is the first sample after the first game minute: the scene, pools and zone are built by then.
awk -F, 'NR > 1 && $2 >= 1 && !first {first = $3; firstPool = $4 "," $5 "," $6 "," $7}
  NR > 1 && $3 > peak {peak = $3} NR > 1 {last = $3; pool = $4 "," $5 "," $6 "," $7}
  END {printf "soak: RSS after the first game minute %.0f MB, peak %.0f MB, end %.0f MB\n", first / 1024, peak / 1024, last / 1024
       printf "soak: pool (in use, free, made on demand, live objects) after the first minute %s, at the end %s\n", firstPool, pool}' "$out.csv"
echo "soak: $minutes game minutes in ${wall} s wall, exit status $status; $(grep -c '^error' "$out.log" || true) error line(s)"
grep '^orvane:' "$out.log" || true
exit "$status"
