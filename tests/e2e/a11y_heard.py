#!/usr/bin/python3
"""Prints what a screen reader is told by one application over AT-SPI while
it listens: one line per event, tab-separated: what happened ("focused" when
an object took the keyboard, "checked" or "unchecked" when its tick
changed), the object's role, its name, its states among checkable, checked
and focused as read when the event came, and the names of its actions
("Toggle" for an item that is ticked and unticked).

    a11y_heard.py APPLICATION-NAME READY-FILE STOP-FILE SECONDS

Creates READY-FILE once it listens; stops once STOP-FILE exists or after
SECONDS. Exits 1 when no application of that name is on the accessibility
bus."""
import os
import sys

import pyatspi
from gi.repository import GLib

SHOWN_STATES = (("checkable", pyatspi.STATE_CHECKABLE), ("checked", pyatspi.STATE_CHECKED),
                ("focused", pyatspi.STATE_FOCUSED))


def states_of(node):
    try:
        states = node.getState()
        return ",".join(name for name, state in SHOWN_STATES if states.contains(state))
    except Exception:  # an object that went away while being read
        return ""


def actions_of(node):
    try:
        action = node.queryAction()
        return ",".join(action.getName(i) for i in range(action.nActions))
    except Exception:  # no actions, or an object that went away
        return ""


def main():
    name, ready_file, stop_file, seconds = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    if not any(app is not None and app.name == name for app in pyatspi.Registry.getDesktop(0)):
        print("no application named " + name, file=sys.stderr)
        return 1

    def on_event(event):
        try:
            if event.source.getApplication().name != name:
                return
            if event.type.endswith(":focused"):
                if event.detail1 != 1:
                    return
                what = "focused"
            else:
                what = "checked" if event.detail1 == 1 else "unchecked"
            source = event.source
            print(f"{what}\t{source.getRoleName()}\t{source.name or ''}\t{states_of(source)}\t{actions_of(source)}",
                  flush=True)
        except Exception:  # an object that went away while being read
            pass

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused", "object:state-changed:checked")

    def stop_when_asked():
        if os.path.exists(stop_file):
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(100, lambda: open(ready_file, "w").close() and False)
    GLib.timeout_add(100, stop_when_asked)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    return 0


sys.exit(main())
