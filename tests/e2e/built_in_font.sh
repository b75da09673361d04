# On a system where the font matcher knows no font at all, the editor's default font is the
# one built into it, and typed text is drawn with it.
source "$(dirname "$0")/harness.sh"
cat >"$work/fonts.conf" <<'XML'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>CACHE</cachedir></fontconfig>
XML
sed -i "s|CACHE|$work/fc-cache|" "$work/fonts.conf"
export FONTCONFIG_FILE="$work/fonts.conf"
[ -z "$(fc-list)" ] || fail "the font matcher still knows fonts: $(fc-list | head -n 3)"
start_xvfb
start_app
focus_window "Untitled - Tovrin Notepad"
wait_painted built_in_empty
xdotool type --window "$window" --delay 20 "Built in"
wait_title "*Built in - Tovrin Notepad"
wait_for_ink built_in_typed $((win_x + 5)) $((editor_y + 1)) 300 18
ink=$(ink_box built_in_typed $((win_x + 5)) $((editor_y + 1)) 300 18)
width=${ink%%x*}
[ "$width" -ge 60 ] && [ "$width" -le 90 ] || fail "the typed text is $ink, not 8 characters wide"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "ok"
