#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the desktop program once it exists.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" --parallel "$(nproc)"

program="$root/build/release/bin/Zonalyx"
if [ -x "$program" ]; then
  # The program opens the constituent database "zlx_db.sql" of its working directory.
  cd "$(dirname "$program")"
  exec "$program"
fi
echo "Built the libraries; the desktop program is not part of this build yet, so there is nothing to start."
