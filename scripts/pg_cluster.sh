#!/usr/bin/env bash
# A PostgreSQL cluster of our own in one folder, reached only through a Unix socket inside that
# folder (no port to collide on). Used by the tests, the load benchmark and scripts/server.sh.
#
#   scripts/pg_cluster.sh start DIR [--fast]   creates the cluster when DIR has none, starts it,
#                                               prints the connection URL (database "skyfold")
#   scripts/pg_cluster.sh stop DIR [--remove]  stops it (and removes DIR)
#
# --fast switches fsync off: for throwaway clusters of tests only. As root, initdb and the server
# run as the user postgres (PostgreSQL refuses root), which then owns DIR.
set -euo pipefail

cmd="${1:-}"
dir="${2:-}"
opt="${3:-}"
if [ -z "$cmd" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR [--fast|--remove]" >&2
  exit 2
fi

bin=""
for d in /usr/lib/postgresql/*/bin; do
  [ -x "$d/initdb" ] && bin="$d"
done
if [ -z "$bin" ] && command -v initdb >/dev/null; then bin="$(dirname "$(command -v initdb)")"; fi
if [ -z "$bin" ]; then
  echo "pg_cluster: PostgreSQL's initdb is not installed (apt-get install postgresql)" >&2
  exit 3
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then as_owner=(runuser -u postgres --); fi

data="$dir/data"
sock="$dir/socket"

case "$cmd" in
  start)
    mkdir -p "$dir"
    dir="$(cd "$dir" && pwd)"
    data="$dir/data"
    sock="$dir/socket"
    if [ "$(id -u)" -eq 0 ]; then
      chown postgres: "$dir"
      if ! runuser -u postgres -- test -x "$dir"; then
        echo "pg_cluster: the user postgres cannot reach $dir (a folder above it is closed to" \
          "it); choose a folder under /tmp or /var/lib" >&2
        exit 1
      fi
    fi
    chmod 700 "$dir"
    if [ ! -f "$data/PG_VERSION" ]; then
      "${as_owner[@]}" "$bin/initdb" -D "$data" -U skyfold -A trust -E UTF8 --no-locale \
        --no-sync >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
      "${as_owner[@]}" mkdir -p "$sock"
    fi
    extra=""
    if [ "$opt" = "--fast" ]; then extra="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"; fi
    # Only the socket: listen_addresses is empty, so nothing on the machine's network.
    "${as_owner[@]}" "$bin/pg_ctl" -D "$data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses='' -c unix_socket_directories='$sock' -c max_connections=200 $extra" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    if ! "${as_owner[@]}" "$bin/psql" -h "$sock" -U skyfold -d postgres -tAc \
        "SELECT 1 FROM pg_database WHERE datname = 'skyfold'" | grep -q 1; then
      "${as_owner[@]}" "$bin/createdb" -h "$sock" -U skyfold skyfold
    fi
    echo "postgresql:///skyfold?host=$sock&user=skyfold"
    ;;
  stop)
    if [ -f "$data/postmaster.pid" ]; then
      "${as_owner[@]}" "$bin/pg_ctl" -D "$data" -w -t 60 -m fast stop >/dev/null || true
    fi
    if [ "$opt" = "--remove" ]; then rm -rf "$dir"; fi
    ;;
  *)
    echo "usage: $0 start|stop DIR [--fast|--remove]" >&2
    exit 2
    ;;
esac
