# Sourced by the scripts that drive the real game window: a display of their own, Xvfb with openbox.
# start_x_display NAME BUILD: checks the tools and the build, starts Xvfb on a display it picks itself
# (-displayfd) and openbox on it, exports DISPLAY, and stops both when the script exits. Exits 2 (with NAME
# in the message) when it cannot.
start_x_display() {
  local name=$1 build=$2 tool fifo display
  for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (scripts/deps.sh --ci)" >&2; exit 2; }
  done
  [[ -x "$build/zandek" && -x "$build/zandek-sim" ]] || { echo "$name: build $build first" >&2; exit 2; }
  # Xvfb picks a free display and tells its number once it takes clients.
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  x_server=$!
  read -r -t 30 display <"$fifo" || display=
  rm -f "$fifo"
  x_manager=
  trap stop_x_display EXIT
  [[ -n "$display" ]] || { echo "$name: Xvfb did not start" >&2; exit 2; }
  export DISPLAY=":$display"
  openbox --sm-disable >/dev/null 2>&1 &
  x_manager=$!
}
stop_x_display() {
  [[ -n "${x_manager:-}" ]] && kill "$x_manager" 2>/dev/null
  kill "$x_server" 2>/dev/null
  wait 2>/dev/null || true
}
