# A notice set when a worker's result arrives, with no input at all, shows at once: ImGui
# keeps a window that appears with an automatic size hidden for its first frame, and the
# window runs the frame that shows it. The file is big enough to load on a worker after the
# start-up frames, and has a byte that is not valid UTF-8, so loading it sets the notice.
source "$(dirname "$0")/harness.sh"
start_xvfb
{
    printf '\357\273\277'
    head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' 'a'
    printf '\377 end\n'
} >"$work/big.txt"
start_app big.txt
window=$(wait_window "big.txt - Tovrin Notepad")
wait_for_pixel worker_notice 640 677 = "#FFFFFF"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
