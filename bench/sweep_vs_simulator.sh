#!/usr/bin/env bash
# A 200 000-point sweep of a 9-branch lossy ladder by lcnet --sweep, beside the AC analysis of
# the same ladder and points by a circuit simulator (ngspice, ac lin, its printed output written
# to a file), both run from the netlist that lcnet --spice writes. Best of three wall-clock runs
# (bash 5 for EPOCHREALTIME).
#   bench/sweep_vs_simulator.sh [BUILD_DIR] [POINTS]
set -euo pipefail
build=${1:-build}
points=${2:-200000}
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
range="--start 1k --stop 10M --points $points"
"$lcnet" --spice "$dir/nine.lad" $range > "$dir/nine.cir"

best() {  # best wall-clock seconds of three runs of the command, each into a new output file
  local best="" t0 t1 t
  for _ in 1 2 3; do
    rm -f "$dir/sweep.csv" "$dir/ngspice.txt"  # freeing the last run's blocks is no part of a run
    t0=$EPOCHREALTIME
    "$@"
    t1=$EPOCHREALTIME
    t=$(awk "BEGIN { print $t1 - $t0 }")
    best=$(awk "BEGIN { b = \"$best\"; print (b == \"\" || $t < b) ? $t : b }")
  done
  echo "$best"
}
sweep() { "$lcnet" --sweep "$dir/nine.lad" $range > "$dir/sweep.csv"; }
simulate() { ngspice -b "$dir/nine.cir" > "$dir/ngspice.txt" 2>&1; }

lcnet_s=$(best sweep)
ngspice_s=$(best simulate)
rows=$(grep -c $'^[0-9][0-9]*\t' "$dir/ngspice.txt" || true)
echo "points:            $points (ngspice printed $rows rows)"
echo "lcnet --sweep:     $lcnet_s s on $(nproc) cores"
echo "ngspice ac lin:    $ngspice_s s"
awk "BEGIN { printf \"lcnet is %.1f times faster\n\", $ngspice_s / $lcnet_s }"
