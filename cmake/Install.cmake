include_guard(GLOBAL)

# What `cmake --install` puts under the prefix: both programs in bin/, the help pages where the
# program looks for them relative to itself (platform/HelpPages.h), and what a desktop needs to
# offer the program for decks: its entry, naming the presentation types it opens, and its icon.
# The paths are fixed rather than taken from GNUInstallDirs because the program finds its pages
# through exactly this layout.
install(TARGETS dovudor dovudor-cli RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/english DESTINATION share/dovudor)
install(FILES ${PROJECT_SOURCE_DIR}/resources/dovudor.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/dovudor.svg
        DESTINATION share/icons/hicolor/scalable/apps)

# `cpack -G DEB` in the build tree makes dovudor_<version>_<arch>.deb. dpkg-shlibdeps derives the
# libraries it depends on from the programs themselves; the fonts are no link dependency, yet
# without them every slide's text falls back to other metrics.
set(CPACK_PACKAGE_NAME dovudor)
set(CPACK_PACKAGE_VENDOR Dovudor)
set(CPACK_PACKAGE_CONTACT "Dovudor developers <dovudor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Navigate presentations, paint one shape's format onto many, import pictures and worksheets")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, fontconfig")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-impress")
include(CPack)
