#!/usr/bin/env bash
# Runs the example client of a built tree against the demo alarm server: examples/run.sh <build dir>
# Starts the server on a free loopback port, reaches FaultManager by corbaloc and AlarmOperation
# by the IOR file the server wrote, and stops the server however the script ends.
set -euo pipefail
build_dir=${1:?usage: examples/run.sh <build dir>}
server="$build_dir/examples/edor_alarm_demo_server"
client="$build_dir/examples/edor_alarm_client"

work_dir=$(mktemp -d)
server_pid=""
stop_server() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    echo "== demo server: stopped"
  fi
  rm -rf "$work_dir"
}
trap stop_server EXIT

"$server" --ior-dir "$work_dir" >"$work_dir/server.out" 2>&1 &
server_pid=$!
# The server prints "ready" once it serves; give it ten seconds.
for _ in $(seq 100); do
  grep -qx ready "$work_dir/server.out" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -qx ready "$work_dir/server.out"; then
  echo "== demo server: did not start:" >&2
  cat "$work_dir/server.out" >&2
  exit 1
fi
endpoint=$(sed -n 's/^endpoint //p' "$work_dir/server.out")
echo "== demo server: serving on $endpoint"

echo "== example client: FaultManager by corbaloc, AlarmOperation by IOR file"
"$client" "corbaloc:iiop:1.2@$endpoint/FaultManager" "$work_dir/AlarmOperation.ior"
