# Sourced by ./test: a private Xvfb display and a private Wine prefix inside the build tree.
# Everything started here is ended by wine_session_stop, by pid or by prefix.

wine_session_start() {
  local build_dir
  build_dir=$(realpath -m "$1")
  mkdir -p "$build_dir"
  export WINEPREFIX="$build_dir/wineprefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  local fdfile="$build_dir/xvfb.display"
  rm -f "$fdfile"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  QUILL_XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  if [ ! -s "$fdfile" ]; then
    echo "test: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$fdfile")"
  if [ ! -f "$WINEPREFIX/.quill-ready-2" ]; then
    echo "test: making the private Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    timeout 300 wineboot -i >/dev/null 2>&1 || true
    timeout 120 wineserver -w || true
    # A crashing test program must not start the interactive debugger.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 0 /f >/dev/null 2>&1
    wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1 || true
    # Xvfb has no window manager; unmanaged windows close at once instead of after seconds.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    timeout 120 wineserver -w || true
    touch "$WINEPREFIX/.quill-ready-2"
  fi
  wine_session_serve
}

# The wineserver and the system processes that the first Wine program starts inherit that
# program's output: started by a test, they keep CTest reading its pipe until the server idles
# out, seconds for every entry and most of the run for the first. Started here, with nothing of
# a test's, they stay until wine_session_stop.
wine_session_serve() {
  wineserver -p </dev/null >/dev/null 2>&1
  wine reg query 'HKCU\Software\Wine' </dev/null >/dev/null 2>&1 || true
}

# Moves the session onto another X display, for a run that needs a screen of its own size. The
# Wine server's desktop process belongs to the display it was started on: a program on another
# display would find the screen that display's size, draw its windows clipped to it, and lose
# activation to it at once. The server is started again here, on this display.
wine_session_use_display() {
  export DISPLAY=$1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  wine_session_serve
}

wine_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  if [ -n "${QUILL_XVFB_PID:-}" ]; then
    kill "$QUILL_XVFB_PID" >/dev/null 2>&1 || true
    wait "$QUILL_XVFB_PID" 2>/dev/null || true
    QUILL_XVFB_PID=
  fi
}
