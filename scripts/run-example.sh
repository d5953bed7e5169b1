#!/usr/bin/env bash
# The main job: builds what the example needs (not the tests or benchmarks), starts the demo
# alarm server on a free loopback port, runs the example client against it and stops the server.
# Each step prints a "== " label; the last line is the one-line result.
set -euo pipefail
cd "$(dirname "$0")/.."

# The targets the steps below run; a new step adds its program here.
targets=(edor_alarm_client edor_alarm_demo_server)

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
echo "== example: the example client against the demo alarm server"
./examples/run.sh build

echo "== result: OK, the example client queried, acknowledged and iterated the demo server's alarms"
