#!/usr/bin/env bash
# Builds Bullet and SDL2 for WebAssembly from Debian's own source packages, into a cache outside
# the clone that later runs (and CI) reuse. Prints the install prefix on stdout.
#   tools/web/build_deps.sh            the cache is $RINGFENCE_WEB_CACHE, else ~/.cache/ringfence-web
# The source-package entry is derived from the machine's apt sources: the same archives and
# suites, for deb-src. Nothing here names a host.
set -euo pipefail

cache=${RINGFENCE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ringfence-web}
say() { printf '==> %s\n' "$*" >&2; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

version_of() { apt-cache policy "$1" | awk '/Candidate:/ {print $2}'; }
bullet_version=$(version_of libbullet-dev)
sdl_version=$(version_of libsdl2-dev)
emcc_version=$(emcc -dumpversion 2>/dev/null || echo unknown)
prefix="$cache/prefix-bullet${bullet_version}-sdl${sdl_version}-emcc${emcc_version}"
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

# deb-src entries mirroring the deb ones (deb822 files and one-line lists alike).
ensure_source_entries() {
    if apt-get source --download-only --print-uris bullet >/dev/null 2>&1; then return 0; fi
    local out=/etc/apt/sources.list.d/ringfence-deb-src.sources tmp
    tmp=$(mktemp)
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$out" ] || continue
        sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' >>"$tmp"
        echo >>"$tmp"
    done
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >/etc/apt/sources.list.d/ringfence-deb-src.list.tmp || true
        if [ -s /etc/apt/sources.list.d/ringfence-deb-src.list.tmp ]; then
            as_root mv /etc/apt/sources.list.d/ringfence-deb-src.list.tmp /etc/apt/sources.list.d/ringfence-deb-src.list
        else
            rm -f /etc/apt/sources.list.d/ringfence-deb-src.list.tmp
        fi
    fi
    if [ -s "$tmp" ]; then as_root install -m 644 "$tmp" "$out"; fi
    rm -f "$tmp"
    say "source packages: apt-get update with deb-src entries"
    as_root apt-get update -qq
}

fetch() {  # PACKAGE -> prints the unpacked folder
    local package=$1 dir
    dir=$(find "$cache/src/$package" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)
    if [ -z "$dir" ]; then
        mkdir -p "$cache/src/$package"
        (cd "$cache/src/$package" && apt-get source --download-only -qq "$package" >&2 &&
            dpkg-source -x --no-check ./*.dsc >&2)
        dir=$(find "$cache/src/$package" -mindepth 1 -maxdepth 1 -type d | head -1)
    fi
    echo "$dir"
}

command -v emcmake >/dev/null || { echo "emscripten is missing (apt-get install emscripten)" >&2; exit 1; }
command -v dpkg-source >/dev/null || { echo "dpkg-dev is missing (apt-get install dpkg-dev)" >&2; exit 1; }
ensure_source_entries
jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p "$prefix"

bullet_src=$(fetch bullet)
say "building Bullet $bullet_version for WebAssembly"
emcmake cmake -S "$bullet_src" -B "$cache/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF >/dev/null
cmake --build "$cache/build/bullet" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >/dev/null
cmake --install "$cache/build/bullet" >/dev/null 2>&1 || true
# Bullet's install step also wants targets we did not build; the three libraries and headers are
# what the game needs, so copy them where the install may have stopped short.
mkdir -p "$prefix/lib" "$prefix/include/bullet"
find "$cache/build/bullet" -name 'lib*.a' \( -name 'libLinearMath.a' -o -name 'libBulletCollision.a' \
    -o -name 'libBulletDynamics.a' \) -exec cp {} "$prefix/lib/" \;
(cd "$bullet_src/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)

sdl_src=$(fetch libsdl2)
say "building SDL2 $sdl_version for WebAssembly (the configure step takes a few minutes)"
emcmake cmake -S "$sdl_src" -B "$cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_TESTS=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
cmake --build "$cache/build/sdl2" -j "$jobs" >/dev/null
cmake --install "$cache/build/sdl2" >/dev/null

touch "$prefix/.complete"
echo "$prefix"
