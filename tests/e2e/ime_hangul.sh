# A real input method (ibus with its Hangul engine at its defaults, on a private D-Bus session
# bus): what it commits is one undo step, text typed while a syllable is being composed lands
# after it, the keys the engine gives back (Backspace, Enter, arrows, Ctrl+A) act as typed, and
# a composition left by a tab switch is committed in the tab it was started in.
needed=(dbus-run-session ibus-daemon ibus gsettings /usr/libexec/ibus-memconf
    /usr/libexec/ibus-engine-hangul)
for program in "${needed[@]}"; do
    command -v "$program" >/dev/null || {
        echo "SKIP: $program is missing (packages ibus, ibus-hangul, dbus-daemon, libglib2.0-bin)"
        exit 77
    }
done
if [ -z "${IME_HANGUL_BUS:-}" ]; then
    IME_HANGUL_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/harness.sh"
start_xvfb
# The engine's settings, private to this run: Hangul from the first key. Keys it does not take
# it forwards back as new key events, as at its defaults.
export HOME="$work/home" XMODIFIERS=@im=ibus GSETTINGS_BACKEND=keyfile
mkdir -p "$HOME"
gsettings set org.freedesktop.ibus.engine.hangul initial-input-mode hangul
# In a session of its own: on its way out ibus-daemon signals its whole process group.
setsid ibus-daemon --panel=disable --emoji-extension=disable --config=/usr/libexec/ibus-memconf \
    >"$work/ibus.out" 2>&1 &
ibus_pid=$!
trap 'ibus exit >/dev/null 2>&1 || true; wait "$ibus_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
    ibus engine hangul 2>/dev/null && break
    sleep 0.1
done
[ "$(ibus engine 2>/dev/null)" = hangul ] || fail "ibus did not take the Hangul engine: $(cat "$work/ibus.out")"

# Ctrl+S, then the file $1 must hold $2 (printf's format) and the title show it saved.
save_holds() {
    xdotool key --window "$window" ctrl+s
    printf "$2" >"$work/expected"
    wait_file "$work/$1" "$work/expected"
    wait_title "$1 - Tovrin Notepad"
}

: >"$work/a.txt"
: >"$work/b.txt"
start_app a.txt b.txt
focus_window "b.txt - Tovrin Notepad"
wait_painted ime_empty
xdotool key --window "$window" ctrl+Tab
wait_title "a.txt - Tovrin Notepad"

# 2-set keys: gks r m f = 한 글, d k s s u d = 안 녕. The space comes while 글 is composed and
# Ctrl+S while 녕 is: each lands after the syllable.
xdotool type --window "$window" --delay 40 "gksrmf dkssud"
save_holds a.txt '한글 안녕'

# The space and the word the engine committed after it in two pieces go in one step, as
# typed text would.
xdotool key --window "$window" ctrl+z
wait_title "*a.txt - Tovrin Notepad"
save_holds a.txt '한글'

# Backspace inside a syllable takes its last letter; Enter commits it and breaks the line; a
# Backspace after the commit (given back by the engine) joins the lines again.
xdotool type --window "$window" --delay 40 "gk"
xdotool key --window "$window" BackSpace
xdotool type --window "$window" --delay 40 "k"
xdotool key --window "$window" Return
xdotool key --window "$window" BackSpace Return
# Left while 아 is composed commits it and moves before it; the digit the engine gives back is
# typed there.
xdotool type --window "$window" --delay 40 "dk"
xdotool key --window "$window" Left
xdotool type --window "$window" --delay 40 "1"
save_holds a.txt '한글하\n1아'
# Ctrl+A while 하 is composed commits it and selects everything, which the next key replaces.
xdotool type --window "$window" --delay 40 "gk"
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 40 "2"
# Characters the keyboard map lacks, each on a key code lent for a moment, go to the engine,
# which gives them back, and are typed.
xdotool type --window "$window" --delay 30 "é—テ😀"
save_holds a.txt '2é—テ😀'

# 한 composed in b.txt, shown there, then Ctrl+Tab: it is committed in b.txt, a.txt stays
# unchanged.
xdotool key --window "$window" ctrl+Tab
wait_title "b.txt - Tovrin Notepad"
xdotool type --window "$window" --delay 40 "gks"
# A syllable is wider than the caret.
syllable_shown() {
    local box
    box=$(ink_box ime_composing $((win_x + 5)) $((editor_y + 1)) 200 18)
    [ "$box" != none ] && [ "${box%%x*}" -ge 10 ]
}
wait_shows ime_composing syllable_shown
wait_title "b.txt - Tovrin Notepad"
xdotool key --window "$window" ctrl+Tab
wait_title "a.txt - Tovrin Notepad"
screenshot ime_left_behind
xdotool key --window "$window" ctrl+Tab
wait_title "*b.txt - Tovrin Notepad"
save_holds b.txt '한'
xdotool key --window "$window" ctrl+Tab
wait_title "a.txt - Tovrin Notepad"

# 아 composed in a.txt, then a click on b.txt's tab: the window resets the engine, which
# commits the syllable after the answer, on its own; it lands in a.txt.
xdotool type --window "$window" --delay 40 "dk"
xdotool mousemove $((win_x + 226 + 60)) $((win_y + 21)) click 1
wait_title "b.txt - Tovrin Notepad"
xdotool key --window "$window" ctrl+Tab
wait_title "*a.txt - Tovrin Notepad"
save_holds a.txt '2é—テ😀아'
printf '한' >"$work/expected"
cmp -s "$work/b.txt" "$work/expected" || fail "b.txt changed: $(cat "$work/b.txt")"
echo "ok"
