# File names beyond the interface font, above U+FFFF included, are drawn in their tab labels
# with fallback glyphs: an emoji with an ideograph beyond the first plane, and Japanese. Each
# label must differ from one of real replacement characters, which is what a toolkit with
# 16-bit characters draws for the first.
source "$(dirname "$0")/harness.sh"
fc-list ':lang=ja' file | grep -q . || fail "no Japanese font is installed (fonts-noto-cjk)"
start_xvfb
emoji=$'\U0001F600\U00020B9F.txt'
replacement=$'\uFFFD\uFFFD.txt'
japanese=$'\u65E5\u672C.txt'
for name in "$emoji" "$replacement" "$japanese" last.txt; do
    printf 'x\r\n' >"$work/$name"
done
start_app "$emoji" "$replacement" "$japanese" last.txt
focus_window "last.txt - Tovrin Notepad"
xdotool mousemove $((win_x + 640)) $((win_y + 300))
wait_painted tab_labels_start

# Tabs are 220 points apart from x = 6 and their labels start 12 in: the label of tab N
# (from 0) is cropped into NAME_N.png.
label() {
    convert "$OUT/$1.png" -crop "150x22+$((win_x + 6 + 220 * $2 + 12))+$((win_y + 10))" +repage \
        "$OUT/$1_$2.png"
}
differ() {
    [ "$(compare -metric AE "$OUT/$1_$2.png" "$OUT/$1_$3.png" null: 2>&1 || true)" != 0 ]
}
drawn=false
for _ in $(seq 50); do
    screenshot tab_labels
    label tab_labels 0
    label tab_labels 1
    label tab_labels 2
    if differ tab_labels 0 1 && differ tab_labels 2 1; then
        drawn=true
        break
    fi
    sleep 0.1
done
$drawn || fail "a tab label draws replacement characters (see tab_labels_0.png .. _2.png)"
ink=$(ink_pixels tab_labels_0 0 0 150 22)
[ "$ink" -ge 30 ] || fail "the emoji tab's label shows only $ink dark pixels"
convert "$OUT/tab_labels.png" -crop "700x40+$win_x+$win_y" +repage "$OUT/tab_labels_strip.png"
echo "ok"
