#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
# Every C++ file must be formatted (scripts/format.sh formats them).
"$here/scripts/format.sh" --check
jobs="$(nproc 2>/dev/null || echo 2)"
cd "$here/build"
ctest --output-on-failure -j "$jobs"
# Every content file must validate.
"$here/build/app/skyfold" --validate
# The browser build in headless Chromium (skipped, saying so, only when Chromium cannot start).
"$here/scripts/web.sh" --test
