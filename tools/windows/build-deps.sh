#!/usr/bin/env bash
# Builds the static MinGW-w64 libraries the Windows build links and Debian has no MinGW
# package of, from Debian's own source packages: flac, libpng, libjpeg-turbo, googletest,
# mpg123 (libmpg123 + libout123 with the win32 output built in), LAME (libmp3lame) and
# OpenSSL 3 (libssl + libcrypto).
#
# Each package is cached on its own, outside the clone, keyed by its source version, the
# compiler and its own build recipe below, so adding or changing one package never rebuilds
# the others. The packages are then joined (hard links) into one prefix, itself cached by the
# packages' keys. A warm run costs nothing. Prints that prefix on its last line.
#
#   MINGW_DEPS_CACHE   cache folder (default $HOME/.cache/deskpanel-mingw-deps)
#   MINGW_DEPS_TIMES   when set, a file that gets one "<package> <seconds>" line per build
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${MINGW_DEPS_CACHE:-$HOME/.cache/deskpanel-mingw-deps}
toolchain=$root/cmake/mingw-w64.cmake
triple=x86_64-w64-mingw32
jobs=$(nproc)

log() { echo "build-deps: $*" >&2; }

# Source packages, and the binary package whose installed version names the source wanted.
packages=(flac libpng1.6 libjpeg-turbo googletest mpg123 lame openssl)
declare -A version_of=(
    [flac]=libflac-dev [libpng1.6]=libpng-dev [libjpeg-turbo]=libjpeg62-turbo-dev [googletest]=googletest
    [mpg123]=libmpg123-dev [lame]=libmp3lame-dev [openssl]=libssl-dev)

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/deskpanel-ccache}
ccache=
command -v ccache >/dev/null && ccache=ccache

#-------------------------------------------------------------------------------------------
# Build helpers. Each recipe runs in the unpacked source folder with $prefix set, and logs to
# $logfile. A helper's text is part of the key of every package built with it.

cmake_build() {   # cmake options...
    local launcher=()
    [ -z "$ccache" ] || launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B _build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        "${launcher[@]}" "$@" >> "$logfile" 2>&1
    cmake --build _build --target install >> "$logfile" 2>&1
}

autotools_build() {   # configure options...; builds and installs with make
    ./configure --host=$triple --prefix="$prefix" --disable-shared --enable-static \
        CC="${ccache:+ccache }$triple-gcc-posix" AR=$triple-ar RANLIB=$triple-ranlib "$@" >> "$logfile" 2>&1
    make -j"$jobs" >> "$logfile" 2>&1
    make install >> "$logfile" 2>&1
}

#-------------------------------------------------------------------------------------------
# Recipes, one per package (the function name is the package name with _ for other characters).

recipe_flac() {
    cmake_build -DWITH_OGG=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
        -DBUILD_CXXLIBS=OFF -DINSTALL_MANPAGES=OFF -DBUILD_UTILS=OFF -DENABLE_MULTITHREADING=OFF
}

recipe_libpng1_6() {
    cmake_build -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT=/usr/$triple
}

recipe_libjpeg_turbo() {
    cmake_build -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
    # JUCE's JPEG loader reads libjpeg's internals (JPEG_INTERNALS), and declares `boolean` in
    # its own namespace: after <windows.h> the stock jconfig.h would skip that typedef.
    cp jpegint.h "$prefix/include/"
    sed -i '/#ifndef __RPCNDR_H__/{N;N;s/#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' \
        "$prefix/include/jconfig.h"
    grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h" || { log "jconfig.h not as expected"; return 1; }
}

