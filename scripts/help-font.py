#!/usr/bin/python3
"""Prints the font of the help's text as a reader gets it through AT-SPI (F1 opens the help):
with QT_QPA_PLATFORMTHEME=gtk3, the desktop's font from GTK's settings reaches it.
Usage: scripts/desktop-font-check.sh (which runs it through scripts/atspi-check.sh)"""
import subprocess
import sys
import time

from atspi_tree import find, find_app, text_of

pca = find_app()
time.sleep(1)
subprocess.run(["xdotool", "windowfocus", "--sync", sys.argv[2]], check=True)
subprocess.run(["xdotool", "key", "F1"], check=True)
time.sleep(1)
for _ in range(20):
    help_window = next((w for w in pca if w is not None and w.name == "Pomoc"), None)
    if help_window is not None:
        break
    time.sleep(0.3)
if help_window is None:
    print([w.name for w in pca if w is not None])
    sys.exit("FAILED: F1 opened no help")



text = find(help_window, lambda n: text_of(n).startswith("Co pokazuje"))
attributes, start, end = text.queryText().getAttributeRun(0, True)
wanted = {k: v for k, v in (a.split(":", 1) for a in attributes) if k in ("family-name", "size")}
print(f"help text: {wanted.get('family-name', '?')} {wanted.get('size', '?')}")
