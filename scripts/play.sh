#!/usr/bin/env bash
# Installs what is needed, builds the game in release, starts the local game
# server (unless one already answers at the game's server address) and opens
# the game window against it. The server keeps its database in the user's
# data folder and ends with the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

bin=build/release
if [ -n "${GAME_SERVER_ADDRESS:-}" ]; then
  port="${GAME_SERVER_ADDRESS##*:}"
  port="${port%%/*}"
else
  port="${GAME_SERVER_PORT:-8891}"
  export GAME_SERVER_ADDRESS="http://127.0.0.1:$port"
fi

answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

server_pid=""
if ! answers; then
  if [ ! -x "$bin/server/game-server" ]; then
    echo "play: no game server answers on port $port and none was built" >&2
    exit 1
  fi
  "$bin/server/game-server" --port "$port" --tables "$bin/assets/Tabs" &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do answers && break; sleep 0.1; done
  if ! answers; then
    echo "play: the game server did not start on port $port" >&2
    exit 1
  fi
fi

GAME_ASSETS="${GAME_ASSETS:-$PWD/$bin/assets}" "$bin/app/game" "$@"
