#!/usr/bin/env bash
# Records the reference pictures in tests/references again, after an intended change to what the card or
# the meter draws. Look at every picture that changed before committing, and say in the commit why the new
# pictures are right.
set -euo pipefail
cd "$(dirname "$0")/.."

# The pictures' text is set in the faces this installs, as on the machines the tests run on.
./scripts/setup-deps.sh

build="${OSTREL_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target ostrel_cardui_tests ostrel_plugin_tests ostrel_plugin_window_tests

export OSTREL_RECORD_REFERENCES=1
"$build/tests/cardui/ostrel_cardui_tests" --gtest_filter='*Reference.*'
"$build/tests/plugin/ostrel_plugin_tests" --gtest_filter='*Reference.*'
# The card with the pointer over a row, as its window shows it on a virtual display.
xvfb-run -a -s "-screen 0 1280x1280x24" "$build/tests/plugin/ostrel_plugin_window_tests" --gtest_filter='*CardFollowsPointer.*'
git status --short tests/references
