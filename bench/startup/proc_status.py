"""A process's figures from /proc/PID/status, for the start-up benchmarks."""


def status_kib(pid, key):
    """The value of `key` (VmRSS, VmHWM, ...) in KiB, or 0 when the process has none."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(key):
                return int(line.split()[1])
    return 0
