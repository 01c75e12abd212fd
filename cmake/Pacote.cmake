# Installing and packaging: the program, its menu entry and icon, and the sample data copied
# into a new data folder on the first run. `cpack -G DEB` in the build folder makes the Debian
# package (scripts/empacotar.sh does it all).
include(GNUInstallDirs)
install(TARGETS quelvana RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The SWORD reader the program loads when a SWORD module is first read (from this folder only).
install(TARGETS quelvana_sword LIBRARY DESTINATION ${QUELVANA_DIR_MODULOS})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/dados/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quelvana/dados)
install(FILES ${PROJECT_SOURCE_DIR}/src/recursos/quelvana.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/recursos/quelvana.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelvana)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zentavo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Projeção de letras, Bíblia e avisos para igrejas")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zentavo <suporte@zentavo.com.br>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.zentavo.com.br")
# From the Debian 12 archive only.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6concurrent6 (>= 6.4), libqt6httpserver6 (>= 6.4), libqt6websockets6 (>= 6.4), qt6-qpa-plugins (>= 6.4), qt6-translations-l10n, libsodium23, libsword1.9.0, libqrencode4, libfontconfig1, fonts-liberation2, fonts-dejavu-core, fonts-paratype, fonts-open-sans, fonts-sil-charis, fonts-comic-neue, fonts-breip")
include(CPack)
