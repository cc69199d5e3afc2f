#!/usr/bin/env bash
# The cost of one Monte Carlo sample of a 9-branch lossy ladder at 201 points: lcnet --yield of
# many samples against a mask, beside a circuit simulator's Monte Carlo loop over the same
# ladder (ngspice in one batch run: alter of every element, then the AC analysis of the same
# points, for each sample), both from the netlist that lcnet --spice writes. Best of three
# wall-clock runs each (bash 5 for EPOCHREALTIME).
#   bench/yield_vs_spice.sh [BUILD_DIR] [LCNET_SAMPLES] [SPICE_SAMPLES]
set -euo pipefail
build=${1:-build}
samples=${2:-100000}
spice_samples=${3:-500}
lcnet="$build/lcnet"
[ -x "$lcnet" ] || { echo "no $lcnet: build it first (make build-program)" >&2; exit 2; }
command -v ngspice >/dev/null || { echo "ngspice is not installed (scripts/deps.sh test)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Shunt lossy capacitors and series lossy parallel resonators, alternating: 9 branches.
{
  printf '9 50 50 1e6\r\n'
  for i in 1 2 3 4 5 6 7 8 9; do
    if [ $((i % 2)) -eq 1 ]; then
      printf 'SHUNT C\r\n %se-9 500\r\n' $((2 + i % 3))
    else
      printf 'SERIES I\r\n %s 120 300e-12 800\r\n' "$(awk "BEGIN { printf \"%.10g\", 8e-6 + $i * 1e-7 }")"
    fi
  done
} > "$dir/nine.lad"
range="--start 1k --stop 10M --points 201"
printf 'A 1k 1M max 2.5\nA 2M 10M min 49.5\n' > "$dir/nine.mask"
tolerances="--l-tolerance 5 --c-tolerance 2 --q-tolerance 10"

# The netlist flattened (the subcircuit's elements at the top, its ground the node 0), then a
# control loop that alters every element by up to 5 % and runs the AC analysis of the points.
"$lcnet" --spice "$dir/nine.lad" $range > "$dir/nine.cir"
{
  echo "* Monte Carlo loop of the ladder"
  sed -n '/^\.subckt/,/^\.ends/p' "$dir/nine.cir" | grep -v '^\.' | grep -v '^\*' | sed 's/ gnd / 0 /; s/ gnd$/ 0/'
  echo "V1 src 0 ac 1"
  echo "Rin src in 50"
  echo "Rout out 0 50"
  echo ".control"
  echo "set noaskquit"
  echo "let run = 0"
  echo "dowhile run < $spice_samples"
  sed -n '/^\.subckt/,/^\.ends/p' "$dir/nine.cir" | grep -v '^[.*]' |
    awk '{ printf "alter %s = %s*(1 + 0.05*sunif(0))\n", $1, $4 }'
  echo "ac lin 201 1000 1e+07"
  echo "let worst = vecmax(vdb(out))"
  echo "destroy all"
  echo "let run = run + 1"
  echo "end"
  echo "quit"
  echo ".endc"
  echo ".end"
} > "$dir/loop.cir"

source "$(dirname "${BASH_SOURCE[0]}")/best_of.sh"
yield() { "$lcnet" --yield "$dir/nine.lad" --mask "$dir/nine.mask" $range $tolerances --samples "$samples" > "$dir/yield.txt"; }
simulate() { ngspice -b "$dir/loop.cir" > "$dir/ngspice.txt" 2>&1; }

lcnet_s=$(best_of 3 yield)
ngspice_s=$(best_of 3 simulate)
grep -qi 'error' "$dir/ngspice.txt" && { echo "ngspice reported an error:" >&2; grep -i error "$dir/ngspice.txt" >&2; exit 1; }
echo "ladder:            9 lossy branches, 201 points from 1 kHz to 10 MHz"
echo "lcnet --yield:     $samples samples in $lcnet_s s on $(nproc) cores: $(tail -1 "$dir/yield.txt")"
echo "ngspice loop:      $spice_samples samples (alter of all 27 elements, ac lin 201) in $ngspice_s s"
awk "BEGIN { l = $lcnet_s / $samples; n = $ngspice_s / $spice_samples;
             printf \"per sample:        lcnet %.3g us, ngspice %.3g us: lcnet %.0f times faster\n\", l * 1e6, n * 1e6, n / l }"
