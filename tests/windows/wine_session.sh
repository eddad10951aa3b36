# A private Wine session for the Windows build's tests, sourced by scripts/windows.sh and by the
# desktop tests that need a session of their own:
#   wine_session_start [WxHxD]   a throwaway prefix, an X server (1280x1024x24 unless told) and a
#                                window manager of its own, a private Japanese locale; exports what
#                                wine and the tests need
#   wine_session_end             ends every server it started, by pid, and removes the prefix
# shellcheck shell=bash

wine_session_start() {
  KELVARA_WINE_WORK=$(mktemp -d /tmp/kelvara-wine.XXXXXX)
  KELVARA_WINE_PIDS=()
  # Tells the desktop tests that a session is there to join.
  export KELVARA_WINE_SESSION=$KELVARA_WINE_WORK
  export WINEPREFIX=$KELVARA_WINE_WORK/prefix WINEDEBUG=-all
  # No Mono or Gecko prompt; no ALSA noise (sound goes through PulseAudio when a test gives one).
  export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"
  # Wine takes Windows' locale from the Unix one, and that locale must exist or Japanese file names
  # and menus fail: it is made here, privately, so the machine's own locales stay as they are.
  mkdir -p "$KELVARA_WINE_WORK/locale"
  localedef -i ja_JP -f UTF-8 "$KELVARA_WINE_WORK/locale/ja_JP.UTF-8" >/dev/null 2>&1 || true
  export LOCPATH=$KELVARA_WINE_WORK/locale LANG=ja_JP.UTF-8
  unset LC_ALL LANGUAGE
  # The X server before the first wine command: a prefix must not mix runs with and without one.
  exec {display_fd}>"$KELVARA_WINE_WORK/display"
  Xvfb -displayfd "$display_fd" -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset >"$KELVARA_WINE_WORK/xvfb.log" 2>&1 &
  KELVARA_WINE_PIDS+=($!)
  exec {display_fd}>&-
  local _
  for _ in $(seq 100); do [ -s "$KELVARA_WINE_WORK/display" ] && break; sleep 0.1; done
  DISPLAY=:$(tr -d '\n' <"$KELVARA_WINE_WORK/display")
  export DISPLAY
  openbox >/dev/null 2>&1 &
  KELVARA_WINE_PIDS+=($!)
  wineboot -i >/dev/null 2>&1
  # A crash must end the program, not start a debugger that waits for a person.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
}

wine_session_end() {
  [ -n "${KELVARA_WINE_WORK:-}" ] || return 0
  wineserver -k >/dev/null 2>&1 || true
  local pid
  for pid in "${KELVARA_WINE_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${KELVARA_WINE_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$KELVARA_WINE_WORK"
  KELVARA_WINE_WORK=
  unset KELVARA_WINE_SESSION
}
