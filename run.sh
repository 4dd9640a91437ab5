#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sem tela gráfica (DISPLAY vazio): iniciando dentro de xvfb-run." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/zepran "$@"
fi
exec build/zepran "$@"
