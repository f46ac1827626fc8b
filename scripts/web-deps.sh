#!/usr/bin/env bash
# Fetches the Debian source packages of zlib, libpng, libjpeg-turbo and giflib
# and builds them as static WebAssembly libraries with Debian's emscripten,
# installing the headers and .a files into PREFIX/include and PREFIX/lib.
# Usage: scripts/web-deps.sh PREFIX
#
# Sources are cached in $KESTRAVA_WEB_CACHE (default ~/.cache/kestrava-web),
# outside the clone: a second run fetches nothing, and builds nothing when
# PREFIX already holds libraries built from the same source versions by this
# same script (PREFIX/lib/kestrava-web-deps.stamp). To refetch, remove the cache.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 PREFIX" >&2; exit 2; }
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
cache=${KESTRAVA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrava-web}
mkdir -p "$cache/src" "$cache/build"
cache=$(cd "$cache" && pwd)
logs=$cache/build/logs
rm -rf "$logs"
mkdir -p "$logs"
jobs=$(nproc)
packages=(zlib libpng1.6 libjpeg-turbo giflib)
stamp=$prefix/lib/kestrava-web-deps.stamp

# Emscripten's JavaScript tools need Debian's node modules.
export NODE_PATH=/usr/share/nodejs

step_start=0
step() { step_start=$SECONDS; printf '%-44s' "$1"; }
done_step() { echo "$(( SECONDS - step_start ))s${1:+ ($1)}"; }

# Runs a command quietly, its output going to a log file shown on failure.
quiet() {
  local log=$logs/$1.log; shift
  if ! "$@" >>"$log" 2>&1; then
    printf '\nfailed: %s\n' "$*" >&2
    tail -n 60 "$log" >&2
    echo "(full log: $log)" >&2
    exit 1
  fi
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else
    echo "This needs root and sudo is missing: $*" >&2
    exit 1
  fi
}

# --- apt: source lines, dpkg-dev, the versions to use ---------------------
step "apt source lines"
have_deb_src() {
  grep -qs '^[[:space:]]*\(Types:.*deb-src\|deb-src[[:space:]]\)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
}
need_update=0
if ! have_deb_src; then
  src_file=/etc/apt/sources.list.d/kestrava-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # The same URIs, suites, components and keys as the binary lines.
    lines=$(sed -n 's/^Types:[[:space:]]*deb$/Types: deb-src/; /^Types:\|^URIs:\|^Suites:\|^Components:\|^Signed-By:\|^$/p' \
      /etc/apt/sources.list.d/debian.sources)
  else
    lines='Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
  fi
  printf '%s\n' "$lines" | as_root tee "$src_file" >/dev/null
  need_update=1
fi
dpkg_dev=1
dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q 'install ok installed' || dpkg_dev=0
# Without the source indexes apt cannot name a version: fetch them once.
for pkg in "${packages[@]}"; do
  apt-cache showsrc --only-source "$pkg" >/dev/null 2>&1 || need_update=1
done
if [ $need_update -eq 1 ] || [ $dpkg_dev -eq 0 ]; then
  quiet apt as_root apt-get update
fi
if [ $dpkg_dev -eq 0 ]; then
  quiet apt as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends dpkg-dev
fi
done_step

