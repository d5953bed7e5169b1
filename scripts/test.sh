#!/usr/bin/env bash
# Checks the formatting against .clang-format, then builds and runs the whole test suite twice: a normal build (g++), then a build under
# AddressSanitizer + UndefinedBehaviorSanitizer (clang, which also builds the fuzz targets); last, the threaded test programs under
# ThreadSanitizer (clang). Fails on the first failing test or sanitizer report.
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

# The programs whose tests run calls, connections and ORBs from many threads.
threaded_tests=(
  invocation_fault_test invocation_interop_test invocation_arguments_test invocation_memory_test
  invocation_connection_test invocation_stale_connection_test
  object_reference_test object_remote_query_test
  orb_strings_test orb_sequences_test orb_cdr_test orb_exceptions_test
  services_shared_proxy_threads_test
)
echo "== build (clang, ThreadSanitizer, threaded tests)"
CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEDOR_TSAN=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target "${threaded_tests[@]}"
echo "== tests (TSan)"
# The omniORB peers run instrumented too; their suppressions cover omniORB's generated stubs only.
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/peer/omniorb.tsan.supp" \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" --timeout 600 -L "^($(IFS='|'; echo "${threaded_tests[*]}"))\$"
print_skip_reasons build-tsan
echo "== all tests passed"
