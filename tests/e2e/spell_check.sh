# Spell checking with the system's dictionary (hunspell's en_US through enchant): a misspelled
# word typed into a new tab gets a red wavy line under it and a correct one none.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app
focus_window "Untitled - Tovrin Notepad"
wait_painted spell_empty

red=$(printf '#%02X%02X%02X' 212 32 32)
xdotool type --window "$window" --delay 20 "Hello wrold"
wait_title "*Hello wrold - Tovrin Notepad"
box=$(wait_colour spell_marked "$win_x" "$editor_y" 400 22 "$red")
read -r x y w h <<<"$box"
text=$(ink_box spell_marked $((win_x + 5)) $((editor_y + 1)) 400 16)
text=${text//++/+}
text_width=${text%%x*}
text_left=${text#*+}
text_left=$((win_x + 5 + ${text_left%%+*}))
# "wrold" is the last five of the eleven characters.
word_left=$((text_left + text_width * 6 / 11))
[ $((x - word_left)) -le 4 ] && [ $((word_left - x)) -le 4 ] ||
    fail "the line starts at $x, the misspelled word near $word_left ($box, text $text)"
[ $((x + w)) -le $((text_left + text_width + 3)) ] || fail "the line runs past the word: $box"
[ "$h" -ge 2 ] && [ "$h" -le 5 ] || fail "the line is $h pixels high, not a wave: $box"
[ "$y" -ge $((editor_y + 12)) ] || fail "the line is not under the text: $box"

echo "ok"
