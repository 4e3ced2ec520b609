"""Finding pca and its objects on the accessibility bus, for scripts/atspi-read.py and
scripts/note-words.py."""
import sys
import time

import pyatspi


def find_app():
    """pca's Qt tree; under Qt's GTK theme GTK registers an empty one of the same name too."""
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower() == "pca" and app.childCount > 0:
                return app
        time.sleep(0.1)
    sys.exit("FAILED: pca is not on the accessibility bus")


def text_of(node):
    """The node's text, or "" where it has no text interface."""
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find(node, predicate):
    if predicate(node):
        return node
    for child in children(node):
        found = find(child, predicate)
        if found is not None:
            return found
    return None
