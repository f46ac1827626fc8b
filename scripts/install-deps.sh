#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play, test or package,
# when any is missing. Usage: scripts/install-deps.sh play|test|package
set -euo pipefail

common=(cmake ninja-build g++ pkg-config libgif-dev libpng-dev libjpeg-dev qt6-base-dev libsdl2-mixer-dev fonts-noto-cjk fontconfig python3-fonttools timgm6mb-soundfont)
case "${1:-test}" in
  play) wanted=("${common[@]}" fluid-soundfont-gm) ;;
  # The fuzz targets (scripts/fuzz.sh) need clang with its libFuzzer and
  # sanitizer runtimes, and LLVM's symbolizer for readable reports; the
  # install test validates the desktop entry and the AppStream metadata;
  # emscripten builds the game for WebAssembly (scripts/web.sh), which
  # fetches its libraries' Debian sources with dpkg-dev's apt-get source;
  # the site's fonts are cut with fonttools and brotli, its music rendered by
  # FluidSynth and encoded by ffmpeg (Ogg Vorbis and AAC), and it is played
  # in three browser engines (tests/web/engines.py):
  # headless Chromium through Selenium, Firefox ESR over WebDriver BiDi
  # through puppeteer-core from npm (so Node.js and npm), and WebKitGTK's
  # MiniBrowser through WebKitWebDriver on an Xvfb display, with xdotool for
  # the keys its driver cannot send and GStreamer's base and good plugins for
  # its Ogg Vorbis and WAV sound; the tests make a German locale (a decimal
  # comma) from the locales package.
  test) wanted=("${common[@]}" libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev llvm desktop-file-utils appstream
                emscripten dpkg-dev python3-brotli fluidsynth ffmpeg chromium chromium-driver python3-selenium locales
                firefox-esr webkit2gtk-driver xvfb xdotool gstreamer1.0-plugins-base gstreamer1.0-plugins-good)
        # Node.js and npm from Debian unless the machine has them already
        # (another Node.js package may bring its own npm).
        command -v node >/dev/null 2>&1 || wanted+=(nodejs)
        command -v npm >/dev/null 2>&1 || wanted+=(npm) ;;
  package) wanted=("${common[@]}" dpkg-dev file) ;;
  *) echo "usage: $0 play|test|package" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
# The site takes packages from the npm registry (web/package.json): any npm
# will do, Debian's when there is none.
if [ "${1:-test}" = test ] && ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These Debian packages are missing and this user cannot install them: ${missing[*]}" >&2
  echo "Run as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
