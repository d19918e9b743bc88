#!/usr/bin/env bash
# The batch generator's speed beside its floor. For --count COUNT (default
# 10000) characters with one worker and with one per core, the files written
# to a folder under the build tree and synced at the end of each run: medians
# of RUNS runs (default 5) of wall and CPU time (the whole process) a
# character. Beside each, the floor: the same files written again the way the
# run writes them, and nothing else (zelvars-floor). With FLAT=1 also the
# cost a character at 1,000, 10,000 and 100,000 characters and the largest
# memory the run held, to show both stay flat.
# usage: bench/batch.sh [path/to/zelvars-batch] [folder for the files]
set -euo pipefail
exe=${1:-build/bin/zelvars-batch}
out=${2:-$(dirname "$exe")/../bench-files/batch}
floor=$(dirname "$exe")/zelvars-floor
count=${COUNT:-10000}
runs=${RUNS:-5}
formats=${FORMATS:-vcr3}
mkdir -p "$out"
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# One run: "wall_s cpu_s max_rss_kb" into $out/times.
batch_run() {
    rm -rf "$out/run"
    /usr/bin/time -f '%e %U %S %M' -a -o "$out/times" \
        "$exe" --count "$1" --seed 1 --date 1/1/27 --jobs "$2" --format "$formats" --out "$out/run" > /dev/null
}

echo "zelvars-batch --count $count --format $formats, median of $runs runs, per character:"
printf '  %-8s %9s %9s   %9s %9s   %s\n' "workers" "wall us" "cpu us" "floor wall" "floor cpu" "ratio (wall, cpu)"
for jobs in 1 "$(nproc)"; do
    : > "$out/times"; : > "$out/floor"
    for _ in $(seq "$runs"); do
        batch_run "$count" "$jobs"
        rm -rf "$out/again"
        "$floor" "$out/run" "$out/again" "$jobs" >> "$out/floor"
    done
    wall=$(awk '{ print $1 }' "$out/times" | median)
    cpu=$(awk '{ print $2 + $3 }' "$out/times" | median)
    fwall=$(awk '{ print $1 }' "$out/floor" | median)
    fcpu=$(awk '{ print $2 }' "$out/floor" | median)
    awk -v j="$jobs" -v w="$wall" -v c="$cpu" -v n="$count" -v fw="$fwall" -v fc="$fcpu" 'BEGIN {
        w = w * 1e6 / n; c = c * 1e6 / n
        printf "  %-8s %9.1f %9.1f   %9.1f %9.1f   %.1fx, %.1fx\n", j, w, c, fw, fc, w / fw, c / fc }'
done

if [ "${FLAT:-0}" = 1 ]; then
    echo "flat: one worker per core, one run each"
    printf '  %-9s %9s %9s %12s\n' "count" "wall us" "cpu us" "max RSS MiB"
    for n in 1000 10000 100000; do
        : > "$out/times"
        batch_run "$n" "$(nproc)"
        awk -v n="$n" '{ printf "  %-9s %9.1f %9.1f %12.1f\n", n, $1 * 1e6 / n, ($2 + $3) * 1e6 / n, $4 / 1024 }' \
            "$out/times"
    done
fi
rm -rf "$out/run" "$out/again" "$out/times" "$out/floor"
