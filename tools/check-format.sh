#!/usr/bin/env bash
# Fails when a tracked C++ file drifts from the project's .clang-format; prints the files that do.
# Fix with: clang-format -i $(git ls-files '*.cpp' '*.h')
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
[ ${#files[@]} -eq 0 ] && exit 0
if ! out=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "These files are not formatted with .clang-format:"
  echo "$out" | grep -o '^[^:]*' | sort -u | sed 's/^/  /'
  echo "Run: clang-format -i \$(git ls-files '*.cpp' '*.h')"
  exit 1
fi
