# The one private desktop session that every test running the real program starts in: its own
# D-Bus session bus always, and where asked a private X server (Xvfb), the AT-SPI accessibility
# bus and registry, and a Weston compositor (headless, pixman). Nothing of the caller's desktop
# reaches the programs: the session drops every display, bus, desktop, toolkit and locale
# variable the caller had and sets its own; XDG folders, runtime directory and HOME-independent
# state are private and go with the session.
#
# Nor does anything of the machine's desktop start in it: the session bus activates only the
# services of the session's own folder (SESSION_DIR/services, empty unless a test puts a
# service file there), never those the machine installed (its settings and document portals,
# dconf, ...), so that a test meets the same bus on every machine. A test that wants a real
# desktop service starts it itself, as session_start_atspi does the accessibility bus.
# Settings live in memory (GSettings' memory back end) and files are local (no GVfs).
#
# Sourced by shell tests (or used through run-in-session). The sequence is
#   session_begin                  private folder, clean environment, session bus, EXIT trap
#   session_start_x [WxH [PANEL]]  Xvfb (1280x1024 unless given), with a stand-in taskbar PANEL
#                                  pixels tall along the bottom if asked; exports DISPLAY
#   session_stand_in_frames FRAME  a stand-in window manager that tells programs their frame
#   session_start_atspi            the accessibility bus and registry, switched on
#   session_start_weston SCALE     Weston; exports WAYLAND_DISPLAY (session_stop_weston ends it)
# and session_end, run by the EXIT trap, stops everything in reverse order and removes the
# folder. session_at_exit COMMAND adds a step to that clean-up (run first, last added first);
# session_track PID has a process of the test's own stopped there too. Every process started in
# the session carries MINASERIA_SESSION (the session's folder) in its environment: whatever of
# them is still running after those steps, however it detached, is stopped too. A mount left in
# the session's folder fails the test.

SESSION_DIR=
SESSION_BUS_PID=
SESSION_XVFB_PID=
SESSION_WESTON_PID=
SESSION_WESTON_SCALE=
SESSION_WORK_AREA=
SESSION_WINDOW_MANAGER_LOG=
SESSION_PIDS=()
SESSION_AT_EXIT=()

# The caller's variables that could steer a program to another display, bus, desktop, toolkit
# setting or language than the session's own.
session_scrub_environment() {
  local name
  for name in $(compgen -e); do
    case "$name" in
      DISPLAY | XAUTHORITY | WAYLAND_* | DBUS_* | AT_SPI_* | XDG_* | QT_* | QML_* | QML2_* | \
        LANG | LANGUAGE | LC_* | GTK_* | GDK_* | GIO_* | GSETTINGS_* | NO_AT_BRIDGE | \
        DESKTOP_SESSION | SESSION_MANAGER | KDE_* | GNOME_* | WINE* | FONTCONFIG_* | \
        PULSE_* | CANBERRA_* | SPEECHD_*)
        unset "$name"
        ;;
    esac
  done
  export LANG=C.UTF-8
  # GSettings in each program's memory rather than in dconf, whose service and database are
  # the machine's; files through GIO's local back end rather than GVfs's daemons.
  export GSETTINGS_BACKEND=memory GIO_USE_VFS=local
}

session_begin() {
  SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/minaseria-session.XXXXXX")
  chmod 700 "$SESSION_DIR"
  trap session_end EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  session_scrub_environment
  mkdir -m 700 "$SESSION_DIR/runtime" "$SESSION_DIR/config" "$SESSION_DIR/data" \
    "$SESSION_DIR/cache" "$SESSION_DIR/services"
  export MINASERIA_SESSION=$SESSION_DIR
  export XDG_RUNTIME_DIR=$SESSION_DIR/runtime XDG_CONFIG_HOME=$SESSION_DIR/config
  export XDG_DATA_HOME=$SESSION_DIR/data XDG_CACHE_HOME=$SESSION_DIR/cache
  session_start_bus
}

# Waits until FILE has a first line, for at most SECONDS, while process PID lives.
session_wait_for_line() {  # session_wait_for_line FILE PID SECONDS
  local tries=$(($3 * 20))
  while [ "$tries" -gt 0 ]; do
    [ -n "$(head -n1 "$1" 2>/dev/null)" ] && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.05
    tries=$((tries - 1))
  done
  return 1
}

# A session bus as a desktop's, but for what it may start: the services of the session's own
# folder and none of the machine's. The standard session configuration is not included: it
# names the machine's service folders (<standard_session_servicedirs/>) and includes the
# machine's own additions (/etc/dbus-1/session.d, session-local.conf).
session_write_bus_config() {  # session_write_bus_config FILE
  cat >"$1" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:path=$SESSION_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$SESSION_DIR/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
}

