# Sourced by the end-to-end scripts: a work folder, the processes they start (each ended by pid
# when the script ends), failures counted, and waiting for a program to end.
# Needs $here (the script's folder) and $name (its name, for messages).
run="$here/../../wine/run"
work=$(mktemp -d "${TMPDIR:-/tmp}/quill-e2e.XXXXXX")
pids=() failures=0

cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$name: FAILED: $*" >&2
  failures=$((failures + 1))
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

start() {  # program and arguments; sets $started
  "$run" "$@" >/dev/null 2>&1 &
  started=$!
  pids+=("$started")
}
# True when the process ends within the given milliseconds.
ends_within() {
  local pid=$1 limit=$2 start
  start=$(now_ms)
  while kill -0 "$pid" 2>/dev/null; do
    [ $(($(now_ms) - start)) -gt "$limit" ] && return 1
    sleep 0.02
  done
  wait "$pid" 2>/dev/null
  return 0
}

# A private PulseAudio server with a null sink "quill" whose monitor is the default source, so
# that whatever plays into the sink is what wave-in records, and a minute of music playing into
# it. A failure, with the server's complaint, when it does not start. $pulse_pid is the server.
start_private_pulse() {
  mkdir -m 700 "$work/pulse"
  export XDG_RUNTIME_DIR="$work/pulse" HOME="$work/pulse"
  pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr --log-level=error \
    --load="module-native-protocol-unix auth-anonymous=1" \
    --load="module-null-sink sink_name=quill rate=44100" 2>"$work/pulse.log" &
  pulse_pid=$!
  pids+=($!)
  for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  if ! pactl info >/dev/null 2>&1 || ! pactl set-default-source quill.monitor; then
    fail "the PulseAudio server did not start: $(cat "$work/pulse.log")"
    return 1
  fi
  sox -n -r 44100 -c 2 -b 16 "$work/music.wav" synth 60 sine 150-3000 sine 300-1500 tremolo 3 80
  paplay --device=quill "$work/music.wav" &
  pids+=($!)
}
# Whether anything records from the private server.
recording() { pactl list short source-outputs | grep -q .; }
