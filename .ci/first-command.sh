#!/usr/bin/env bash
# Runs the README's first command, word for word, on the display that
# xvfb-run gives: it passes only when the main window "Kelvora 2" appears and
# the program then ends cleanly through File > Exit (Alt+X).
set -euo pipefail
command="$1"
# The command builds the program first, which may take a while on a fresh
# machine; the window has this long to appear once the command started.
window_wait_seconds=1800
exit_wait_seconds=30

bash -c "$command" &
pid=$!

window=""
for ((waited = 0; waited < window_wait_seconds; waited++)); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    echo "first command: ended with status $status before the main window appeared" >&2
    exit 1
  fi
  window=$(xdotool search --onlyvisible --name '^Kelvora 2$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 1
done
if [ -z "$window" ]; then
  echo "first command: no main window \"Kelvora 2\" after ${window_wait_seconds} s" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
echo "first command: the main window \"Kelvora 2\" appeared (X window $window)"

# Without a window manager, keys reach the window only after a click into it;
# focus is given to it as a window manager would.
sleep 1
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+x
for ((waited = 0; waited < exit_wait_seconds; waited++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "first command: the program did not end after File > Exit" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
wait "$pid" && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  echo "first command: the program ended with status $status" >&2
  exit 1
fi
echo "first command: the program ended through File > Exit"
