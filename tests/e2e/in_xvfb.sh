# in_xvfb.sh PROGRAM ARGS... : runs a program in a private Xvfb and ends with its exit code.
OUT=${OUT:-$(mktemp -d)}
source "$(dirname "$0")/harness.sh"
start_xvfb
"$@"
