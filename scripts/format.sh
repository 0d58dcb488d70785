#!/usr/bin/env bash
# Formats the C++ sources with clang-format and the repository's .clang-format.
# Usage: scripts/format.sh           rewrite every file that is not formatted
#        scripts/format.sh --check   change nothing; list the files that are not formatted and
#                                    exit 1 when there are any (the test command runs this)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is missing (scripts/packages.txt)" >&2
  exit 2
fi
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(
  find app bench engine frontend game tests -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "$check" = 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc 2>/dev/null || echo 2)" clang-format -i
  echo "format: ${#files[@]} files"
  exit 0
fi
# One dry run over every file; its warnings name the files that would change (a failing
# clang-format fails the check).
report="$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 100 -P "$(nproc 2>/dev/null || echo 2)" clang-format --dry-run 2>&1)" || {
  echo "$report" >&2
  exit 2
}
mapfile -t unformatted < <(echo "$report" |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "format: not formatted (run scripts/format.sh):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files formatted"
