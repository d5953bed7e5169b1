#!/usr/bin/env bash
# Runs the example program of a built tree: examples/run.sh <build dir>
set -euo pipefail
build_dir=${1:?usage: examples/run.sh <build dir>}
exec "$build_dir/examples/edor_alarm_records_example"
