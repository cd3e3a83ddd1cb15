#!/usr/bin/env bash
# Installs what the build needs, builds Quorvex and starts it from the install folder that
# the build lays out. Arguments are passed to the program (for example -pro or a job file).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build="$here/build/release"
bash "$here/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEX_TESTS=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display found (DISPLAY and WAYLAND_DISPLAY are not set)."
  echo "run: Quorvex starts offscreen: it runs, but its windows cannot be seen."
  echo "run: to see them, start it from a desktop session or under xvfb-run."
  export QT_QPA_PLATFORM=offscreen
fi
exec "$build/dist/quorvex" "$@"
