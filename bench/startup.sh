#!/usr/bin/env bash
# Start-up time: from process start to the main window's first paint on the
# offscreen platform (not to exit), beside a bare Qt window of the same size
# started the same way, taking turns; prints the medians of RUNS starts
# (default 21) of wall and CPU time and the ratio. The program runs as a
# private copy (its folder and the resource folder beside it) in a temporary
# folder, so the build's own character store is never written.
# usage: bench/startup.sh [path/to/zelvars] [path/to/zelvars-bare-window]
set -euo pipefail
exe=${1:-build/bin/zelvars}
bare=${2:-$(dirname "$exe")/zelvars-bare-window}
runs=${RUNS:-21}
home=$(mktemp -d)  # the program's own store, away from the user's
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/install/bin"
cp "$exe" "$home/install/bin/zelvars"
cp -r "$(dirname "$exe")/../Resources" "$home/install/Resources"
exe="$home/install/bin/zelvars"

# One start: "wall_us cpu_us" at first paint.
first_paint() {
    local t0
    t0=$(date +%s%N)
    HOME="$home" XDG_DATA_HOME="$home" ZELVARS_FIRST_PAINT_T0=$t0 ZELVARS_EXIT_AFTER_FIRST_PAINT=1 \
        QT_QPA_PLATFORM=offscreen "$1" 2>&1 >/dev/null | awk '/^first-paint-us/ { print $2, $3 }'
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

: > "$home/program" ; : > "$home/bare"
for _ in $(seq "$runs"); do
    first_paint "$bare" >> "$home/bare"
    first_paint "$exe" >> "$home/program"
done
pw=$(cut -d' ' -f1 "$home/program" | median); pc=$(cut -d' ' -f2 "$home/program" | median)
bw=$(cut -d' ' -f1 "$home/bare" | median); bc=$(cut -d' ' -f2 "$home/bare" | median)
awk -v pw="$pw" -v pc="$pc" -v bw="$bw" -v bc="$bc" -v runs="$runs" 'BEGIN {
    printf "start to first paint, median of %d starts:\n", runs
    printf "  %-18s %9s %9s\n", "", "wall ms", "cpu ms"
    printf "  %-18s %9.1f %9.1f\n", "zelvars", pw / 1000, pc / 1000
    printf "  %-18s %9.1f %9.1f\n", "bare Qt window", bw / 1000, bc / 1000
    printf "  %-18s %8.2fx %8.2fx\n", "ratio", pw / bw, pc / bc
}'
