#!/usr/bin/env bash
# Applies .clang-format to every C++ file of the tree, or with --check lists
# the files whose text differs from what clang-format makes of them and fails.
#   scripts/format.sh [--check]
# Hand-aligned tables stay as they are between "// clang-format off" and
# "// clang-format on".
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "$clang_format not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
check=0
if [[ "${1:-}" == "--check" ]]; then check=1; fi

# The files git knows of plus new ones not ignored, so a fresh file is checked
# before its first commit; without git, every C++ file outside build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)
else
  mapfile -t files < <(find src tests fuzz bench tools -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
fi
existing=()
for file in "${files[@]}"; do [[ -f $file ]] && existing+=("$file"); done
[[ ${#existing[@]} -eq 0 ]] && exit 0

if [[ $check -eq 0 ]]; then
  printf '%s\0' "${existing[@]}" | xargs -0 -n 50 "$clang_format" -i
  exit 0
fi

drift=$(mktemp)
trap 'rm -f "$drift"' EXIT
# --dry-run names each spot that would change as "FILE:LINE:COL: error: ...".
printf '%s\0' "${existing[@]}" |
  xargs -0 -n 50 -P "$(nproc)" "$clang_format" --dry-run --Werror 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u >"$drift" || true
if [[ -s $drift ]]; then
  echo "Not formatted as .clang-format says (run 'make format'):" >&2
  sort "$drift" | sed 's/^/  /' >&2
  exit 1
fi
echo "format: ${#existing[@]} files as .clang-format says"
