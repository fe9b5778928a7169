#!/usr/bin/env bash
# Builds the static MinGW-w64 libraries the Windows build links and Debian has no MinGW
# package of: flac, libpng, libjpeg-turbo and googletest, from Debian's own source packages.
# The result is cached outside the clone, keyed by the source versions, the compiler and
# this script, so a warm run costs nothing. Prints the install prefix on its last line.
#
#   MINGW_DEPS_CACHE   cache folder (default $HOME/.cache/deskpanel-mingw-deps)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${MINGW_DEPS_CACHE:-$HOME/.cache/deskpanel-mingw-deps}
toolchain=$root/cmake/mingw-w64.cmake
triple=x86_64-w64-mingw32

log() { echo "build-deps: $*" >&2; }

# Source packages, and the binary package whose installed version names the source wanted.
sources=(flac libpng1.6 libjpeg-turbo googletest)
declare -A version_of=(
    [flac]=libflac-dev [libpng1.6]=libpng-dev [libjpeg-turbo]=libjpeg62-turbo-dev [googletest]=googletest)

declare -A wanted
key_text="$("$triple-g++-posix" -dumpfullversion) $(sha256sum "$0" | cut -c1-16)"
for src in "${sources[@]}"; do
    wanted[$src]=$(dpkg-query -W -f='${source:Version}' "${version_of[$src]}" 2>/dev/null || true)
    key_text+=" $src=${wanted[$src]}"
done
key=$(echo "$key_text" | sha256sum | cut -c1-16)
prefix=$cache/$key

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

log "building into $prefix ($key_text)"
work=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-mingw-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src" "$prefix"

# A deb-src list of our own: the system's apt configuration is left alone.
. /etc/os-release
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat > "$work/apt/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian $VERSION_CODENAME main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $VERSION_CODENAME-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $VERSION_CODENAME-security main
EOF
: > "$work/apt/status"
apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/none"
          -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
          -o "Dir::State::Status=$work/apt/status" -o Debug::NoLocking=1 -o APT::Sandbox::User=root
          -o Acquire::Retries=3)
timeout 300 apt-get "${apt_opts[@]}" -qq update >&2

# The installed version first; when the archive no longer serves it, the newest one it does.
fetched=()
for src in "${sources[@]}"; do
    mapfile -t versions < <( { [ -n "${wanted[$src]}" ] && echo "${wanted[$src]}";
        apt-cache "${apt_opts[@]}" showsrc "$src" | sed -n 's/^Version: //p' | sort -Vr; } | awk '!seen[$0]++')
    ok=
    for v in "${versions[@]}"; do
        if (cd "$work/src" && timeout 300 apt-get "${apt_opts[@]}" -qq source --download-only "$src=$v" >/dev/null 2>&1); then
            ok=$v
            break
        fi
        log "$src $v could not be fetched"
    done
    [ -n "$ok" ] || { log "no source of $src could be fetched"; exit 1; }
    # apt has checked the files against the signed index; dpkg-source only unpacks and patches.
    (cd "$work/src" && dpkg-source -x "$src"_"${ok#*:}".dsc "$src" > "$work/$src-unpack.log" 2>&1) \
        || { cat "$work/$src-unpack.log" >&2; exit 1; }
    fetched+=("$src=$ok")
done

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/deskpanel-ccache}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

build() {   # name, cmake options...
    local name=$1; shift
    log "building $name"
    cmake -S "$work/src/$name" -B "$work/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        "${launcher[@]}" "$@" > "$work/$name.log" 2>&1 \
    && cmake --build "$work/build/$name" --target install >> "$work/$name.log" 2>&1 \
    || { tail -40 "$work/$name.log" >&2; exit 1; }
}

build flac -DWITH_OGG=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
    -DBUILD_CXXLIBS=OFF -DINSTALL_MANPAGES=OFF -DBUILD_UTILS=OFF -DENABLE_MULTITHREADING=OFF
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT=/usr/$triple
build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
build googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

# JUCE's JPEG loader reads libjpeg's internals (JPEG_INTERNALS), and declares `boolean` in
# its own namespace: after <windows.h> the stock jconfig.h would skip that typedef.
cp "$work/src/libjpeg-turbo/jpegint.h" "$prefix/include/"
sed -i '/#ifndef __RPCNDR_H__/{N;N;s/#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' \
    "$prefix/include/jconfig.h"
grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h" || { log "jconfig.h not as expected"; exit 1; }

printf '%s\n' "${fetched[@]}" > "$prefix/versions.txt"
touch "$prefix/.complete"
log "done: ${fetched[*]}"
echo "$prefix"
