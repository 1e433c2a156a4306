#!/usr/bin/env bash
# Fails on an include that runs the wrong way between the source folders.
# The tiers, from the ground up: core (no Qt), widgets, the tools (calc,
# funds, networth; none includes another), app. A file may include its own
# folder and any folder below it. The help viewer is a program of its own
# beside the tools.
set -euo pipefail
cd "$(dirname "$0")/../src"

allowed() { # folder -> the folders it may include
  case "$1" in
    core) echo "core" ;;
    widgets) echo "core widgets" ;;
    calc | funds | networth | helpviewer) echo "core widgets $1" ;;
    app) echo "core widgets calc funds networth app" ;;
    *) echo "" ;;
  esac
}

bad=0
for file in $(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort); do
  folder=${file%%/*}
  ok=$(allowed "$folder")
  if [ -z "$ok" ]; then
    echo "$file: a folder of no known tier ($folder)"
    bad=1
    continue
  fi
  while IFS= read -r line; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"${line#*:}")
    dir=${target%%/*}
    [ "$dir" = "$target" ] && continue # a file beside this one
    if ! grep -qw -- "$dir" <<<"$ok"; then
      echo "src/$file:${line%%:*}: includes $target, a tier it may not use"
      bad=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  if [ "$folder" = core ] && grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" >/dev/null; then
    echo "src/$file: the core includes Qt"
    bad=1
  fi
done
if [ "$bad" -ne 0 ]; then
  echo "Includes must run downward only: app, then the tools, then widgets, then core."
  exit 1
fi
echo "Includes run downward only."
