# Sourced: a private X display (Xvfb on a free display number) with openbox managing it.
# start_headless_display sets DISPLAY; stop_headless_display ends both servers it started.

headless_xvfb_pid=""
headless_openbox_pid=""

start_headless_display() {
  local number_file
  number_file=$(mktemp)
  # -displayfd picks a free display number and writes it, so parallel runs don't clash.
  # The waits below are generous: on a loaded machine the servers can take seconds to come up.
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$number_file" 2>/dev/null &
  headless_xvfb_pid=$!
  for _ in $(seq 300); do [ -s "$number_file" ] && break; sleep 0.1; done
  [ -s "$number_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(tr -d '\n' <"$number_file")"
  rm -f "$number_file"
  # On a machine busy with parallel tests openbox has been seen not to come up; it gets a
  # second start, and what it said is shown if that fails too.
  local log attempt
  log=$(mktemp)
  for attempt in 1 2; do
    openbox --sm-disable >"$log" 2>&1 &
    headless_openbox_pid=$!
    for _ in $(seq 300); do
      wmctrl -m >/dev/null 2>&1 && { rm -f "$log"; return 0; }
      kill -0 "$headless_openbox_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$headless_openbox_pid" 2>/dev/null
    wait "$headless_openbox_pid" 2>/dev/null
  done
  echo "openbox did not start; it said:" >&2
  cat "$log" >&2
  rm -f "$log"
  headless_openbox_pid=""
  return 1
}

stop_headless_display() {
  [ -n "$headless_openbox_pid" ] && kill "$headless_openbox_pid" 2>/dev/null
  [ -n "$headless_xvfb_pid" ] && kill "$headless_xvfb_pid" 2>/dev/null
  headless_openbox_pid=""
  headless_xvfb_pid=""
}
