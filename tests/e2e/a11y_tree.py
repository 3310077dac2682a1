#!/usr/bin/python3
"""Prints the accessibility tree of one application as a screen reader gets it
over AT-SPI: one line per object, tab-separated: depth, role, name,
description, and the names of the objects that label it.

    a11y_tree.py APPLICATION-NAME

Exits 1 when no application of that name is on the accessibility bus."""
import sys

import pyatspi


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


def dump(node, depth):
    if node is None or depth > 12:
        return
    one_line = lambda text: (text or "").replace("\n", " ").replace("\t", " ")
    print(f"{depth}\t{node.getRoleName()}\t{one_line(node.name)}\t{one_line(node.description)}\t{labels_of(node)}")
    for child in node:
        dump(child, depth + 1)


def main():
    wanted = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == wanted:
            dump(app, 0)
            return 0
    print("no application named " + wanted, file=sys.stderr)
    return 1


sys.exit(main())
