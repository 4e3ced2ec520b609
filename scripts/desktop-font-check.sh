#!/usr/bin/env bash
# The help follows the desktop's font: the real program on a virtual display under Qt's GTK theme,
# with GTK's font set to Liberation Sans 10 and then 16 in a settings.ini of its own; the help's
# text as a reader gets it through AT-SPI (scripts/help-font.py) must take each setting's face and
# be larger at the larger one.
# Usage: scripts/desktop-font-check.sh [BINARY] [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
binary="$(realpath "${1:-build/test/pca}")"
outdir="$(realpath -m "${2:-build/desktop-font}")"
mkdir -p "$outdir"
sizes=()
for points in 10 16; do
  config="$outdir/config-$points"
  mkdir -p "$config/gtk-3.0"
  printf '[Settings]\ngtk-font-name=Liberation Sans %s\n' "$points" >"$config/gtk-3.0/settings.ini"
  said="$(XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=gtk3 scripts/atspi-check.sh "$binary" "$outdir/$points" \
          scripts/help-font.py 2>/dev/null | grep '^help text: ' || true)"
  echo "GTK font Liberation Sans $points: ${said:-nothing read}"
  [[ "$said" == 'help text: "Liberation Sans" '* ]] || { echo "desktop font: FAILED, the help did not take the desktop's face"; exit 1; }
  sizes+=("${said##* }")
done
if [ "${sizes[1]}" -gt "${sizes[0]}" ]; then
  echo "desktop font: the help's text is ${sizes[0]} pt at the desktop's 10 and ${sizes[1]} pt at its 16"
else
  echo "desktop font: FAILED, the help's text is ${sizes[0]} pt at 10 and ${sizes[1]} pt at 16"
  exit 1
fi