# --- fetch and unpack (cached) -----------------------------------------------
# apt's newest version is tried first; when a mirror lacks it (the security
# archive serves no sources here), the next older one. $pkg.version in the
# cache remembers which version stood in for which newest one, so a second run
# neither asks the network again nor unpacks anything.
step "fetch sources"
declare -A version dir
fetched=()
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
for pkg in "${packages[@]}"; do
  known=$(apt-cache showsrc --only-source "$pkg" | awk '/^Version:/ {print $2}' | sort -u -r -V)
  newest=$(head -n 1 <<<"$known")
  record=$cache/src/$pkg.version
  if [ -f "$record" ] && read -r for_newest used <"$record" && [ "$for_newest" = "$newest" ] \
     && [ -f "$cache/src/$pkg-${used#*:}/.unpacked" ]; then
    version[$pkg]=$used
    dir[$pkg]=$cache/src/$pkg-${used#*:}
    continue
  fi
  version[$pkg]=
  for v in $known; do
    rm -rf "$cache/src/tmp"
    mkdir -p "$cache/src/tmp"
    if (cd "$cache/src/tmp" && apt-get "${sandbox[@]}" source --only-source "$pkg=$v" >>"$logs/fetch.log" 2>&1); then
      version[$pkg]=$v
      break
    fi
    echo "($pkg $v could not be fetched, trying an older version)" >>"$logs/fetch.log"
  done
  if [ -z "${version[$pkg]}" ]; then
    printf '\nno source version of %s could be fetched:\n' "$pkg" >&2
    tail -n 40 "$logs/fetch.log" >&2
    exit 1
  fi
  dir[$pkg]=$cache/src/$pkg-${version[$pkg]#*:}
  rm -rf "${dir[$pkg]}"
  mv "$(find "$cache/src/tmp" -mindepth 1 -maxdepth 1 -type d)" "${dir[$pkg]}"
  mv "$cache/src/tmp"/* "$cache/src/"
  rmdir "$cache/src/tmp"
  touch "${dir[$pkg]}/.unpacked"
  echo "$newest ${version[$pkg]}" >"$record"
  fetched+=("$pkg")
done
done_step "${fetched[*]:-nothing fetched}"

echo "sources: $(for p in "${packages[@]}"; do printf '%s %s, ' "$p" "${version[$p]}"; done | sed 's/, $//')"

# --- build, unless PREFIX holds these very builds ----------------------------
# The stamp names the source versions, the compiler and this script's own
# contents, so a change to any of them rebuilds.
wanted_stamp() {
  for pkg in "${packages[@]}"; do echo "$pkg ${version[$pkg]}"; done
  echo "emcc $(emcc -dumpversion)"
  echo "script $(sha256sum <"${BASH_SOURCE[0]}" | cut -d' ' -f1)"
}
libs=(libz.a libpng16.a libjpeg.a libgif.a)
up_to_date=1
for lib in "${libs[@]}"; do [ -f "$prefix/lib/$lib" ] || up_to_date=0; done
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$(wanted_stamp)" ] || up_to_date=0
if [ $up_to_date -eq 1 ]; then
  echo "$prefix already holds these libraries: nothing to build"
  exit 0
fi
rm -f "$stamp"

# Debian's emscripten ships its system libraries prebuilt in a frozen cache
# (/usr/share/emscripten/cache) that it only reads, so the default EM_CACHE
# serves any user.

build=$cache/build
mkdir -p "$prefix/include" "$prefix/lib"
# -O2 comes from CFLAGS alone: libjpeg-turbo turns an -O2 it finds in the
# release flags into -O3.
export CFLAGS="-O2"
cmake_common=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-DNDEBUG"
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

step "zlib"
rm -rf "$build/zlib"
cp -a "${dir[zlib]}" "$build/zlib"
(cd "$build/zlib" \
  && quiet zlib emconfigure ./configure --static --prefix="$prefix" \
  && quiet zlib emmake make -j"$jobs" libz.a)
cp "$build/zlib/libz.a" "$prefix/lib/"
cp "$build/zlib/zlib.h" "$build/zlib/zconf.h" "$prefix/include/"
done_step

step "libpng"
rm -rf "$build/libpng"
quiet libpng emcmake cmake -S "${dir[libpng1.6]}" -B "$build/libpng" "${cmake_common[@]}" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_EXECUTABLES=ON -DSKIP_INSTALL_FILES=ON
quiet libpng cmake --build "$build/libpng" -j"$jobs"
quiet libpng cmake --install "$build/libpng"
done_step

step "libjpeg-turbo"
# CMake's check_type_size misreads emscripten's output (it found a size_t of
# 9 bytes), so the sizes of wasm32 are given.
rm -rf "$build/libjpeg"
quiet libjpeg emcmake cmake -S "${dir[libjpeg-turbo]}" -B "$build/libjpeg" "${cmake_common[@]}" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=0 -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
# Only the library: the tools and tests that "all" holds are of no use here.
quiet libjpeg cmake --build "$build/libjpeg" -j"$jobs" --target jpeg-static
cp "$build/libjpeg/libjpeg.a" "$prefix/lib/"
cp "$build/libjpeg/jconfig.h" "${dir[libjpeg-turbo]}"/{jpeglib.h,jmorecfg.h,jerror.h} "$prefix/include/"
done_step

step "giflib"
rm -rf "$build/giflib"
mkdir -p "$build/giflib"
# The library's sources, as giflib's own Makefile lists them.
# shellcheck disable=SC2016  # $(SOURCES) is make's to expand
gif_sources=$(make --no-print-directory -s -C "${dir[giflib]}" \
  --eval 'kestrava-sources: ; @echo $(SOURCES)' kestrava-sources)
(cd "$build/giflib" \
  && for src in $gif_sources; do echo "${dir[giflib]}/$src"; done \
    | quiet giflib xargs -d '\n' -P "$jobs" -n 1 emcc -O2 -c \
  && rm -f libgif.a && quiet giflib emar rcs libgif.a ./*.o)
cp "$build/giflib/libgif.a" "$prefix/lib/"
cp "${dir[giflib]}/gif_lib.h" "$prefix/include/"
done_step

wanted_stamp >"$stamp"
