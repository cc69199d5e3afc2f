#!/usr/bin/env bash
# lcnet --sweep beside the AC analysis of a circuit simulator (ngspice, ac lin, its printed
# output written to a file), both run as whole processes from the netlist that lcnet --spice
# writes, on lossy ladders of 9 and 99 branches, 200 000 and 2 000 000 points, on two
# processors (taskset -c 0,1, for both programs) and on every processor. Writes a Markdown
# table to standard output and to OUT_FILE. Best of RUNS wall-clock runs (bash 5 for
# EPOCHREALTIME).
#   bench/sweep_vs_simulator.sh [BUILD_DIR] [OUT_FILE]
# Environment: RUNS (default 3), POINTS (default "200000 2000000"), BRANCHES (default "9 99").
set -euo pipefail
build=${1:-build}
out_file=${2:-sweep_vs_simulator.md}
runs=${RUNS:-3}
lcnet="$build/lcnet"
[ -x "$lcnet" ] || { echo "no $lcnet: build it first (make build-program)" >&2; exit 2; }
command -v ngspice >/dev/null || { echo "ngspice is not installed (scripts/deps.sh test)" >&2; exit 2; }
command -v taskset >/dev/null || { echo "taskset is not installed (util-linux)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Shunt lossy capacitors and series lossy parallel resonators, alternating, n branches (odd).
ladder() {
  local n=$1 i
  printf '%s 50 50 1e6\r\n' "$n"
  for ((i = 1; i <= n; i++)); do
    if [ $((i % 2)) -eq 1 ]; then
      printf 'SHUNT C\r\n %se-9 500\r\n' $((2 + i % 3))
    else
      printf 'SERIES I\r\n %s 120 300e-12 800\r\n' "$(awk "BEGIN { printf \"%.10g\", 8e-6 + ($i % 10) * 1e-7 }")"
    fi
  done
}

source "$(dirname "${BASH_SOURCE[0]}")/best_of.sh"
# Freeing the last run's blocks is no part of a run.
before_each_run() { rm -f "$dir/sweep.csv" "$dir/ngspice.txt"; }
sweep() { $pin "$lcnet" --sweep "$dir/ladder.lad" $range > "$dir/sweep.csv"; }
simulate() { $pin ngspice -b "$dir/ladder.cir" > "$dir/ngspice.txt" 2>&1; }

all=$(nproc)
{
  echo "| branches | points | processors | lcnet --sweep (s) | ngspice ac (s) | ratio |"
  echo "|---:|---:|---:|---:|---:|---:|"
} | tee "$out_file"
for branches in ${BRANCHES:-9 99}; do
  ladder "$branches" > "$dir/ladder.lad"
  for points in ${POINTS:-200000 2000000}; do
    range="--start 1k --stop 10M --points $points"
    "$lcnet" --spice "$dir/ladder.lad" $range > "$dir/ladder.cir"
    for cpus in 2 "$all"; do
      if [ "$cpus" = 2 ]; then pin="taskset -c 0,1"; else pin=""; fi
      lcnet_s=$(best_of "$runs" sweep)
      rows=$(($(wc -l < "$dir/sweep.csv") - 1))
      ngspice_s=$(best_of "$runs" simulate)
      [ "$rows" -eq "$points" ] || echo "lcnet wrote $rows rows, not $points" >&2
      awk "BEGIN { printf \"| %d | %d | %d | %.3f | %.3f | %.1f |\n\", $branches, $points, $cpus, $lcnet_s, $ngspice_s, $ngspice_s / $lcnet_s }" |
        tee -a "$out_file"
    done
  done
done
