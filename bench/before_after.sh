#!/usr/bin/env bash
# Runs the drawing benchmarks (render_bench, view_bench) of two builds in turn, ROUNDS times,
# and prints the median real time of each benchmark side by side: the same machine, load and
# run for both. Real time, not CPU time: a paint runs on two threads, and the benchmark's CPU
# time counts only its own. The before build is usually the base commit with this bench/ directory copied
# over it, so that both run the same benchmarks.
#   bench/before_after.sh BEFORE_BUILD_DIR [AFTER_BUILD_DIR] [ROUNDS]
# BENCHES names other benchmarks (default "render_bench view_bench"), BENCH_FILTER narrows them,
# e.g. BENCHES="pattern_edit_bench transformation_bench" BENCH_FILTER='DragStep|DragControl'.
set -euo pipefail
before=$1
after=${2:-build}
rounds=${3:-3}
benches=${BENCHES:-render_bench view_bench}
filter=${BENCH_FILTER:-.}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for round in $(seq "$rounds"); do
  for side in before after; do
    build=$before
    [ "$side" = after ] && build=$after
    for bench in $benches; do
      "$build/bench/$bench" --benchmark_filter="$filter" --benchmark_min_time=0.2 \
        --benchmark_format=json \
        >"$dir/$side.$bench.$round.json" 2>/dev/null
    done
  done
done
python3 - "$dir" <<'PY'
import glob, json, os, statistics, sys
d = sys.argv[1]
times = {}
for path in glob.glob(os.path.join(d, '*.json')):
    side = os.path.basename(path).split('.')[0]
    for b in json.load(open(path))['benchmarks']:
        ms = b['real_time'] * {'ms': 1, 'us': 1e-3, 'ns': 1e-6}[b.get('time_unit', 'ns')]
        times.setdefault(b['name'], {}).setdefault(side, []).append(ms)
print(f"{'benchmark (median real ms)':34} {'before':>9} {'after':>9} {'after/before':>13}")
for name, sides in times.items():
    b = statistics.median(sides['before']) if 'before' in sides else float('nan')
    a = statistics.median(sides['after']) if 'after' in sides else float('nan')
    print(f"{name:34} {b:9.2f} {a:9.2f} {a / b:13.2f}")
PY
