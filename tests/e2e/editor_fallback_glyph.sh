# A Japanese character typed into a document whose font lacks it is drawn with a fallback font
# found by the system's font matcher.
source "$(dirname "$0")/harness.sh"
fc-list ':lang=ja' file | grep -q . || fail "no Japanese font is installed (fonts-noto-cjk)"
start_xvfb
start_app
focus_window "Untitled - Tovrin Notepad"
wait_painted cjk_empty
xdotool type --window "$window" --delay 50 "日本語"
wait_title "*日本語 - Tovrin Notepad"
# 語 alone has more ink than the empty box a missing glyph shows; the glyphs may come a frame
# or two after the text.
for _ in $(seq 100); do
    screenshot cjk_typed
    pixels=$(ink_pixels cjk_typed $((win_x + 5)) $((editor_y + 1)) 300 18)
    [ "$pixels" -ge 60 ] && break
    sleep 0.1
done
[ "$pixels" -ge 60 ] || fail "the Japanese text shows only $pixels dark pixels ($(ink_box cjk_typed $((win_x + 5)) $((editor_y + 1)) 300 18))"
echo "ok"
