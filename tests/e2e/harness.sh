# Shared steps of the end-to-end cases: a private Xvfb, the real binary with its own APPDATA,
# window look-up by title, screenshots and a real close request.
# Callers set EXE (the editor), X11_CLOSE (the close helper) and OUT (a folder for artefacts).
set -euo pipefail

work=$(mktemp -d)
export APPDATA="$work/appdata"
unset GTK_THEME # "System" then means light
export LC_ALL=C.UTF-8 # titles and typed text beyond ASCII
mkdir -p "$APPDATA"
xvfb_pid=""
app_pid=""

cleanup() {
    # Killed outright and waited for: an editor that exits in order writes its session into
    # the folder being removed.
    if [ -n "$app_pid" ]; then
        kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_xvfb [WIDTHxHEIGHT] : the screen is 1280x800 unless asked otherwise.
start_xvfb() {
    local fd_file="$work/display"
    # -noreset: a client that connects just as the last one left would find the server resetting.
    Xvfb -displayfd 3 -screen 0 "${1:-1280x800}x24" -nolisten tcp -noreset 3>"$fd_file" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.05
    done
    [ -s "$fd_file" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$fd_file")"
}

# start_app ARG... : runs the editor in the background in $work.
start_app() {
    (cd "$work" && exec "$EXE" "$@") >"$work/app.out" 2>"$work/app.err" &
    app_pid=$!
}

# wait_window TITLE : prints the window id once a window with exactly that title exists.
wait_window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --name "^$(sed 's/[][\.*^$]/\\&/g' <<<"$1")\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$app_pid" 2>/dev/null || fail "the editor exited early: $(cat "$work/app.err")"
        sleep 0.05
    done
    fail "no window titled '$1'; windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
}

# focus_window TITLE : waits for the window with that title, gives it the keyboard and sets
# window, win_x, win_y and editor_y (window_origin) for it.
focus_window() {
    window=$(wait_window "$1")
    xdotool windowfocus --sync "$window"
    window_origin "$window"
}

screenshot() {
    import -window root "$OUT/$1.png"
}

# wait_for_pixel NAME X Y = | != COLOUR : takes the screenshot NAME until its pixel at X,Y is
# (=) or is not (!=) COLOUR, for up to 10 s.
wait_for_pixel() {
    local colour=""
    for _ in $(seq 100); do
        screenshot "$1"
        colour=$(pixel_at "$1" "$2" "$3")
        [ "$colour" "$4" "$5" ] && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the editor exited early: $(cat "$work/app.err")"
        sleep 0.1
    done
    fail "$1: the pixel at $2,$3 is $colour after 10 s"
}

# wait_painted NAME : takes the screenshot NAME once the editor has painted its first frame.
# Until then the middle of the screen, inside the window, is black.
wait_painted() {
    wait_for_pixel "$1" 640 400 != "#000000"
}

# close_and_wait WINDOW_ID : sends a close request, waits for the editor to end and leaves
# its exit code in $exit_code. (Not in a subshell: only this shell can wait for the editor.)
close_and_wait() {
    "$X11_CLOSE" "$1"
    exit_code=0
    for _ in $(seq 200); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the editor did not exit after the close request"
    wait "$app_pid" || exit_code=$?
    app_pid=""
}

# pixel_at NAME X Y : the colour of one pixel of a screenshot, as #RRGGBB.
pixel_at() {
    convert "$OUT/$1.png" -format '#%[hex:p{'"$2,$3"'}]' info: | cut -c1-7
}

# wait_title TITLE : waits up to 10 s for the title of the window $window to be exactly TITLE.
# (xdotool's search by name cannot match titles beyond Latin-1.)
wait_title() {
    local seen=""
    for _ in $(seq 200); do
        seen=$(xdotool getwindowname "$window" 2>/dev/null || true)
        [ "$seen" = "$1" ] && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the editor exited early: $(cat "$work/app.err")"
        sleep 0.05
    done
    fail "the title is '$seen', not '$1'"
}

# clipboard_text : the X clipboard's text now.
clipboard_text() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

# wait_clipboard TEXT : waits up to 10 s for the clipboard to hold exactly TEXT.
wait_clipboard() {
    local seen=""
    for _ in $(seq 100); do
        seen=$(clipboard_text)
        [ "$seen" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the clipboard holds '$seen', not '$1'"
}

# set_clipboard TEXT : puts TEXT on the X clipboard; the xclip that serves it is ended at exit.
set_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard >/dev/null 2>&1 &
    wait_clipboard "$1"
}

# window_origin WINDOW_ID : sets win_x and win_y to the window's top-left corner on the screen,
# and editor_y to the top of the editor, below the tab strip (34 points and a margin of 2) and
# the menu bar (23 points).
window_origin() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    win_x=$X
    win_y=$Y
    editor_y=$((Y + 59))
}

