#!/usr/bin/env bash
# Installs what is needed, builds the game in release, starts the local game
# server (unless one already answers) and opens the game window.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

bin=build/release
server_pid=""
if [ -x "$bin/server/game-server" ]; then
  port="${GAME_SERVER_PORT:-8891}"
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    "$bin/server/game-server" --port "$port" --tables "$bin/assets/Tabs" &
    server_pid=$!
    trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done
  fi
fi

GAME_ASSETS="${GAME_ASSETS:-$PWD/$bin/assets}" "$bin/app/game" "$@"
