# Once the caret has stopped blinking (after the desktop's cursor blink timeout, here 2 s from
# settings.ini) the window uses no CPU at all, focused or not, and its caret stays shown. The
# CPU time comes from /proc/PID/stat in clock ticks: it must not grow over 10 s.
source "$(dirname "$0")/harness.sh"
mkdir -p "$work/config/gtk-3.0" "$work/system"
printf '[Settings]\ngtk-cursor-blink-time=1000\ngtk-cursor-blink-timeout=2\n' \
    >"$work/config/gtk-3.0/settings.ini"
export XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/system"
start_xvfb
start_app --new-window
focus_window "Untitled - Tovrin Notepad"
wait_painted idle_start
# Caret activity that types nothing: the caret is then the only ink of the text's colour.
xdotool key --window "$window" End

# cpu_ticks : user and system time of the editor so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
# still_for_10s WHAT : fails if the editor used any CPU over the next 10 s, counted from when
# it has used none for a second (what the last input set off may still be running on a loaded
# machine).
still_for_10s() {
    local before after
    for _ in $(seq 10); do
        before=$(cpu_ticks)
        sleep 1
        [ "$(cpu_ticks)" = "$before" ] && break
    done
    before=$(cpu_ticks)
    sleep 10
    after=$(cpu_ticks)
    [ "$before" = "$after" ] || fail "$1: $((after - before)) clock ticks of CPU over 10 idle seconds"
}
# The caret, in the first row: the light theme's caret and text colour.
caret_area=("$win_x" "$editor_y" 200 30)
caret_colour="#1E1E1E"

sleep 3
for shot in idle_caret_1 idle_caret_2 idle_caret_3; do
    screenshot "$shot"
    [ "$(colour_box "$shot" "${caret_area[@]}" "$caret_colour")" != none ] ||
        fail "$shot: the caret is not shown after the blink stopped"
    sleep 0.3
done
still_for_10s "focused"

xmessage -geometry +0+0 "another program" 2>/dev/null &
other=""
for _ in $(seq 100); do
    other=$(xdotool search --name '^xmessage$' 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    sleep 0.05
done
[ -n "$other" ] || fail "xmessage shows no window"
xdotool windowfocus --sync "$other"
sleep 1
still_for_10s "without the focus"
echo "idle_cpu: ok"
