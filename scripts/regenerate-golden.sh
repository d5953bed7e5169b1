#!/usr/bin/env bash
# The checked-in golden copy of what idlc makes of tests/invocation/Echo.idl, so that a change to
# the compiler shows in review as a change to tests/idlc/golden/.
#   scripts/regenerate-golden.sh [IDLC]          rewrite the golden copy (IDLC: build/idlc/idlc)
#   scripts/regenerate-golden.sh --check IDLC    compare with it; fails on any difference
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [[ "${1:-}" == "--check" ]]; then
  check=true
  shift
fi
idlc=${1:-build/idlc/idlc}
golden=tests/idlc/golden
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$idlc" -o "$out" --export-macro EDOR_ECHO_Export --load-unit Echo_TypeCodes tests/invocation/Echo.idl
for file in EchoC.h EchoC.cpp Echo_TypeCodes.cpp; do
  if $check; then
    diff -u "$golden/$file.golden" "$out/$file" ||
      { echo "$file differs from its golden copy: run scripts/regenerate-golden.sh if the change is meant" >&2; exit 1; }
  else
    cp "$out/$file" "$golden/$file.golden"
  fi
done
