#!/usr/bin/env bash
# The browser build: installs what it needs (Debian's emscripten, SDL2's source, chromium for the
# test, puppeteer-core from npm), builds the game for WebAssembly + WebGL2 into build-web/app, and
# serves it.
#
# Usage: scripts/web.sh [--host ADDRESS] [--port N]   build, then serve (Ctrl+C stops)
#        scripts/web.sh --build                       build only
#        scripts/web.sh --test                        build, then run the browser test (it starts a
#                                                     throwaway PostgreSQL, server and verifier)
# The desktop build (build/, or SKY_DESKTOP_BUILD) is made first when missing: its
# `skyfold --export-web` makes the art, glyph atlas and music the browser build packs (and fails
# when the font lacks a character of the content). SKY_JOBS caps the parallel jobs (default: one
# per core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
desktop="${SKY_DESKTOP_BUILD:-$here/build}"
web="${SKY_WEB_BUILD:-$here/build-web}"
mode=serve
serve_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) mode=build ;;
    --test) mode=test ;;
    --host | --port)
      [ $# -ge 2 ] || { echo "web: $1 needs a value" >&2; exit 2; }
      serve_args+=("$1" "$2")
      shift
      ;;
    *) echo "web: unknown argument $1 (see the top of scripts/web.sh)" >&2; exit 2 ;;
  esac
  shift
done

jobs="${SKY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
apt_updated=0
apt_update() {
  if [ "$apt_updated" = 0 ]; then
    "${sudo_cmd[@]}" apt-get update
    apt_updated=1
  fi
}

# Debian packages: emscripten (its system libraries come prebuilt), dpkg-dev (unpacks SDL2's
# source), vorbis-tools (the music packed as Ogg Vorbis), librsvg2-bin (the page's icons),
# chromium (the browser test), npm when node came without it.
missing=()
for pkg in emscripten dpkg-dev vorbis-tools librsvg2-bin chromium; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
command -v npm > /dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  apt_update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# SDL2 for the web from Debian's own SDL2 source (emscripten's -sUSE_SDL=2 would download it).
# apt-get source needs a deb-src entry: one for Debian's main archive is added when none exists.
sdl_dir="$web/sdl2-source"
if ! ls -d "$sdl_dir"/libsdl2-*/ > /dev/null 2>&1; then
  if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "web: adding Debian's source archive to apt (for SDL2's source)"
    . /etc/os-release
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "${VERSION_CODENAME:-bookworm}" |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/skyfold-source.sources > /dev/null
    apt_updated=0
  fi
  apt_update
  mkdir -p "$sdl_dir"
  (cd "$sdl_dir" && apt-get source -q libsdl2)
fi
sdl_source="$(ls -d "$sdl_dir"/libsdl2-*/ | head -1)"

# The desktop game, for the pre-made assets; for the test also the game-services server and its
# verifier, which the page signs in to and sends its run to.
targets=(skyfold)
if [ "$mode" = test ]; then targets+=(skyfold-server skyfold-verifier); fi
if [ ! -x "$desktop/app/skyfold" ]; then
  SKY_TARGET=skyfold "$here/scripts/setup.sh" "$desktop"
fi
cmake --build "$desktop" -j "$jobs" --target "${targets[@]}"
assets="$web/assets"
"$desktop/app/skyfold" --content-dir "$here/content" --export-web "$assets"
# The music as Ogg Vorbis (a fifteenth of the WAV files' size), what the page decodes.
find "$assets/music" -name '*.wav' -print0 | xargs -0 -r -P "$jobs" -n 1 oggenc -Q -q 3
find "$assets/music" -name '*.wav' -delete
# The pictures packed tighter than the desktop's quick writer does (the same pixels).
node "$here/web/repack_png.mjs" "$assets/art" "$assets/font"

# emscripten's tools run on Debian's node modules.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$web"
emcmake cmake -S "$here" -B "$web" -DCMAKE_BUILD_TYPE=Release \
  -DSKY_SDL2_SOURCE="$sdl_source" -DSKY_WEB_ASSETS="$assets" > "$web/configure.log" ||
  { cat "$web/configure.log"; exit 1; }
cmake --build "$web" -j "$jobs" --target skyfold_page
echo "web: built $web/app (index.html, skyfold.js, .wasm, .data, sw.js, compressed copies) in ${SECONDS} s"

npm_install() {
  if [ ! -d "$here/web/node_modules/puppeteer-core" ]; then
    (cd "$here/web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

case "$mode" in
  build) ;;
  serve) exec node "$here/web/serve.mjs" --dir "$web/app" "${serve_args[@]}" ;;
  test)
    npm_install
    SKY_WEB_DIR="$web/app" SKY_DESKTOP_GAME="$desktop/app/skyfold" SKY_SERVER_BUILD="$desktop/server" \
      node --test --test-reporter=spec "$here/web/browser.test.mjs"
    ;;
esac