# Each daemon runs as the leader of a process session of its own (setsid does not fork here,
# where a background job is no group leader), so that the clean-up also reaches whatever it
# starts: the accessibility bus launcher starts its own bus, which starts the registry.
session_start_bus() {
  session_write_bus_config "$SESSION_DIR/bus.conf"
  setsid dbus-daemon --config-file="$SESSION_DIR/bus.conf" --nofork --nosyslog \
    --print-address=3 3>"$SESSION_DIR/bus-address" >"$SESSION_DIR/bus.log" 2>&1 &
  SESSION_BUS_PID=$!
  if ! session_wait_for_line "$SESSION_DIR/bus-address" "$SESSION_BUS_PID" 10; then
    cat "$SESSION_DIR/bus.log" >&2
    echo "session: the D-Bus session bus did not start" >&2
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$SESSION_DIR/bus-address")
}

# A screen of WIDTHxHEIGHT pixels, 1280x1024 unless given, no cursor drawn, and a server that
# outlives its clients as a desktop's display does; the display number is the first free one,
# so parallel sessions never collide. With PANEL, the desktop has a taskbar that many pixels
# tall along the bottom (session_stand_in_panel).
session_start_x() {  # session_start_x [WIDTHxHEIGHT [PANEL]]
  setsid Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -nocursor -noreset \
    3>"$SESSION_DIR/display" 2>"$SESSION_DIR/xvfb.log" &
  SESSION_XVFB_PID=$!
  if ! session_wait_for_line "$SESSION_DIR/display" "$SESSION_XVFB_PID" 15; then
    cat "$SESSION_DIR/xvfb.log" >&2
    echo "session: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$SESSION_DIR/display")"
  # An X desktop, unless a compositor already made this a Wayland session with X beside it.
  export XDG_SESSION_TYPE=${XDG_SESSION_TYPE:-x11}
  [ -z "${2:-}" ] || session_stand_in_panel "$2"
}

# What a desktop's taskbar leaves to the programs: the work area that a window manager puts on
# the root window (_NET_WORKAREA), here the whole screen but PANEL pixels along the bottom. Qt
# takes its screens' available geometry from it, Wine its work area. Programs read it when they
# start, so it comes before them. SESSION_WORK_AREA is it as "X,Y WIDTHxHEIGHT".
session_stand_in_panel() {  # session_stand_in_panel PANEL
  SESSION_WORK_AREA=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/stand_in_panel.py" "$1")
}

# A window manager as far as programs ask it for their frame before their windows are mapped
# (stand_in_window_manager.py), which keeps the stand-in taskbar's work area: with FRAME
# "LEFT,TOP,RIGHT,BOTTOM" it answers with that frame, with "silent" it never answers, and "none"
# is no window manager, only a listener that hears what one would be sent. Qt reads what the
# window manager supports when it connects, so it comes before the programs.
# SESSION_WINDOW_MANAGER_LOG names what it heard, a line for each request and each map.
session_stand_in_frames() {  # session_stand_in_frames FRAME|silent|none
  SESSION_WINDOW_MANAGER_LOG=$SESSION_DIR/window-manager.log
  setsid /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/stand_in_window_manager.py" "$1" \
    >"$SESSION_WINDOW_MANAGER_LOG" 2>"$SESSION_DIR/window-manager.err" &
  local pid=$!
  session_track "$pid"
  if ! session_wait_for_line "$SESSION_WINDOW_MANAGER_LOG" "$pid" 10; then
    cat "$SESSION_DIR/window-manager.err" >&2
    echo "session: the stand-in window manager did not start" >&2
    return 1
  fi
}

# AT-SPI as a screen reader's desktop has it: the session starts AT-SPI's bus launcher
# (at-spi2-core) itself, which takes org.a11y.Bus on the session bus and starts the
# accessibility bus, where the registry is that bus's own service. Then what a screen reader does
# when it starts: it tells the accessibility bus that assistive technology is on, and toolkits
# then open their bridges. The registry is up once it answers on the accessibility bus.
SESSION_ATSPI_LAUNCHER=/usr/libexec/at-spi-bus-launcher
session_start_atspi() {
  setsid "$SESSION_ATSPI_LAUNCHER" --launch-immediately >"$SESSION_DIR/atspi.log" 2>&1 &
  session_track $!
  if ! gdbus wait --session --timeout 20 org.a11y.Bus; then
    cat "$SESSION_DIR/atspi.log" >&2
    echo "session: AT-SPI's bus launcher ($SESSION_ATSPI_LAUNCHER) did not start" >&2
    return 1
  fi
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
  local address tries=200
  address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress | sed -n "s/^('\(.*\)',)$/\1/p")
  [ -n "$address" ] || { echo "session: no accessibility bus" >&2 && return 1; }
  while [ "$tries" -gt 0 ]; do
    gdbus call --address "$address" --dest org.a11y.atspi.Registry \
      --object-path /org/a11y/atspi/accessible/root \
      --method org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible ChildCount \
      >/dev/null 2>&1 && return 0
    sleep 0.05
    tries=$((tries - 1))
  done
  echo "session: the accessibility registry did not answer" >&2
  return 1
}

