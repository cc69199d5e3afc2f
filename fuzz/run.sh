#!/usr/bin/env bash
# Runs every built fuzz target for a while on its seed corpus and fails on the first finding.
#   fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET] [JOBS_PER_TARGET]
# New inputs go to BUILD_DIR/corpus/<target> (the seeds under fuzz/corpus stay as they are);
# a finding is kept as BUILD_DIR/findings/<target>/crash-... and printed with its reproducer.
set -euo pipefail
build=$(cd "${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET] [JOBS_PER_TARGET]}" && pwd)
seconds=${2:-20}
jobs=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
targets=$(cat "$build/fuzz_targets.txt")
[ -n "$targets" ] || { echo "no fuzz target built in $build" >&2; exit 1; }

failed=0
for target in $targets; do
  work="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$work" "$findings"
  seeds="$here/corpus/$target"
  [ -d "$seeds" ] || seeds=""
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/")
  echo "== $target: ${seconds}s, $jobs job(s)"
  status=0
  if [ "$jobs" -gt 1 ]; then
    # Workers share the corpus; each writes its own log in the findings folder.
    (cd "$findings" && "$build/${target}_fuzz" "${options[@]}" -fork="$jobs" "$work" $seeds) || status=$?
  else
    "$build/${target}_fuzz" "${options[@]}" "$work" $seeds 2>"$build/$target.log" || status=$?
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|Done )' "$build/$target.log" || true
  fi
  # libFuzzer ends with a non-zero status on a crash, a failed property, a time-out, a leak
  # or running out of memory, after writing the input that caused it.
  if [ "$status" -ne 0 ]; then
    echo "FINDING in $target (exit $status):" >&2
    [ "$jobs" -gt 1 ] || tail -40 "$build/$target.log" >&2
    ls -t "$findings" | grep -E '^(crash|timeout|oom|leak)-' | head -3 | sed "s|^|reproduce: $build/${target}_fuzz $findings/|" >&2
    failed=1
  fi
done
exit $failed
