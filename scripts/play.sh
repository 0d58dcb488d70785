#!/usr/bin/env bash
# Sets everything up and starts the game in a window. Arguments go to the game (see --help).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SKY_TARGET=skyfold "$here/scripts/setup.sh" "$here/build"
exec "$here/build/app/skyfold" "$@"
