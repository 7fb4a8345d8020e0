# Shared by ./play and ./test: installs what is missing and builds. Source it from the project's root.

say() { printf '\033[1m%s\033[0m\n' "$*" >&2; }

# install_packages [EXTRA...]: those of tools/packages.txt and the extra ones.
install_packages() {
    local wanted missing=() package
    mapfile -t wanted < <(grep -v '^#' tools/packages.txt | sort -u)
    wanted+=("$@")
    command -v npm >/dev/null || wanted+=(npm)

    if ! command -v apt-get >/dev/null; then
        [ -d build ] || say "This is not Debian, so nothing is installed. You need the equivalents of: ${wanted[*]}"
        return
    fi
    local installed
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    for package in "${wanted[@]}"; do
        grep -qxF "$package" <<<"$installed" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    local as_root=()
    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            say "Installing needs root, and there is no sudo. As root, run: apt-get install ${missing[*]}"
            exit 1
        fi
        as_root=(sudo)
    fi
    say "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure PRESET [CMAKE OPTIONS...]: the first time, and whenever options are given.
configure() {
    local preset=$1
    shift
    if [ $# -gt 0 ] || [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" "$@" --log-level=WARNING >/dev/null
    fi
}
