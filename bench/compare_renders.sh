#!/usr/bin/env bash
# Renders the example cards and generated test cards with two builds of vemo-cli and counts the
# pixels the pictures differ by (png_diff): what a change of the drawing code does to pictures.
#   bench/compare_renders.sh BEFORE_VEMO_CLI [BUILD_DIR]
# BUILD_DIR (default build) holds the vemo-cli under test, make_card and png_diff.
set -euo pipefail
before=$1
build=${2:-build}
after=$build/src/app/vemo-cli
make_card=$build/bench/make_card
png_diff=$build/bench/png_diff
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cp "$here/examples/torchon.vemo" "$dir/torchon.vemo"
"$after" import-vem "$here/examples/torchon-1x.vem" "$dir/torchon-1x.vemo" >/dev/null
"$make_card" generated "$dir/small.vemo" 2 30 60
"$make_card" generated "$dir/large-a3.vemo" 4 500 50 a3

# card | options
cases=(
  "torchon|--dpi 300"
  "torchon|--canvas --patterns --dpi 300"
  "torchon|--screen --dpi 300"
  "torchon|--item --dpi 600"
  "torchon-1x|--dpi 300"
  "small|--dpi 300"
  "small|--screen --dpi 96 --zoom 400"
  "small|--screen --dpi 96 --zoom 25"
  "large-a3|--dpi 300"
  "large-a3|--screen --dpi 96"
)
for c in "${cases[@]}"; do
  card=${c%%|*}
  read -r -a opts <<<"${c#*|}"
  "$before" render "$dir/$card.vemo" "$dir/before.png" "${opts[@]}" >/dev/null
  "$after" render "$dir/$card.vemo" "$dir/after.png" "${opts[@]}" >/dev/null
  printf '%-11s %-40s %s\n' "$card" "${c#*|}" "$("$png_diff" "$dir/before.png" "$dir/after.png")"
done
