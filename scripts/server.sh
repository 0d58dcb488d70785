#!/usr/bin/env bash
# Runs the game-services server on this machine. Without DATABASE_URL it keeps a PostgreSQL
# cluster of its own in a data folder (created at the first start, reached only through a Unix
# socket inside it); with DATABASE_URL it uses that database. Migrations are applied at start.
#
# Usage: scripts/server.sh [--data DIR] [server options...]     (Ctrl+C stops both)
#   --data DIR   the cluster's folder (default ~/.local/share/skyfold-server; as root, where the
#                cluster runs as the user postgres, /var/lib/skyfold-server)
#   --verifiers N  skyfold-verifier processes started beside the server (default 1; 0: none)
#   --content DIR  the content the server and its verifiers check runs against (default: the
#                  repository's content/); the server then refuses scores sent straight to the
#                  total-score board, which counts verified runs only
# Every other option goes to skyfold-server (see build/server/skyfold-server --help), e.g.
#   scripts/server.sh --port 8080 --allow-origin http://127.0.0.1:8000
# The server listens on 127.0.0.1; put a TLS proxy in front of it before exposing it
# (docs/server.md).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SKY_BUILD:-$here/build}"
data="${XDG_DATA_HOME:-$HOME/.local/share}/skyfold-server"
if [ "$(id -u)" -eq 0 ]; then data=/var/lib/skyfold-server; fi
args=()
verifiers=1
content="$here/content"
while [ $# -gt 0 ]; do
  case "$1" in
    --data)
      [ $# -ge 2 ] || { echo "server: --data needs a folder" >&2; exit 2; }
      data="$2"
      shift
      ;;
    --verifiers)
      [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || { echo "server: --verifiers needs a number" >&2; exit 2; }
      verifiers="$2"
      shift
      ;;
    --content)
      [ $# -ge 2 ] || { echo "server: --content needs a folder" >&2; exit 2; }
      content="$2"
      shift
      ;;
    *) args+=("$1") ;;
  esac
  shift
done

if [ ! -x "$build/server/skyfold-server" ]; then
  SKY_TARGET=skyfold-server "$here/scripts/setup.sh" "$build"
fi
if [ "$verifiers" -gt 0 ] && [ ! -x "$build/server/skyfold-verifier" ]; then
  SKY_TARGET=skyfold-verifier "$here/scripts/setup.sh" "$build"
fi

started=0
if [ -z "${DATABASE_URL:-}" ]; then
  DATABASE_URL="$("$here/scripts/pg_cluster.sh" start "$data")"
  started=1
  echo "server: PostgreSQL in $data"
fi
stop_cluster() {
  if [ "$started" = 1 ]; then "$here/scripts/pg_cluster.sh" stop "$data"; fi
}
trap stop_cluster EXIT
trap 'exit 130' INT TERM
DATABASE_URL="$DATABASE_URL" "$build/server/skyfold-server" --content "$content" "${args[@]}" &
pid=$!
pids=("$pid")
stop_all() {
  kill -TERM "${pids[@]}" 2>/dev/null || true
  wait "${pids[@]}" 2>/dev/null || true
}
trap 'stop_all; exit 130' INT TERM
# The server applies the migrations first; a verifier that starts before them retries.
for ((i = 1; i <= verifiers; i++)); do
  DATABASE_URL="$DATABASE_URL" "$build/server/skyfold-verifier" --content-dir "$content" \
    --name "$(hostname)-$i" &
  pids+=("$!")
done
wait "$pid"
status=$?
stop_all
exit "$status"
