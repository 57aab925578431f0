#!/usr/bin/env bash
# Instructions (callgrind) per iteration of one benchmark, for two builds side by side: a figure
# that a loaded machine does not blur. Only what runs inside FUNCTION is counted (a callgrind
# --toggle-collect pattern; several are separated by '|'), divided by the iterations the benchmark ran plus EXTRA calls of
# FUNCTION made outside its loop (a first repaint, say). The benchmark is repeated 3 times, so
# that what is prepared once (stamps, caches) weighs little. Name functions exactly: a pattern
# matching a function and one it calls toggles collection off inside.
#   bench/count_instructions.sh BENCH FILTER FUNCTION EXTRA BEFORE_BUILD [AFTER_BUILD]
# e.g. bench/count_instructions.sh transformation_bench 'DragControlPointAndRepaint/20000' \
#        'QWidget::repaint()' 1 /work/raster_before build
set -euo pipefail
bench=$1 filter=$2 function=$3 extra=$4 before=$5 after=${6:-build}
toggles=()
IFS='|' read -ra patterns <<<"$function"
for p in "${patterns[@]}"; do toggles+=("--toggle-collect=$p"); done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for side in before after; do
  build=$before
  [ "$side" = after ] && build=$after
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$dir/$side.out" \
    "${toggles[@]}" "$build/bench/$bench" --benchmark_filter="$filter" \
    --benchmark_min_time=0.001 --benchmark_repetitions=3 --benchmark_format=json >"$dir/$side.json" 2>"$dir/$side.log"
  python3 - "$dir/$side.json" "$dir/$side.log" "$extra" "$side" <<'PY'
import json, re, sys
runs = [b for b in json.load(open(sys.argv[1]))['benchmarks'] if b['run_type'] == 'iteration']
iterations = sum(b['iterations'] + int(sys.argv[3]) for b in runs)
total = int(re.search(r'Collected : (\d+)', open(sys.argv[2]).read()).group(1))
print(f"{sys.argv[4]:7} {total / iterations / 1e6:10.1f} M instructions per call ({iterations} calls)")
PY
done
