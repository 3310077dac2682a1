#!/usr/bin/python3
"""Prints what a screen reader gets of one application over AT-SPI: one line
per object, tab-separated: depth, role, name, description, the names of the
objects that label it, and its states among checkable, checked, selected and
focused.

    a11y_tree.py APPLICATION-NAME
        the tree of the application's windows
    a11y_tree.py --focused-menu APPLICATION-NAME READY-FILE SECONDS
        waits for the keyboard to move into a menu of the application, as a
        screen reader learns of an open popup menu (Qt lists popups among no
        window's children), and prints that menu with its items; creates
        READY-FILE once it listens
    a11y_tree.py --renamed APPLICATION-NAME READY-FILE SECONDS
        waits for the application to tell that a table cell was renamed and
        prints the cell's new name (a reader that holds the cells learns so)

Exits 1 when no application of that name is on the accessibility bus, or no
menu took the keyboard or no cell was renamed within SECONDS."""
import sys

import pyatspi

SHOWN_STATES = (("checkable", pyatspi.STATE_CHECKABLE), ("checked", pyatspi.STATE_CHECKED),
                ("selected", pyatspi.STATE_SELECTED), ("focused", pyatspi.STATE_FOCUSED))
MENU_ROLES = (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU)


def labels_of(node):
    names = []
    try:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    names.append(relation.getTarget(i).name or "")
    except Exception:  # an object that went away while being read
        pass
    return ",".join(names)


def states_of(node):
    try:
        states = node.getState()
        return ",".join(name for name, state in SHOWN_STATES if states.contains(state))
    except Exception:
        return ""


def dump(node, depth):
    if node is None or depth > 12:
        return
    one_line = lambda text: (text or "").replace("\n", " ").replace("\t", " ")
    print(f"{depth}\t{node.getRoleName()}\t{one_line(node.name)}\t{one_line(node.description)}\t"
          f"{labels_of(node)}\t{states_of(node)}")
    for child in node:
        dump(child, depth + 1)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    print("no application named " + name, file=sys.stderr)
    return None


def focused_menu(name, ready_file, seconds):
    if application(name) is None:
        return 1

    def menu_of(event):
        menu = event.source.parent if event.detail1 == 1 else None
        return menu if menu is not None and menu.getRole() in MENU_ROLES else None

    menu = listen(name, "object:state-changed:focused", ready_file, seconds, menu_of)
    if menu is None:
        print("no menu of " + name + " took the keyboard", file=sys.stderr)
        return 1
    dump(menu, 0)
    return 0


def listen(name, event_name, ready_file, seconds, take):
    """Runs the event loop until take(event) returns something or SECONDS
    pass; returns what it returned, or None."""
    found = []

    def on_event(event):
        try:
            if found or event.source.getApplication().name != name:
                return
            result = take(event)
            if result is not None:
                found.append(result)
                pyatspi.Registry.stop()
        except Exception:  # an object that went away while being read
            pass

    pyatspi.Registry.registerEventListener(on_event, event_name)
    from gi.repository import GLib
    GLib.timeout_add(100, lambda: open(ready_file, "w").close() and False)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    return found[0] if found else None


def renamed_cell(name, ready_file, seconds):
    if application(name) is None:
        return 1
    cell = listen(name, "object:property-change:accessible-name", ready_file, seconds,
                  lambda event: event.source.name if event.source.getRole() == pyatspi.ROLE_TABLE_CELL else None)
    if cell is None:
        print("no table cell of " + name + " was renamed", file=sys.stderr)
        return 1
    print(cell)
    return 0


def main():
    if sys.argv[1] == "--focused-menu":
        return focused_menu(sys.argv[2], sys.argv[3], float(sys.argv[4]))
    if sys.argv[1] == "--renamed":
        return renamed_cell(sys.argv[2], sys.argv[3], float(sys.argv[4]))
    app = application(sys.argv[1])
    if app is None:
        return 1
    dump(app, 0)
    return 0


sys.exit(main())
