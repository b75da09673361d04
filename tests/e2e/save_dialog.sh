# Ctrl+S on an untitled tab opens the GTK save dialog (zenity), titled "Save as", as a dialog
# of the editor's window; the name typed into it is where the text goes, and the title
# follows. A new file's line breaks are this system's own: LF.
source "$(dirname "$0")/harness.sh"
command -v zenity >/dev/null || fail "zenity is not installed"
start_xvfb
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted save_dialog_start
xdotool type --window "$window" --delay 20 "Saved"
xdotool key --window "$window" Return
xdotool type --window "$window" --delay 20 "through the dialog"
wait_title "*Saved - Tovrin Notepad"

xdotool key --window "$window" ctrl+s
dialog=$(timeout 20 xdotool search --sync --onlyvisible --class zenity | head -n 1) ||
    fail "no save dialog appeared"
owned_by_editor() {
    xprop -id "$dialog" WM_TRANSIENT_FOR | grep -qi "$(printf '# 0x%x$' "$window")"
}
for _ in $(seq 100); do
    owned_by_editor && break
    sleep 0.05
done
owned_by_editor || fail "the dialog is not the editor window's: $(xprop -id "$dialog" WM_TRANSIENT_FOR)"
dialog_title=$(xdotool getwindowname "$dialog")
[ "$dialog_title" = "Save as" ] || fail "the save dialog is titled '$dialog_title'"
# Mapped is not yet drawn: the dialog takes keys once its middle is painted.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
wait_for_pixel save_dialog_open $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) != "#000000"
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$work/saved"
xdotool key Return

wait_title "saved.txt - Tovrin Notepad"
printf 'Saved\nthrough the dialog' | cmp -s - "$work/saved.txt" ||
    fail "saved.txt holds: $(od -c "$work/saved.txt" | head -n 3)"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
