#!/usr/bin/env bash
# `./play --help` answers before anything is built, with the same options as the game it would build.
set -euo pipefail
game=$1
play=$(dirname "$(readlink -f "$0")")/../play
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
cp "$play" "$fresh/play"
# A clone without a build, and without the tools to make one: were the script to try, it would fail.
"$fresh/play" --help >"$fresh/said"
"$game" --help | sed 's/^Usage: .* \[OPTIONS\]$/Usage: .\/play [OPTIONS]/' >"$fresh/wanted"
diff -u "$fresh/wanted" "$fresh/said"
