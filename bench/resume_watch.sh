# Sourced by the journal benchmarks: start the window on a state folder holding a journal and watch it take it up.
# watch_resume BIN HOME JOURNAL POLL_SECONDS: starts "$BIN/zandek" offscreen with HOME's config and state
# folders and waits until the journal is resumed (a new file in its place) or refused (set aside in
# sessions/), or the game ends. Sets start and end (seconds), peak (VmHWM in kB), result (resumed, refused or
# ended) and pid (the game, still running unless it ended; the caller stops it).
watch_resume() {
  local bin=$1 home=$2 journal=$3 poll=$4 inode hwm
  inode=$(stat -c %i "$journal")
  result=""
  peak=0
  start=$(date +%s.%N)
  XDG_CONFIG_HOME="$home/c" XDG_STATE_HOME="$home/s" QT_QPA_PLATFORM=offscreen "$bin/zandek" >/dev/null 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [[ -n "$hwm" ]] && ((hwm > peak)) && peak=$hwm
    if compgen -G "$home/s/zandek/sessions/*unreadable*" >/dev/null; then
      result=refused
    elif [[ -f "$journal" && $(stat -c %i "$journal") != "$inode" ]]; then
      result=resumed
    fi
    [[ -n "$result" ]] && break
    sleep "$poll"
  done
  end=$(date +%s.%N)
  hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  [[ -n "$hwm" ]] && ((hwm > peak)) && peak=$hwm
  result=${result:-ended}
}
