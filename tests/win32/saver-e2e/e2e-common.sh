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
