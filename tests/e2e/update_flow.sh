# The whole update on a copy of the real program: the automatic check at start finds a newer
# version on a local HTTPS server (update_site.sh), the update bar offers it, "Update and
# restart" swaps the new build in, the window closes and the new build starts with
# "--updated", shows the notice and removes the old copy.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/update_site.sh"
start_update_site 9.9.9
mkdir -p "$work/install"
cp "$EXE" "$work/install/tovrinnotepad"
EXE="$work/install/tovrinnotepad"
start_xvfb
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
window_origin "$window"
# The bar's accent button, under the menu bar, once the check (4 s after start) has answered.
bar_band=($((win_x)) $((editor_y)) 1000 40)
for _ in $(seq 100); do
    screenshot update_bar
    [ "$(colour_box update_bar "${bar_band[@]}" "#E06C4C")" != none ] && break
    sleep 0.1
done
button=$(wait_colour update_bar "${bar_band[@]}" "#E06C4C")
read -r bx by bw bh <<<"$button"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1

# The old window closes by itself; the new program comes up with the notice.
wait_gone "$app_pid" || fail "the old window did not close"
wait "$app_pid" || fail "the old program exited with $?"
app_pid=""
cmp -s "$EXE" "$site/releases/tovrinnotepad-new" || fail "the new build is not in place"
[ -x "$EXE" ] || fail "the new build lost its mode"
for _ in $(seq 200); do
    new_pid=$(pgrep -f -x "$EXE --updated" || true)
    [ -n "$new_pid" ] && break
    sleep 0.05
done
[ -n "$new_pid" ] || fail "the new build was not started with --updated"
app_pid=$new_pid
new_window=$(wait_window "Untitled - Tovrin Notepad")
wait_for_ink update_restarted "${notice_area[@]}"
[ -e "$work/install/tovrinnotepad.old" ] && fail "the old copy is still there"
"$X11_CLOSE" "$new_window"
wait_gone "$new_pid" || fail "the new build did not exit after the close request"
new_pid=""
app_pid=""
echo "ok"
