#!/usr/bin/env bash
# Start-up time: from process start to the main window's first paint on the
# offscreen platform (not to exit), beside a bare Qt window of the same size
# started the same way, taking turns; prints the medians of RUNS starts
# (default 21) of wall and CPU time and the ratio, at two marks: the window's
# own first paint event, which comes before its children paint, and the first
# frame whole (every widget painted, the window flushed), which the user sees. The program runs as a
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

# One start: "paint_wall_us paint_cpu_us frame_wall_us frame_cpu_us".
first_paint() {
    local t0
    t0=$(date +%s%N)
    HOME="$home" XDG_DATA_HOME="$home" ZELVARS_FIRST_PAINT_T0=$t0 ZELVARS_EXIT_AFTER_FIRST_PAINT=1 \
        QT_QPA_PLATFORM=offscreen "$1" 2>&1 >/dev/null | awk '/^first-paint-us/ { p = $2 " " $3 } /^first-frame-us/ { f = $2 " " $3 } END { print p, f }'
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

: > "$home/program" ; : > "$home/bare"
for _ in $(seq "$runs"); do
    first_paint "$bare" >> "$home/bare"
    first_paint "$exe" >> "$home/program"
done
# One table row: the medians of fields $2 (wall) and $2+1 (CPU) and their ratio.
report() {
    local pw pc bw bc
    pw=$(cut -d' ' -f"$2" "$home/program" | median); pc=$(cut -d' ' -f"$(($2 + 1))" "$home/program" | median)
    bw=$(cut -d' ' -f"$2" "$home/bare" | median); bc=$(cut -d' ' -f"$(($2 + 1))" "$home/bare" | median)
    awk -v what="$1" -v pw="$pw" -v pc="$pc" -v bw="$bw" -v bc="$bc" 'BEGIN {
        printf "%s\n", what
        printf "  %-18s %9.1f %9.1f\n", "zelvars", pw / 1000, pc / 1000
        printf "  %-18s %9.1f %9.1f\n", "bare Qt window", bw / 1000, bc / 1000
        printf "  %-18s %8.2fx %8.2fx\n", "ratio", pw / bw, pc / bc
    }'
}
printf "start to first paint, median of %d starts:\n  %-18s %9s %9s\n" "$runs" "" "wall ms" "cpu ms"
report "the window's own first paint event" 1
report "the first frame whole (every widget painted, flushed)" 3
