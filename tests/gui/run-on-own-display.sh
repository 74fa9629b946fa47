#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, so that GUI test processes
# can run side by side: the keys and clicks one of them simulates reach only its
# own windows. The server picks a free display number itself, which leaves no
# race between processes starting together.
set -euo pipefail

work=$(mktemp -d)
server=""
cleanup() {
  if [[ -n $server ]]; then
    # A server still starting up can miss the request to end: insist.
    kill "$server" 2>/dev/null || true
    for ((tries = 0; tries < 200; ++tries)); do
      kill -0 "$server" 2>/dev/null || break
      sleep 0.01
    done
    kill -KILL "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# 24-bit colour: the OpenGL visual needs it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
# The server writes its display number once it accepts clients.
for ((tries = 0; tries < 1000; ++tries)); do
  [[ -s $work/display ]] || ! kill -0 "$server" 2>/dev/null && break
  sleep 0.01
done
if [[ ! -s $work/display ]]; then
  echo "no virtual X server came up:" >&2
  cat "$work/server.log" >&2
  exit 1
fi

status=0
DISPLAY=":$(<"$work/display")" "$@" || status=$?
exit "$status"
