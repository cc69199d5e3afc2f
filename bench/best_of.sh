# Sourced by the benchmark scripts (bash 5, for EPOCHREALTIME).
#   best_of RUNS COMMAND...   prints the best wall-clock seconds of RUNS runs of COMMAND.
# A function before_each_run, where the script defines one, runs untimed before each run.
best_of() {
  local runs=$1 best="" t0 t1 t r
  shift
  for ((r = 0; r < runs; r++)); do
    if declare -F before_each_run >/dev/null; then before_each_run; fi
    t0=$EPOCHREALTIME
    "$@"
    t1=$EPOCHREALTIME
    t=$(awk "BEGIN { print $t1 - $t0 }")
    best=$(awk "BEGIN { b = \"$best\"; print (b == \"\" || $t < b) ? $t : b }")
  done
  echo "$best"
}
