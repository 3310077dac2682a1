#!/usr/bin/env python3
"""Watches the X display for top-level windows being mapped.

Runs xev on the root window (substructure and property events) and prints,
one line each, flushed at once:

    ready <unix time>                         once a property change on the
                                              root window named _BENCH_PING
                                              shows that it is listening
    map <unix time> <window id> <override>    a child of the root window was
                                              mapped (override: yes or no)

The time is taken when xev's report is read, on the same clock as bash's
$EPOCHREALTIME, so a script can subtract its own launch time from it.
"""
import re
import subprocess
import sys
import time

HEAD = re.compile(r"^(\w+) event, serial")
MAP_BODY = re.compile(r"window (0x[0-9a-fA-F]+), override (\w+)")


def main() -> int:
    xev = subprocess.Popen(
        ["stdbuf", "-oL", "xev", "-root", "-event", "substructure", "-event", "property"],
        stdout=subprocess.PIPE,
        text=True,
        bufsize=1,
    )
    assert xev.stdout is not None
    pending = None  # (kind, time) of the event whose lines are being read
    for line in xev.stdout:
        now = time.time()
        head = HEAD.match(line)
        if head:
            pending = (head.group(1), now)
            continue
        if pending is None:
            continue
        kind, seen = pending
        if kind == "MapNotify":
            body = MAP_BODY.search(line)
            if body:
                override = "yes" if body.group(2).lower() in ("yes", "true") else "no"
                print(f"map {seen:.6f} {int(body.group(1), 16)} {override}", flush=True)
                pending = None
        elif kind == "PropertyNotify":
            if "_BENCH_PING" in line:
                print(f"ready {seen:.6f}", flush=True)
                pending = None
    return xev.wait()


if __name__ == "__main__":
    sys.exit(main())