# ink_box NAME X Y W H : the bounding box (WxH+X+Y) of what differs from the background in
# that part of a screenshot, or "none".
ink_box() {
    local box
    box=$(convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -fuzz 10% -trim -format '%wx%h+%X+%Y' info: 2>/dev/null || true)
    case "$box" in "" | 1x1+*) echo none ;; *) echo "$box" ;; esac
}

# ink_pixels NAME X Y W H : how many pixels in that part of a screenshot are darker than 50 %.
ink_pixels() {
    convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 50% -negate \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# has_ink NAME X Y W H : whether that part of a screenshot holds something besides its
# background; lacks_ink the opposite.
has_ink() { [ "$(ink_box "$@")" != none ]; }
lacks_ink() { ! has_ink "$@"; }

# wait_for_ink NAME X Y W H [gone] : takes the screenshot NAME until that part of it holds
# something besides its background (with "gone": holds nothing else), for up to 10 s.
wait_for_ink() {
    local check=has_ink
    [ "${6:-}" = gone ] && check=lacks_ink
    wait_shows "$1" "$check" "$1" "$2" "$3" "$4" "$5"
}

# wait_settled NAME [BEFORE_PNG] : takes the screenshot NAME until it differs from BEFORE_PNG
# (when given) and then stays the same from one shot to the next, for up to 10 s: what an input
# started (a scroll, say) is drawn to its end. Only where no caret blinks.
wait_settled() {
    local changed=true previous="$work/settled_previous.png"
    if [ -n "${2:-}" ]; then
        changed=false
        cp "$2" "$previous"
    else
        screenshot "$1"
        cp "$OUT/$1.png" "$previous"
    fi
    for _ in $(seq 100); do
        screenshot "$1"
        if [ "$(compare -metric AE "$OUT/$1.png" "$previous" null: 2>&1)" = 0 ]; then
            $changed && return 0
        else
            changed=true
        fi
        cp "$OUT/$1.png" "$previous"
        kill -0 "$app_pid" 2>/dev/null || fail "the editor exited early: $(cat "$work/app.err")"
        sleep 0.1
    done
    $changed && fail "$1: the screen is still changing after 10 s"
    fail "$1: the screen did not change in 10 s"
}

# wait_shows NAME COMMAND... : takes the screenshot NAME until COMMAND, which looks at it,
# succeeds, for up to 10 s.
wait_shows() {
    local name=$1
    shift
    for _ in $(seq 100); do
        screenshot "$name"
        "$@" && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the editor exited early: $(cat "$work/app.err")"
        sleep 0.1
    done
    fail "$name: '$*' still fails after 10 s"
}

# The notice's place: the middle of the window's bottom edge.
notice_area=(490 650 300 26)

# wait_file FILE EXPECTED : waits up to 10 s for FILE to hold exactly the bytes of EXPECTED.
wait_file() {
    for _ in $(seq 100); do
        cmp -s "$1" "$2" && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the editor exited early: $(cat "$work/app.err")"
        sleep 0.1
    done
    fail "$1 holds $(xxd "$1" | head -c 600), not $(xxd "$2" | head -c 600)"
}

# utf16le_with_bom TEXT : TEXT (UTF-8, as printf reads it) in UTF-16 LE after the byte order mark.
utf16le_with_bom() {
    printf '\xff\xfe'
    printf "$1" | iconv -f UTF-8 -t UTF-16LE
}

# colour_box NAME X Y W H COLOUR : "X Y W H" on the screen of the smallest box around the pixels
# of exactly COLOUR in that part of a screenshot, or "none".
colour_box() {
    local box
    box=$(convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -fill black +opaque "$6" \
        -fill white -opaque "$6" -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: 2>/dev/null)
    read -r w h x y <<<"$box"
    [ "$w" -le 1 ] && [ "$h" -le 1 ] && { echo none; return; }
    echo "$(($2 + x - 1)) $(($3 + y - 1)) $w $h"
}

# wait_colour NAME X Y W H COLOUR [gone] : takes the screenshot NAME until that part of it holds
# pixels of COLOUR (with "gone": holds none), for up to 10 s, and prints colour_box's answer.
wait_colour() {
    local box="" shown=true
    [ "${7:-}" = gone ] && shown=false
    for _ in $(seq 100); do
        screenshot "$1"
        box=$(colour_box "$@")
        if [ "$box" != none ] && $shown; then
            echo "$box"
            return 0
        fi
        [ "$box" = none ] && ! $shown && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the editor exited early: $(cat "$work/app.err")"
        sleep 0.1
    done
    $shown && fail "$1: no $6 at $4x$5+$2+$3 after 10 s"
    fail "$1: $6 stays at $box after 10 s"
}
