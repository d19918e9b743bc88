#!/usr/bin/env bash
# Start-up time: from process start to the main window's first paint, on the
# offscreen platform; prints the median of RUNS starts (default 21).
# usage: bench/startup.sh [path/to/zelvars]
set -euo pipefail
exe=${1:-build/bin/zelvars}
runs=${RUNS:-21}
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    ZELVARS_EXIT_AFTER_FIRST_PAINT=1 QT_QPA_PLATFORM=offscreen "$exe" > /dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
printf 'start to first paint: median %d.%03d ms over %d starts (min %d.%03d ms)\n' \
    $((median / 1000)) $((median % 1000)) "$runs" $((sorted[0] / 1000)) $((sorted[0] % 1000))
