#!/usr/bin/env bash
# Checks the sources against .clang-format and .clang-tidy. Needs a
# configured build folder (compile_commands.json): the first argument,
# build by default.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
run-clang-tidy -quiet -p "$build" -j"$(nproc)" \
  "$PWD/(platform|engine|statusbar|softbutton|shell|window|app)/.*\.cpp$" >"$build/clang-tidy.log" 2>&1 ||
  { grep -E 'warning:|error:' "$build/clang-tidy.log" | grep -v 'warnings generated'; exit 1; }
echo "Style: clang-format and clang-tidy found nothing."
