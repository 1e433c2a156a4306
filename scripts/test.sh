#!/usr/bin/env bash
# Installs what is missing, builds everything from nothing and runs the whole
# test suite: the check that includes run downward only, the Release build
# with all tests, its Debian package built and installed into a temporary
# root, all tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short bounded run of every fuzz target plus a replay of its saved
# corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

echo "== Includes run downward only (core, widgets, the tools, app)"
bash scripts/check_includes.sh

export QT_QPA_PLATFORM=offscreen
# Any sanitizer report fails the run.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The tests and benchmarks are switched on by name: build/ may have been
# configured by run.sh without them, and CMake's cache would keep that.
# Every ctest fails when it finds no test, so a stage can never pass empty.
echo "== Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTW_ENGINE_ONLY=OFF -DTW_TESTS=ON -DTW_BENCH=ON \
  -DTW_SANITIZE=OFF -DTW_FUZZ=OFF >/dev/null
cmake --build build -j2
ctest --test-dir build --output-on-failure --no-tests=error -j2

echo "== Debian package (built from the Release tree; lintian, hardening, desktop files; installed by dpkg into a temporary root)"
rm -f build/thriftwell_*.deb
(cd build && cpack -G DEB >/dev/null)
bash packaging/check_deb.sh build/thriftwell_*.deb

echo "== Engine and window tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTW_ENGINE_ONLY=OFF -DTW_SANITIZE=ON \
  -DTW_TESTS=ON -DTW_BENCH=OFF -DTW_FUZZ=OFF >/dev/null
cmake --build build-asan -j2
ctest --test-dir build-asan --output-on-failure --no-tests=error -j2

if command -v clang++ >/dev/null 2>&1; then
  echo "== Fuzz targets (bounded run and corpus replay)"
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DTW_ENGINE_ONLY=ON -DTW_FUZZ=ON -DTW_TESTS=OFF -DTW_BENCH=OFF -DTW_SANITIZE=OFF >/dev/null
  cmake --build build-fuzz -j2
  for target in build-fuzz/fuzz/*_fuzz; do
    name=$(basename "$target" _fuzz)
    corpus=fuzz/corpus/$name
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
    echo "-- $name: replay of the saved corpus"
    if [ -d "$corpus" ] && [ -n "$(ls -A "$corpus")" ]; then
      "$target" -runs=0 "$corpus"
    fi
    echo "-- $name: 30 s run"
    "$target" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 "$work" 2>&1 | tail -n 3
    rm -rf "$work"
  done
fi
echo "All test stages passed."
