#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the desktop program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Zonalyx is built, but there is no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi

# The program opens the shipped constituent database "zlx_db.sql" of its working directory and
# writes its crash files there: the build's bin/ folder, not the user's.
cd "$root/build/release/bin"
exec ./Zonalyx
