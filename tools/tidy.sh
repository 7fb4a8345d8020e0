#!/usr/bin/env bash
# Runs clang-tidy over the game, the tools and the tests, with the checks of .clang-tidy.
# Usage: tools/tidy.sh [FILE_REGEX]. Needs a release build for its compile database, and clang-tidy 16 or later:
# Debian 12's version 14 cannot parse its standard library's ranges.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/setup.sh
install_packages clang-tidy-16
configure release
cmake --build build/release

# clang cannot read gcc's precompiled headers, so each file includes the plain header list instead.
out=build/tidy
mkdir -p "$out"
for header in build/release/CMakeFiles/*_headers.dir/cmake_pch.hxx; do
    layer=$(basename "$(dirname "$header")" .dir)
    cp "$header" "$out/$layer.hxx"
done
sed -E "s# -include [^ ]*/CMakeFiles/([a-z]+_headers)\.dir/cmake_pch\.hxx# -include $PWD/$out/\1.hxx#g;
        s# -(fpch-preprocess|Winvalid-pch)##g" build/release/compile_commands.json >"$out/compile_commands.json"

run-clang-tidy-16 -quiet -p "$out" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
    -header-filter="^$PWD/(src|tools|tests)/" "${1:-^$PWD/(src|tools|tests)/}"
