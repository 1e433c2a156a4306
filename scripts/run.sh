#!/usr/bin/env bash
# Installs what is missing, builds Thriftwell in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTW_TESTS=OFF -DTW_BENCH=OFF >/dev/null
cmake --build build -j2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Thriftwell is built (build/thriftwell) but there is no display to show it on." >&2
  echo "Start it from a desktop session, or set DISPLAY to a running X server." >&2
  exit 1
fi
exec ./build/thriftwell
