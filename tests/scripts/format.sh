#!/bin/sh
# Every C++ file of the tree against .clang-format: a file that differs is
# named with its first differing lines. Fix with clang-format-16 -i FILE.
set -eu
cd "$(dirname "$0")/../.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files '*.cpp' '*.h')
else
    files=$(find pixola platform game apps tests bench examples art web -name '*.cpp' -o -name '*.h')
fi
echo "$files" | xargs clang-format-16 --dry-run --Werror
