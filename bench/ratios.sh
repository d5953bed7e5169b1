#!/usr/bin/env bash
# Runs a side-by-side benchmark program several times and prints, for every benchmark that both
# sides ran (ours_X beside omniORB_X), each run's ratio ours/omniORB and their min/median/max:
#   bench/ratios.sh <benchmark program> <runs> [Google Benchmark options...]
# The ratio is of real time per iteration (below 1: ours is faster), or, for a benchmark that
# counts items (calls from several threads, for one), of items per second (above 1: ours is faster).
# With --benchmark_repetitions, each run's median is compared.
# A run that fails (non-zero exit, or a benchmark that reports an error) is shown with its
# standard error, and a benchmark that only one side ran is listed; either ends the script with
# status 1.
set -euo pipefail
usage="usage: bench/ratios.sh <benchmark program> <runs> [options...]"
program=${1:?$usage}
runs=${2:?$usage}
shift 2

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for run in $(seq "$runs"); do
  if ! "$program" --benchmark_format=json "$@" >"$out/$run.json" 2>"$out/$run.err"; then
    echo "run $run of $program failed; its standard error:" >&2
    cat "$out/$run.err" >&2
    exit 1
  fi
done

python3 - "$out" "$runs" <<'PY'
import json, statistics, sys

folder, runs = sys.argv[1], int(sys.argv[2])
sides = ("ours", "omniORB")


def reports(text):
    # A run prints omniORB's report, then ours (each program writes its own), maybe with lines between.
    decoder, at = json.JSONDecoder(), 0
    while (at := text.find("{", at)) >= 0:
        report, at = decoder.raw_decode(text, at)
        yield report


values, rate, order, failed = {}, {}, [], []
for run in range(1, runs + 1):
    with open(f"{folder}/{run}.json") as f:
        text = f.read()
    for report in reports(text):
        for b in report["benchmarks"]:
            name = b.get("run_name", b["name"])
            if b.get("error_occurred"):
                failed.append(f"run {run}: {name}: {b.get('error_message', '')}")
                continue
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            side, _, what = name.partition("_")
            if side not in sides:
                continue
            if "items_per_second" in b:
                rate[what] = True
            value = b.get("items_per_second", b["real_time"])
            # Without repetitions a run gives one row per benchmark; with them, its median.
            if b.get("run_type") == "aggregate" or (run, side, what) not in values:
                values[run, side, what] = value
            if what not in order:
                order.append(what)

if failed:
    print("benchmarks that failed:\n  " + "\n  ".join(failed), file=sys.stderr)
print(f"{'benchmark':40} {'ratio of':10} {'ours/omniORB per run':32} {'min/median/max'}")
unpaired = []
for what in order:
    ratios = [values[run, "ours", what] / values[run, "omniORB", what] for run in range(1, runs + 1)
              if (run, "ours", what) in values and (run, "omniORB", what) in values]
    if not ratios:
        unpaired.append(what)
        continue
    per_run = " ".join(f"{r:.2f}" for r in ratios)
    print(f"{what:40} {'items/s' if rate.get(what) else 'real time':10} {per_run:32} "
          f"{min(ratios):.2f}/{statistics.median(ratios):.2f}/{max(ratios):.2f}")
for what in unpaired:
    present = [s for s in sides if any((run, s, what) in values for run in range(1, runs + 1))]
    print(f"{what:40} only {', '.join(present)} ran it")
sys.exit(1 if failed or unpaired else 0)
PY
