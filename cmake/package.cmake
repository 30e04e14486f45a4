# A Debian package of what `cmake --install` puts in place, made with
# `cpack -G DEB` in the build folder: fezzle-fighter_<version>_amd64.deb for
# /usr, its dependencies read from the shared libraries the programs link
# (dpkg-shlibdeps, from dpkg-dev), and the sound font recommended, since
# without one the game runs but its music is silent.
set(CPACK_PACKAGE_NAME fezzle-fighter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Fezzle Fighter developers")
set(CPACK_PACKAGE_CONTACT "The Fezzle Fighter developers <developers@fezzlefighter.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics action game with a ninja in a propeller hat")
# The summary above is the synopsis line; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "You are a ninja in a propeller hat, the Fezzle: push yourself around, fend
off guards with hands and feet, and throw rocks, shurikens and bombs at the
mouse pointer. Each level has its objective: kill a number of guards and
reach the exit, survive for a while, or reach the far exit of a chase in
time. Characters are ragdolls and crates are rigid bodies, so every fight
plays out a little differently.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's section for packages whose programs are in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://fezzlefighter.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm")
set(CPACK_GENERATOR DEB)
include(CPack)
