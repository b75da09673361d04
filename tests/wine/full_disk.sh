#!/usr/bin/env bash
# The Windows build's owned-file write on a disk that fills up midway. Under Wine a file-size
# limit (ulimit -f, SIGXFSZ ignored) makes WriteFile fail past 64 KiB: a 17 000-byte file
# saved with 100 000 bytes must report the error and keep its old bytes, whether it is plain,
# hard-linked or reached through a symbolic link, with nothing left beside it. Then a save
# with room must reach every name, and leave the link a link.
# Callers set CHILD (wine_test_child.exe) and WINE_RUN (the Wine wrapper).
set -euo pipefail

work=$(mktemp -d)
keeper_pid=""
cleanup() {
    [[ -n $keeper_pid ]] && kill "$keeper_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

windows_path() { echo "Z:$(tr / '\\' <<<"$1")"; }

# The prefix's wineserver must not run under the limit (it writes the registry): a client
# started without it keeps one running for the whole test.
bash "$WINE_RUN" "$CHILD" sleep 120000 "$(windows_path "$work/keeper-done")" >/dev/null 2>&1 &
keeper_pid=$!
bash "$WINE_RUN" "$CHILD" exit 0 || fail "Wine does not start"

save() { # FOLDER TARGET-NAME COUNT [LIMIT-KIB]
    local folder=$1 name=$2 count=$3 limit=${4:-unlimited}
    (
        trap '' XFSZ
        ulimit -f "$limit"
        cd "$folder"
        exec bash "$WINE_RUN" "$CHILD" write-owned "$name" "$name.tovrin-tmp" "$count"
    )
}

old=$(head -c 17000 /dev/zero | tr '\0' o)
for shape in plain hard-linked symlinked; do
    folder=$work/$shape
    mkdir "$folder"
    printf '%s' "$old" >"$folder/notes.txt"
    target=notes.txt
    case $shape in
    hard-linked) ln "$folder/notes.txt" "$folder/other-name.txt" ;;
    symlinked)
        ln -s notes.txt "$folder/link.txt"
        target=link.txt
        ;;
    esac
    names_before=$(ls -A "$folder")

    status=0
    error=$(save "$folder" "$target" 100000 64) || status=$?
    [[ $status == 1 && -n $error ]] || fail "$shape: no error reported (exit $status: $error)"
    [[ $(cat "$folder/notes.txt") == "$old" ]] ||
        fail "$shape: the file changed to $(stat -c %s "$folder/notes.txt") bytes ($error)"
    [[ $(ls -A "$folder") == "$names_before" ]] || fail "$shape: files left behind: $(ls -A "$folder")"

    save "$folder" "$target" 5 || fail "$shape: the save with room failed"
    for name in $names_before; do
        [[ $(cat "$folder/$name") == nnnnn ]] || fail "$shape: $name does not show the new bytes"
    done
    [[ $(ls -A "$folder") == "$names_before" ]] || fail "$shape: files left behind: $(ls -A "$folder")"
    case $shape in
    hard-linked)
        [[ $(stat -c %i "$folder/notes.txt") == $(stat -c %i "$folder/other-name.txt") ]] ||
            fail "hard-linked: the names were split"
        ;;
    symlinked) [[ -L $folder/link.txt ]] || fail "symlinked: the link was replaced by a file" ;;
    esac
    echo "$shape: the failed write kept the file; the save with room reached every name"
done
