#!/usr/bin/env bash
# The main job: builds what the example needs (not the tests or benchmarks) and runs it.
# Each step prints a "== " label; the last line is the one-line result.
set -euo pipefail
cd "$(dirname "$0")/.."

# The targets the steps below run; a new step adds its program here.
targets=(edor_alarm_records_example)

step="setup"
trap 'echo "== result: FAILED at step \"$step\""' ERR

echo "== setup"
./scripts/setup.sh

step="configure"
echo "== configure (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

step="build"
echo "== build: ${targets[*]}"
cmake --build build -j"$(nproc)" --target "${targets[@]}"

step="example"
echo "== example: alarm records through CDR and an Any"
./examples/run.sh build

echo "== result: OK, the example ran"