recipe_googletest() {
    cmake_build -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# libmpg123 and libout123 with the win32 (waveOut) output compiled into libout123: no
# output modules loaded from disk, no network streams.
recipe_mpg123() {
    autotools_build --with-cpu=x86-64 --with-audio=win32 --with-default-audio=win32 --disable-modules \
        --disable-network --disable-ipv6
}

# Only the library: no lame.exe, no decoder inside libmp3lame.
recipe_lame() {
    autotools_build --disable-frontend --disable-decoder --disable-gtktest --disable-analyzer-hooks
}

# libssl + libcrypto only: no programs, tests, engines or loadable modules, and a
# configuration folder that ordinary users cannot create, so no openssl.cnf is read from a
# place they could write. No openssl.cnf is installed.
recipe_openssl() {
    # Configure would put a Windows path under the prefix: the folders are given to make.
    local dirs=(OPENSSLDIR=C:/Windows/System32/deskpanel-ssl-none
                ENGINESDIR=C:/Windows/System32/deskpanel-ssl-none/engines
                MODULESDIR=C:/Windows/System32/deskpanel-ssl-none/modules)
    perl Configure mingw64 no-shared no-tests no-module no-dso no-engine no-legacy \
        --prefix="$prefix" --libdir=lib \
        CC="${ccache:+ccache }$triple-gcc-posix" AR=$triple-ar RANLIB=$triple-ranlib RC=$triple-windres \
        >> "$logfile" 2>&1
    make -j"$jobs" "${dirs[@]}" build_libs >> "$logfile" 2>&1
    make "${dirs[@]}" install_dev >> "$logfile" 2>&1
    # The library must name those folders, not the build's.
    local named
    named=$(grep -a -o 'OPENSSLDIR: "[^"]*"' "$prefix/lib/libcrypto.a" | sort -u)
    [ "$named" = 'OPENSSLDIR: "C:/Windows/System32/deskpanel-ssl-none"' ] \
        || { log "OPENSSLDIR not as expected: $named"; return 1; }
}

#-------------------------------------------------------------------------------------------
# Keys: what a package's build depends on.

# A recipe's text, with the text of the helper it uses (and for CMake builds the toolchain file).
recipe_text() {   # package
    local recipe text
    recipe=recipe_${1//[^A-Za-z0-9_]/_}
    text=$(declare -f "$recipe")
    case $text in *cmake_build*) text+=$(declare -f cmake_build; cat "$toolchain") ;; esac
    case $text in *autotools_build*) text+=$(declare -f autotools_build) ;; esac
    echo "$text"
}

compiler="$("$triple-gcc-posix" -dumpfullversion) $("$triple-g++-posix" -dumpfullversion)"
declare -A wanted key
for pkg in "${packages[@]}"; do
    wanted[$pkg]=$(dpkg-query -W -f='${source:Version}' "${version_of[$pkg]}" 2>/dev/null || true)
    key[$pkg]=$(printf '%s\n' "$compiler" "$pkg=${wanted[$pkg]}" "$(recipe_text "$pkg")" | sha256sum | cut -c1-16)
done
view_key=$(for pkg in "${packages[@]}"; do echo "$pkg-${key[$pkg]}"; done | sha256sum | cut -c1-16)
view=$cache/view-$view_key

if [ -f "$view/.complete" ]; then
    echo "$view"
    exit 0
fi

mkdir -p "$cache/pkg"
# One build at a time per cache: a second run waits and then finds the packages built.
exec 9>"$cache/.lock"
flock 9
if [ -f "$view/.complete" ]; then
    echo "$view"
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-mingw-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT

#-------------------------------------------------------------------------------------------
# Sources, through a deb-src list of our own: the system's apt configuration is left alone.
apt_opts=()
apt_ready=
apt_setup() {
    [ -z "$apt_ready" ] || return 0
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
    . /etc/os-release
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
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
    apt_ready=1
}

