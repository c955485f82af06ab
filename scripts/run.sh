#!/usr/bin/env bash
# Builds Ostrel, installs the VST3 and LV2 plug-ins for the current user and
# starts the Standalone application.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup-deps.sh

build="${OSTREL_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Ostrel_VST3 Ostrel_LV2 Ostrel_Standalone

artefacts="$build/Ostrel_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.lv2"
rm -rf "$HOME/.vst3/Ostrel.vst3" "$HOME/.lv2/Ostrel.lv2"
cp -R "$artefacts/VST3/Ostrel.vst3" "$HOME/.vst3/"
cp -R "$artefacts/LV2/Ostrel.lv2" "$HOME/.lv2/"
echo "Installed $HOME/.vst3/Ostrel.vst3 and $HOME/.lv2/Ostrel.lv2"

exec "$artefacts/Standalone/Ostrel"
