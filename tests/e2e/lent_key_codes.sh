# Characters the keyboard map lacks, typed as xdotool types them: each on a spare key code lent
# for a few milliseconds, which the editor reads after the loan ended.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted lent_empty
text='é—テキスト😀ñ中文ü€'
xdotool type --delay 30 "$text"
xdotool key ctrl+a ctrl+c
wait_clipboard "$text"
echo "ok"
