# Debian package: `cd build && cpack -G DEB` gives pelorix_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME pelorix)
set(CPACK_PACKAGE_VENDOR "Pelorix")
set(CPACK_PACKAGE_CONTACT "Pelorix maintainers <pelorix@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "move files that arrive in a folder into destination folders by extension")
set(CPACK_PACKAGE_DESCRIPTION
  "Pelorix watches one source folder. When files arrive there and the folder
settles, it copies each file whose extension is bound to a destination into
every destination folder bound to that extension (first into a backup folder
when the backup is on), records failed copies in an error log, and deletes
from the source folder every file that reached a destination. A small Qt
window edits the configuration; the switch /h runs it hidden, also as a
systemd user unit without a display.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://${PELORIX_WEB_ADDRESS}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (from dpkg-dev) finds the Qt, C++ and C libraries the
# program links and writes them into Depends with their lowest versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations give message box buttons and the folder dialog in
# the chosen language; without them Qt's texts stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, qt6-translations-l10n")
# The maintainer script postinst gives the program the capability CAP_LEASE
# with setcap (libcap2-bin), which dpkg-shlibdeps cannot find; the
# libraries it finds are added to this.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcap2-bin")
set(PELORIX_PACKAGED_PROGRAM ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pelorix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/postinst.in ${PROJECT_BINARY_DIR}/debian/postinst
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
