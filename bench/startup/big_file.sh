# Sourced by the big-file benchmarks: write_big_file PATH [lf|crlf] writes 1 GiB of one
# ordinary line of text over and over, with LF or CR LF breaks.
write_big_file() {
    local line='a line of an ordinary text file, sixty-odd characters long.'
    [ "${2:-lf}" = crlf ] && line+=$'\r'
    head -c $((1024 * 1024 * 1024)) <(yes "$line") >"$1"
}
