#!/usr/bin/env bash
# Checks the sources against .clang-format and .clang-tidy. Needs a
# configured build folder (compile_commands.json): the first argument,
# build by default. A second argument names a configured Windows build
# folder (MinGW-w64, each source compiled on its own): the Windows sources
# are checked from its compile commands, with the cross compiler's C++
# headers.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
windows_build=${2:-}
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# Runs clang-tidy over the sources that match regex; fails on a finding.
tidy() {
  local database=$1 regex=$2 log=$3
  shift 3
  run-clang-tidy -quiet -p "$database" -j"$(nproc)" "$@" "$regex" >"$log" 2>&1 ||
    { grep -E 'warning:|error:' "$log" | grep -v 'warnings generated'; exit 1; }
}

tidy "$build" "$PWD/(activity|platform|engine|statusbar|softbutton|shell|window|app)/.*\.cpp$" \
  "$build/clang-tidy.log"
if [ -n "$windows_build" ]; then
  # clang parses for the MinGW-w64 target, with the cross compiler's own
  # C++ library headers in place of the host's.
  target=(-extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-nostdinc++)
  while read -r folder; do
    target+=("-extra-arg=-isystem$folder")
  done < <(x86_64-w64-mingw32-g++-posix -E -x c++ -v - </dev/null 2>&1 |
    sed -n '/#include <...> search starts here:/,/End of search list/p' | grep '^ /.*c++')
  tidy "$windows_build" "$PWD/(platform|shell|softbutton|statusbar|window|app)/(windows|win32)/.*\.cpp$" \
    "$windows_build/clang-tidy.log" "${target[@]}"
fi
echo "Style: clang-format and clang-tidy found nothing."
