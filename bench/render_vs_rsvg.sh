#!/usr/bin/env bash
# Times `vemo-cli render` of a generated A3 card of 100,000 pins to a 300-dpi PNG against
# rsvg-convert (librsvg2-bin) turning the program's own SVG of the same card into the same
# PNG. The two run in turn, RUNS times each after one warm-up; the medians and their ratio
# are printed (the target: vemo-cli under half of rsvg-convert's time).
#   bench/render_vs_rsvg.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
cli=$build/src/app/vemo-cli
make_card=$build/bench/make_card
for tool in "$cli" "$make_card"; do
  [ -x "$tool" ] || { echo "missing $tool: build the vemo-cli and make_card targets" >&2; exit 2; }
done
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (librsvg2-bin)" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$make_card" generated "$dir/card.vemo" 4 500 50 a3
"$cli" render "$dir/card.vemo" "$dir/card.svg"

vemo=("$cli" render "$dir/card.vemo" "$dir/vemo.png" --dpi 300)
rsvg=(rsvg-convert --dpi-x 300 --dpi-y 300 "$dir/card.svg" -o "$dir/rsvg.png")

# Wall-clock seconds of one run.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

seconds "${vemo[@]}" >/dev/null
seconds "${rsvg[@]}" >/dev/null
: >"$dir/vemo.times"
: >"$dir/rsvg.times"
for _ in $(seq "$runs"); do
  seconds "${vemo[@]}" >>"$dir/vemo.times"
  seconds "${rsvg[@]}" >>"$dir/rsvg.times"
done
v=$(median <"$dir/vemo.times")
r=$(median <"$dir/rsvg.times")
echo "card: $(stat -c %s "$dir/card.vemo") bytes, SVG $(stat -c %s "$dir/card.svg") bytes"
echo "picture: $(file -b "$dir/vemo.png" | cut -d, -f2) (vemo-cli), $(file -b "$dir/rsvg.png" | cut -d, -f2) (rsvg-convert)"
printf 'vemo-cli render  median %.2f s\nrsvg-convert     median %.2f s\nratio            %.3f\n' \
  "$v" "$r" "$(awk -v a="$v" -v b="$r" 'BEGIN { print a / b }')"