# Weston's headless back end with the pixman renderer (no GPU, no input devices), an output of
# 1280 x 1024 logical pixels at SCALE device pixels each. Programs started afterwards reach it
# through WAYLAND_DISPLAY.
session_start_weston() {  # session_start_weston SCALE
  local scale=$1
  SESSION_WESTON_SCALE=$scale
  local socket=minaseria-$$-$scale
  setsid weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
    --scale="$scale" --socket="$socket" --debug \
    --config="$(dirname "${BASH_SOURCE[0]}")/weston.ini" \
    --log="$SESSION_DIR/weston-$scale.log" >/dev/null 2>&1 &
  SESSION_WESTON_PID=$!
  export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland
  # The compositor answers once its shell is loaded: poll until it lists its outputs.
  local tries=200
  while [ "$tries" -gt 0 ]; do
    weston-debug scene-graph 2>/dev/null | grep -q "scale: $scale" && return 0
    kill -0 "$SESSION_WESTON_PID" 2>/dev/null || break
    sleep 0.05
    tries=$((tries - 1))
  done
  cat "$SESSION_DIR/weston-$scale.log" >&2
  echo "session: Weston did not start" >&2
  return 1
}

session_stop_weston() {
  session_stop_group "$SESSION_WESTON_PID"
  SESSION_WESTON_PID=
  unset WAYLAND_DISPLAY
}

session_track() {  # session_track PID
  SESSION_PIDS+=("$1")
}

session_at_exit() {  # session_at_exit COMMAND
  SESSION_AT_EXIT+=("$1")
}

# Ends process PID, with its whole process session where it leads one: politely, then for good
# after two seconds.
session_stop_group() {  # session_stop_group PID
  local pid=$1 tries=40
  [ -n "$pid" ] || return 0
  kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || return 0
  while [ "$tries" -gt 0 ] && kill -0 "$pid" 2>/dev/null; do
    sleep 0.05
    tries=$((tries - 1))
  done
  kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
  # In braces, so that the shell's own note of a killed job goes quiet too.
  { wait "$pid"; } 2>/dev/null || true
}

# The processes started in the session that still run, by the mark in their environment
# (which /proc shows of the user's own processes): however they detached, and whatever started
# them. The test's shell and its subshells were not started with the mark; grep runs without it.
session_stragglers() {
  local environs
  environs=$(env -u MINASERIA_SESSION grep -lsxzF "MINASERIA_SESSION=$SESSION_DIR" \
    /proc/[0-9]*/environ) || true
  environs=${environs//\/proc\//}
  echo "${environs//\/environ/}"
}

session_stop_stragglers() {
  local pids tries=40
  pids=$(session_stragglers)
  [ -n "$pids" ] || return 0
  # shellcheck disable=SC2086  # one process id a word
  kill -TERM $pids 2>/dev/null || true
  while [ "$tries" -gt 0 ] && [ -n "$(session_stragglers)" ]; do
    sleep 0.05
    tries=$((tries - 1))
  done
  pids=$(session_stragglers)
  # shellcheck disable=SC2086
  [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
}

# File systems mounted inside the session's folder (a FUSE daemon's, say), one a line.
session_mounts() {
  local _ point _rest
  while read -r _ point _rest; do
    case "$point" in "$SESSION_DIR"/*) echo "$point" ;; esac
  done </proc/self/mounts
}

# A test leaves nothing mounted: what it left is named and unmounted, and the test fails.
session_unmount_leftovers() {
  local points point
  points=$(session_mounts)
  [ -n "$points" ] || return 0
  while read -r point; do
    echo "session: $point was still mounted at the end of the test" >&2
    fusermount3 -u -z "$point" 2>/dev/null || fusermount -u -z "$point" 2>/dev/null ||
      umount -l "$point" 2>/dev/null || echo "session: could not unmount $point" >&2
  done <<<"$points"
  return 1
}

session_end() {
  local status=$? index pid
  trap - EXIT
  # A step may end processes of the test's own (wineserver -k): the shell's note of each killed
  # job is no news at the end.
  for ((index = ${#SESSION_AT_EXIT[@]} - 1; index >= 0; index--)); do
    { eval "${SESSION_AT_EXIT[$index]}" || true; } 2>/dev/null
  done
  for pid in "${SESSION_PIDS[@]}"; do
    session_stop_group "$pid"
  done
  session_stop_weston
  session_stop_group "$SESSION_XVFB_PID"
  session_stop_group "$SESSION_BUS_PID"
  if [ -n "$SESSION_DIR" ]; then
    session_stop_stragglers
    session_unmount_leftovers || { [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; } || status=1
    rm -rf "$SESSION_DIR"
  fi
  exit "$status"
}
