# The Debian package of the installed game: `make deb` (cpack -G DEB in the build folder).
set(TALVEK_PACKAGE_MAINTAINER "Storm Reach team <packages@stormreach.org>"
    CACHE STRING "The Debian package's maintainer")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TALVEK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Storm Reach team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling space shooter in the style of the 1990s")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALVEK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fly a fighter through ten levels of caves, jungle, fuel stores and enemy
bases, shooting the turrets and ships that guard them. The game draws a
320x200 screen of pixel art scaled cleanly to any window or to full screen,
takes a gamepad, keeps three saved games and plays its own music; its menus
and texts are in Polish.")
# Dependencies from the shared libraries the programs link; the engine library is the package's
# own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
