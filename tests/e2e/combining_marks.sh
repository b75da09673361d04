# Combining marks take no room and are drawn over the character before them: three accented
# letters typed as letter and mark are as wide as three plain ones, with the accents above them.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app
focus_window "Untitled - Tovrin Notepad"
wait_painted marks_empty
accented=$(printf 'e\u0301u\u0308n\u0303')
xdotool type --delay 30 "$accented"
xdotool key Return
xdotool type --delay 30 xxx
xdotool key Return Return # the caret out of the way
# Once the caret shows two rows further down, everything typed is drawn. The marks rise into
# the top of their row, never into the row above.
wait_for_ink marks_typed $((win_x + 5)) $((editor_y + 55)) 20 18
marked=$(ink_box marks_typed $((win_x + 5)) $((editor_y + 1)) 300 18)
plain=$(ink_box marks_typed $((win_x + 5)) $((editor_y + 19)) 300 18)
[ "$plain" != none ] && [ "$marked" != none ] || fail "nothing drawn: '$plain' and '$marked'"
plain_width=${plain%%x*}
marked_width=${marked%%x*}
marked_height=${marked#*x}
marked_height=${marked_height%%+*}
plain_height=${plain#*x}
plain_height=${plain_height%%+*}
[ $((marked_width - plain_width)) -le 3 ] && [ $((plain_width - marked_width)) -le 3 ] ||
    fail "the marked letters are $marked, the plain ones $plain: marks beside their letters"
[ "$marked_height" -gt "$plain_height" ] || fail "no marks above the letters ($marked)"
echo "ok"
