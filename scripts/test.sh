#!/usr/bin/env bash
# Installs what is missing, then builds (warnings are errors) and runs the tests in three
# stages: plain; under AddressSanitizer and UndefinedBehaviorSanitizer, failing on any
# report; and the library build's tests, whose folders are read on worker threads, under
# ThreadSanitizer.
# Usage: scripts/test.sh [plain|asan|tsan]   (without a stage name: all three, in that order)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "Usage: $0 [plain|asan|tsan]" >&2
  exit 2
}
[ $# -le 1 ] || usage
stage=${1:-all}
case $stage in plain | asan | tsan | all) ;; *) usage ;; esac

bash scripts/install-deps.sh --tests
jobs=$(nproc)

plain() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZDV_WERROR=ON
  cmake --build build -j "$jobs"
  ctest --test-dir build --output-on-failure -j "$jobs"
}

asan() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZDV_SANITIZE=ON -DZDV_WERROR=ON
  cmake --build build-sanitize -j "$jobs"
  export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
}

tsan() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZDV_SANITIZE_THREADS=ON \
    -DZDV_WERROR=ON
  cmake --build build-tsan -j "$jobs" --target search_test library_folder_reads_test \
    library_window_test library_resource_limits_test library_build_probe test_file_system \
    Zembra_Dokvane_Viewer
  export TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/tests/tsan.supp"
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L library_build
}

if [ "$stage" = all ]; then
  plain
  asan
  tsan
else
  "$stage"
fi
