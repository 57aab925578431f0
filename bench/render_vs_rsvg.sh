#!/usr/bin/env bash
# Times `vemo-cli render` of a generated A3 card of 100,000 pins to a 300-dpi PNG against
# rsvg-convert (librsvg2-bin) turning a compact SVG of the same drawing into a PNG of the same
# size: one polyline per thread, one circle per distinct pin position (make_card svg). With a
# second build, its vemo-cli runs too, so that before and after are timed in the same run.
# Each round runs every program once, in turn, after one warm-up round; each vemo-cli's time is
# divided by rsvg-convert's of the same round, and the medians are printed (the target: under
# half of rsvg-convert's time).
#   bench/render_vs_rsvg.sh [BUILD_DIR] [RUNS] [BEFORE_BUILD_DIR]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
before=${3:-}
cli=$build/src/app/vemo-cli
make_card=$build/bench/make_card
for tool in "$cli" "$make_card" ${before:+"$before/src/app/vemo-cli"}; do
  [ -x "$tool" ] || { echo "missing $tool: build the vemo-cli and make_card targets" >&2; exit 2; }
done
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (librsvg2-bin)" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$make_card" generated "$dir/card.vemo" 4 500 50 a3
"$make_card" svg "$dir/card.vemo" "$dir/card.svg"

names=(after)
clis=("$cli")
if [ -n "$before" ]; then
  names=(before after)
  clis=("$before/src/app/vemo-cli" "$cli")
fi
rsvg=(rsvg-convert --dpi-x 300 --dpi-y 300 "$dir/card.svg" -o "$dir/rsvg.png")

# CPU seconds (user + system) of one run, the ratio's measure: the machine may be shared. The
# wall-clock seconds go to $dir/NAME.wall (a render paints on two threads where it can).
seconds() {
  /usr/bin/time -f '%U %S %e' -o "$dir/time" "$@" >/dev/null 2>&1
  awk '{ print $1 + $2 }' "$dir/time"
}
wall() { awk '{ print $3 }' "$dir/time"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for round in $(seq 0 "$runs"); do
  r=$(seconds "${rsvg[@]}")
  [ "$round" -gt 0 ] && echo "$r" >>"$dir/rsvg.times" && wall >>"$dir/rsvg.wall"
  for i in "${!clis[@]}"; do
    v=$(seconds "${clis[$i]}" render "$dir/card.vemo" "$dir/${names[$i]}.png" --dpi 300)
    if [ "$round" -gt 0 ]; then
      echo "$v" >>"$dir/${names[$i]}.times"
      wall >>"$dir/${names[$i]}.wall"
      awk -v a="$v" -v b="$r" 'BEGIN { print a / b }' >>"$dir/${names[$i]}.ratios"
    fi
  done
done
echo "card: $(stat -c %s "$dir/card.vemo") bytes, compact SVG $(stat -c %s "$dir/card.svg") bytes"
echo "picture: $(file -b "$dir/after.png" | cut -d, -f2) (vemo-cli), $(file -b "$dir/rsvg.png" | cut -d, -f2) (rsvg-convert)"
printf '%-26s %8s %8s %8s %s\n' "" "CPU s" "ratio" "wall s" "PNG bytes"
printf '%-26s %8.2f %8s %8.2f %s\n' "rsvg-convert" "$(median <"$dir/rsvg.times")" "1" \
  "$(median <"$dir/rsvg.wall")" "$(stat -c %s "$dir/rsvg.png")"
for n in "${names[@]}"; do
  printf '%-26s %8.2f %8.3f %8.2f %s\n' "vemo-cli render ($n)" "$(median <"$dir/$n.times")" \
    "$(median <"$dir/$n.ratios")" "$(median <"$dir/$n.wall")" "$(stat -c %s "$dir/$n.png")"
done
