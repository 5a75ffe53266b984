#!/usr/bin/env bash
# A short scripted run of the game in a real window under Xvfb, against the
# reference server on a free loopback port, as a new player: the first fight,
# its end and the lobby. Captures of each are saved and must not be blank.
#
#   window_run.sh GAME SERVER TABLES ASSETS CAPTURE_CHECK SCRIPT OUT_DIR
set -euo pipefail

game="$1" server="$2" tables="$3" assets="$4" check="$5" script="$6" out="$7"

work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$server" --port 0 --db "$work/game.db" --tables "$tables" >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/.*listening on [^:]*:\([0-9]*\).*/\1/p' "$work/server.log" | head -1)"
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "window run: the game server did not start" >&2
  cat "$work/server.log" >&2
  exit 1
fi

mkdir -p "$out"
rm -f "$out"/window-*.png
sed "s|@OUT@|$out|g" "$script" >"$work/script.txt"

# A fresh data folder: a new device, so a new player.
XDG_DATA_HOME="$work/data" GAME_SERVER_ADDRESS="http://127.0.0.1:$port" GAME_ASSETS="$assets" \
  GAME_BATTLE_DEVKEYS=true SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --script "$work/script.txt"

"$check" "$out"/window-*.png
