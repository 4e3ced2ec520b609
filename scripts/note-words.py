#!/usr/bin/python3
"""Prints what the window says, through AT-SPI, of each component's groups, of whether component 1
separates the table's two groups (the help's last section) and of what the last edits changed, for
four tables: the start, variable 1 of observation 1 typed as 0,5 then Alt+O, Ctrl+Z back to the
start, then variable 2 of observation 20 typed as 0,5 then Alt+O.
Usage: scripts/atspi-check.sh build/test/pca build/note-words scripts/note-words.py"""
import subprocess
import sys
import time

import pyatspi

from atspi_tree import find, find_app, text_of

window_id = sys.argv[2]


def keys(*names, refocus=True):
    """Types the keys to whatever has the focus: the main window first, unless a dialog is open
    (no window manager here gives the focus back)."""
    if refocus:
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        time.sleep(0.15)
    time.sleep(0.5)



def words(pca, step):
    window = pca.getChildAtIndex(0)
    chart = find(window, lambda n: n.getRole() == pyatspi.ROLE_CHART and n.parent.getRole() != pyatspi.ROLE_CHART)
    note = find(window, lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("Od ostatnio"))
    print(f"== {step}\ndescription: {chart.description}")
    print("note label: " + (note.name if note is not None and note.getState().contains(pyatspi.STATE_SHOWING) else "(none)"))
    keys("F1")
    help_window = next(w for w in pca if w is not None and w.name == "Pomoc")
    texts = [text_of(n) for n in [find(help_window, lambda n: "Co teraz pokazuje wykres" in text_of(n))] if n]
    now = texts[0][texts[0].index("Co teraz pokazuje wykres"):] if texts else "(not found)"
    print(f"help: {now}\n")
    keys("Escape", refocus=False)


pca = find_app()
time.sleep(1)
words(pca, "the start")
keys("t", "0", "comma", "5", "Return", "Escape", "alt+o")
words(pca, "variable 1, observation 1 typed as 0,5, then Alt+O")
keys("ctrl+z")
words(pca, "Ctrl+Z: back to the start")
keys("t", *["Down"] * 19, "Right", "0", "comma", "5", "Return", "Escape", "alt+o")
words(pca, "variable 2, observation 20 typed as 0,5, then Alt+O")