# Unpacks a "3.0 (quilt)" source whose upstream signature (.asc) the archive no longer serves:
# every other file named by the .dsc must be there with the .dsc's SHA-256 (apt has checked
# the .dsc itself against the signed index).
unpack_without_upstream_signature() {   # dsc, target folder
    local dsc=$1 target=$2 sum size file
    grep -q '^Format: 3.0 (quilt)' "$dsc" || return 1
    while read -r sum size file; do
        case $file in *.asc) continue ;; esac
        echo "$sum  $file" | sha256sum --quiet -c - >/dev/null 2>&1 || { log "$file missing or altered"; return 1; }
    done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc")
    mkdir -p "$target"
    local orig debian
    orig=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{print $3}' | grep '\.orig\.tar\.[a-z0-9]*$')
    debian=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{print $3}' | grep '\.debian\.tar\.[a-z0-9]*$')
    tar xf "$orig" -C "$target" --strip-components=1
    tar xf "$debian" -C "$target"
    if [ -f "$target/debian/patches/series" ]; then
        local patch opts
        while read -r patch opts; do
            case $patch in ''|\#*) continue ;; esac
            patch -d "$target" -s -N ${opts:--p1} < "$target/debian/patches/$patch"
        done < "$target/debian/patches/series"
    fi
}

fetch_source() {   # package; unpacks into $work/src/<package>, prints the version
    local src=$1 v ok=
    apt_setup
    mapfile -t versions < <( { [ -n "${wanted[$src]}" ] && echo "${wanted[$src]}";
        apt-cache "${apt_opts[@]}" showsrc "$src" | sed -n 's/^Version: //p' | sort -Vr; } | awk '!seen[$0]++')
    for v in "${versions[@]}"; do
        local dsc=${src}_${v#*:}.dsc
        if (cd "$work/src" && timeout 300 apt-get "${apt_opts[@]}" -qq source --download-only "$src=$v" >/dev/null 2>&1); then
            # apt has checked the files against the signed index; dpkg-source only unpacks and patches.
            (cd "$work/src" && dpkg-source -x "$dsc" "$src" > "$work/$src-unpack.log" 2>&1) \
                || { cat "$work/$src-unpack.log" >&2; return 1; }
            ok=$v
        elif [ -f "$work/src/$dsc" ] && (cd "$work/src" && unpack_without_upstream_signature "$dsc" "$src"); then
            log "$src $v: upstream signature not served, unpacked from the checked files"
            ok=$v
        fi
        [ -z "$ok" ] || break
        rm -rf "${work:?}/src/$src"
        log "$src $v could not be fetched"
    done
    [ -n "$ok" ] || { log "no source of $src could be fetched"; return 1; }
    echo "$ok"
}

#-------------------------------------------------------------------------------------------
# Each package missing from the cache is built.
built=()
for pkg in "${packages[@]}"; do
    final=$cache/pkg/$pkg-${key[$pkg]}
    [ -f "$final/.complete" ] && continue

    began=$SECONDS
    apt_setup
    version=$(fetch_source "$pkg")
    # Built in place (installed files name their prefix); .complete marks a finished build.
    prefix=$final
    logfile=$work/$pkg.log
    rm -rf "$prefix"
    mkdir -p "$prefix"
    log "building $pkg $version"
    recipe=recipe_${pkg//[^A-Za-z0-9_]/_}
    set +e
    (set -e; cd "$work/src/$pkg"; "$recipe")
    status=$?
    set -e
    if [ $status -ne 0 ]; then
        tail -40 "$logfile" >&2
        rm -rf "$prefix"
        exit 1
    fi
    echo "$pkg=$version" > "$prefix/version.txt"
    touch "$prefix/.complete"
    rm -rf "${work:?}/src/$pkg"
    log "$pkg built in $((SECONDS - began)) s"
    [ -z "${MINGW_DEPS_TIMES:-}" ] || echo "$pkg $((SECONDS - began))" >> "$MINGW_DEPS_TIMES"
    built+=("$pkg=$version")
done

# The joined prefix: hard links to every package's files.
tmp_view=$cache/.building-view-$view_key
rm -rf "$tmp_view"
mkdir -p "$tmp_view"
for pkg in "${packages[@]}"; do
    cp -alf "$cache/pkg/$pkg-${key[$pkg]}/." "$tmp_view/"
    cat "$cache/pkg/$pkg-${key[$pkg]}/version.txt" >> "$tmp_view/versions.txt"
done
rm -f "$tmp_view/version.txt"
touch "$tmp_view/.complete"
rm -rf "$view"
mv "$tmp_view" "$view"
log "done; built now: ${built[*]:-nothing}"
echo "$view"
