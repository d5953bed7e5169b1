#!/usr/bin/env bash
# Runs a side-by-side benchmark program several times and prints, for every benchmark that both
# sides ran (ours_X beside omniORB_X), each run's ratio ours/omniORB and their min-max:
#   bench/ratios.sh <benchmark program> <runs> [Google Benchmark options...]
# The ratio is of real time per iteration (below 1: ours is faster), or, for a benchmark that
# counts items (calls from several threads, for one), of items per second (above 1: ours is faster).
# With --benchmark_repetitions, each run's median is compared (its mean, stddev and cv are left out).
set -euo pipefail
usage="usage: bench/ratios.sh <benchmark program> <runs> [options...]"
program=${1:?$usage}
runs=${2:?$usage}
shift 2

for run in $(seq "$runs"); do
  "$program" --benchmark_format=csv "$@" 2>/dev/null | sed "s/^/$run,/"
done | awk -F, -v runs="$runs" '
  # run,"name",iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,...
  $2 ~ /^"(ours|omniORB)_/ && $2 !~ /_(mean|stddev|cv)"$/ {
    name = $2; gsub(/"/, "", name)
    side = name; sub(/_.*/, "", side)
    sub(/^(ours|omniORB)_/, "", name)
    value[$1, side, name] = $8 != "" ? $8 : $4
    rate[name] = $8 != ""
    if (!(name in seen)) { seen[name] = 1; order[++n] = name }
  }
  END {
    printf "%-40s %-16s %-32s %s\n", "benchmark", "ratio of", "ours/omniORB per run", "min-max"
    for (i = 1; i <= n; ++i) {
      name = order[i]; list = ""; min = ""; max = ""
      for (run = 1; run <= runs; ++run) {
        if (!((run, "ours", name) in value) || !((run, "omniORB", name) in value)) continue
        r = value[run, "ours", name] / value[run, "omniORB", name]
        list = list sprintf("%.2f ", r)
        if (min == "" || r < min) min = r
        if (max == "" || r > max) max = r
      }
      if (list != "")
        printf "%-40s %-16s %-32s %.2f-%.2f\n", name, rate[name] ? "items/s" : "real time", list, min, max
    }
  }'
