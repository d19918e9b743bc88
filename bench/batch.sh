#!/usr/bin/env bash
# The batch generator's speed: --count COUNT (default 1000) characters with
# one worker and with the default (one per core), the files written to a
# folder under the build tree and synced at the end of each run; medians of
# RUNS runs (default 5) of wall and CPU time (the run with its workers) per
# character.
# usage: bench/batch.sh [path/to/zelvars-batch] [folder for the files]
set -euo pipefail
exe=${1:-build/bin/zelvars-batch}
out=${2:-$(dirname "$exe")/../bench-files/batch}
count=${COUNT:-1000}
runs=${RUNS:-5}
mkdir -p "$out"
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

echo "zelvars-batch --count $count, median of $runs runs, per character:"
printf '  %-10s %10s %10s\n' "workers" "wall us" "cpu us"
for jobs in 1 "$(nproc)"; do
    : > "$out/times"
    for _ in $(seq "$runs"); do
        rm -rf "$out/run"
        TIMEFORMAT='%R %U %S'
        { time "$exe" --count "$count" --seed 1 --date 1/1/27 --jobs "$jobs" --out "$out/run" > /dev/null ; } \
            2>> "$out/times"
    done
    wall=$(awk '{ print $1 }' "$out/times" | median)
    cpu=$(awk '{ print $2 + $3 }' "$out/times" | median)
    awk -v j="$jobs" -v w="$wall" -v c="$cpu" -v n="$count" \
        'BEGIN { printf "  %-10s %10.1f %10.1f\n", j, w * 1e6 / n, c * 1e6 / n }'
done
rm -rf "$out/run" "$out/times"
