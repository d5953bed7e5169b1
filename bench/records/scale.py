#!/usr/bin/env python3
"""Runs bench_records for every record count and heap state, each run in processes of
its own, and prints per-record times (min/median/max over the runs) of ours and
omniORB's, their ratio (of medians), and minor page faults per iteration.

With --allocations LIBRARY (libbench_records_allocations.so) it runs each count and
state once with that counter preloaded and prints allocations and octets allocated per
record instead; the counting slows every allocation, so those runs time nothing.

usage: scale.py BENCH_RECORDS [--runs N] [--records 100,1000,...] [--states fresh,used]
                [--allocations LIBRARY] [--json OUT] [-- benchmark options]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys


def run_once(program, records, state, extra, counter=None):
    env = dict(os.environ, LD_PRELOAD=counter) if counter else None
    out = subprocess.run([program, f"--records={records}", f"--state={state}",
                          "--benchmark_format=json", *extra],
                         check=True, capture_output=True, text=True, env=env).stdout
    decoder = json.JSONDecoder()
    results, at = {}, 0
    while True:
        at = out.find("{", at)
        if at < 0:
            return results
        report, at = decoder.raw_decode(out, at)
        for b in report["benchmarks"]:
            if counter:
                results[b["name"]] = (b["allocs_per_record"], b["octets_per_record"])
            else:
                results[b["name"]] = (b["per_record"] * 1e9, b["minflt"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--records", default="100,1000,10000,100000")
    parser.add_argument("--states", default="fresh,used")
    parser.add_argument("--allocations")
    parser.add_argument("--json")
    args, extra = parser.parse_known_args()
    args.extra = [a for a in extra if a != "--"]

    if args.allocations:
        print_allocations(args)
        return
    figures = {}  # (state, records, name) -> [(ns per record, faults per iteration)]
    for state in args.states.split(","):
        for records in map(int, args.records.split(",")):
            for _ in range(args.runs):
                for name, value in run_once(args.program, records, state, args.extra).items():
                    figures.setdefault((state, records, name), []).append(value)
            print(f"done: {state} {records}", file=sys.stderr)

    if args.json:
        with open(args.json, "w") as f:
            json.dump([[*k, v] for k, v in figures.items()], f)

    def stats(key, i):
        values = sorted(v[i] for v in figures[key])
        return values[0], statistics.median(values), values[-1]

    print(f"{'state':6} {'kind/op':14} {'records':>7}  {'ours ns/rec min/med/max':>24}  "
          f"{'omniORB ns/rec min/med/max':>26}  {'ratio':>5}  {'minflt/it ours':>14} {'omniORB':>8}")
    for state, records, name in sorted(k for k in figures if k[2].startswith("ours_")):
        what = name[len("ours_"):]
        ours, theirs = (state, records, name), (state, records, "omniORB_" + what)
        o, t = stats(ours, 0), stats(theirs, 0)
        print(f"{state:6} {what:14} {records:>7}  {o[0]:7.1f} {o[1]:7.1f} {o[2]:7.1f}  "
              f"{t[0]:8.1f} {t[1]:8.1f} {t[2]:8.1f}  {o[1] / t[1]:5.2f}  "
              f"{stats(ours, 1)[1]:14.1f} {stats(theirs, 1)[1]:8.1f}")


def print_allocations(args):
    print(f"{'state':6} {'kind/op':14} {'records':>7}  {'allocs/rec ours':>15} {'omniORB':>8}  "
          f"{'octets/rec ours':>15} {'omniORB':>8}  {'octets ratio':>12}")
    for state in args.states.split(","):
        for records in map(int, args.records.split(",")):
            results = run_once(args.program, records, state, args.extra, args.allocations)
            for name in sorted(n for n in results if n.startswith("ours_")):
                what = name[len("ours_"):]
                (oa, oo), (ta, to) = results[name], results["omniORB_" + what]
                print(f"{state:6} {what:14} {records:>7}  {oa:15.2f} {ta:8.2f}  {oo:15.1f} {to:8.1f}  "
                      f"{oo / to:12.2f}")


if __name__ == "__main__":
    main()
