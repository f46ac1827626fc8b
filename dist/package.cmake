# The Debian package: `cpack` in a build configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh) packs what `cmake --install`
# installs. The libraries the programs link become dependencies through
# dpkg-shlibdeps; what they load at run time by name is listed here: Qt's
# platform plugins (without them no window opens), the Japanese font and a
# General MIDI sound font for the music.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrava)
set(CPACK_PACKAGE_VENDOR "The Kestrava developers")
set(CPACK_PACKAGE_CONTACT "The Kestrava developers <kestrava@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${KESTRAVA_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "monster-raising game, all in Japanese")
set(CPACK_PACKAGE_DESCRIPTION
    "Raise one monster day by day on a 365-day calendar: set its training, watch its fatigue and health, take it out to towns and dungeons, and fight your way up the ranks of the arenas. Battles play themselves out; every move is a skill you can learn or design yourself. Every text of the game is in Japanese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk, fluid-soundfont-gm | timgm6mb-soundfont")
include(CPack)
