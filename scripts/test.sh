#!/usr/bin/env bash
# Checks the formatting against .clang-format, then builds and runs the whole test suite twice: a normal build (g++), then a build under
# AddressSanitizer + UndefinedBehaviorSanitizer (clang, which also builds the fuzz targets).
# Fails on the first failing test or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

jobs=$(nproc)

# ctest shows a skipped case as "Skipped" only; its reason (the GTEST_SKIP() message) is in the log.
print_skip_reasons() {
  awk '/^[0-9]+\/[0-9]+ Testing: / { sub(/^[0-9]+\/[0-9]+ Testing: /, ""); name = $0 }
       /: Skipped$/ { getline reason; print "skipped: " name ": " reason }' "$1/Testing/Temporary/LastTest.log"
}

echo "== format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== build (g++)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEDOR_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
echo "== tests (g++)"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300
print_skip_reasons build

echo "== build (clang, ASan + UBSan, fuzz targets)"
CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DEDOR_SANITIZE=ON -DEDOR_FUZZ=ON >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests (ASan + UBSan)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600
print_skip_reasons build-asan
echo "== all tests passed"
