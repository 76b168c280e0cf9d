#!/usr/bin/env python3
"""Prints the accessibility tree of one application on the AT-SPI bus, one
JSON object a line (depth, role, name, description, states, actions).

Usage: atspi_dump.py <process id>
Exits 2 when the application is not (yet) on the bus.
"""
import json
import sys

import pyatspi


def walk(node, depth, out, seen):
    if node is None or depth > 60:
        return
    key = hash(node)
    if key in seen:
        return
    seen.add(key)
    states = node.getState()
    try:
        action = node.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        actions = []
    out.append({
        "depth": depth,
        "role": node.getRoleName(),
        "name": node.name or "",
        "description": node.description or "",
        "showing": states.contains(pyatspi.STATE_SHOWING),
        "visible": states.contains(pyatspi.STATE_VISIBLE),
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
        "actions": actions,
    })
    for i in range(node.childCount):
        try:
            walk(node.getChildAtIndex(i), depth + 1, out, seen)
        except Exception:  # a child that went away while walking
            continue


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        try:
            if app.get_process_id() != pid:
                continue
        except Exception:
            continue
        out = []
        walk(app, 0, out, set())
        for line in out:
            print(json.dumps(line))
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
