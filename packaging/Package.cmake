# Installing and the Debian packages (cpack -G DEB): `velmora` with the two programs, the desktop
# entry with its icon, manual pages, the user's and administrator's guides, copyright and changelog, depending on the run-time packages
# the programs need, never development packages; and `velmora-demo` with velmora-make-demo, which
# makes a demo installation folder and runs its demo supplier's FTP server.
include(GNUInstallDirs)
set(VELMORA_PACKAGE_MAINTAINER "Velmora Support <support@velmora.example>" CACHE STRING
    "Maintainer field of the Debian packages (and of their changelog)")
set(VELMORA_DEBIAN_REVISION 1)
set(VELMORA_DEBIAN_VERSION "${VELMORA_VERSION}-${VELMORA_DEBIAN_REVISION}")

# Manual pages and the changelog, compressed as Debian wants them (gzip -9, no time stamp).
# velmora-cli's and velmora-make-demo's pages are made from their own --help, so they say what
# the programs say.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(pkg_dir ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/Velmora.1.in ${pkg_dir}/Velmora.1 @ONLY)
configure_file(packaging/changelog.in ${pkg_dir}/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${pkg_dir}/velmora-cli.1
  COMMAND ${HELP2MAN} --no-info --section=1 --version-string=${VELMORA_VERSION}
          "--name=the operations of the Velmora ordering client without windows"
          --output=${pkg_dir}/velmora-cli.1 $<TARGET_FILE:velmora-cli>
  DEPENDS velmora-cli
  COMMENT "Manual page of velmora-cli from its --help"
  VERBATIM)
add_custom_command(
  OUTPUT ${pkg_dir}/velmora-make-demo.1
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          ${HELP2MAN} --no-info --section=1 --version-string=${VELMORA_VERSION}
          "--name=make a Velmora demo installation and run its demo supplier server"
          --output=${pkg_dir}/velmora-make-demo.1 $<TARGET_FILE:velmora-make-demo>
  DEPENDS velmora-make-demo
  COMMENT "Manual page of velmora-make-demo from its --help"
  VERBATIM)
set(pkg_compressed "")
foreach(page Velmora.1 velmora-cli.1 velmora-make-demo.1 changelog.Debian)
  add_custom_command(
    OUTPUT ${pkg_dir}/${page}.gz
    COMMAND ${GZIP} -9 -n -c ${pkg_dir}/${page} > ${pkg_dir}/${page}.gz
    DEPENDS ${pkg_dir}/${page}
    VERBATIM)
  list(APPEND pkg_compressed ${pkg_dir}/${page}.gz)
endforeach()
# The user's and the administrator's guides, compressed like every document of a Debian package
# larger than 4 kB.
foreach(guide user-guide.md admin-guide.md)
  add_custom_command(
    OUTPUT ${pkg_dir}/${guide}.gz
    COMMAND ${GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/${guide} > ${pkg_dir}/${guide}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/${guide}
    VERBATIM)
  list(APPEND pkg_compressed ${pkg_dir}/${guide}.gz)
endforeach()
add_custom_target(velmora_package_files ALL DEPENDS ${pkg_compressed})

install(TARGETS Velmora velmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
install(FILES packaging/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT main)
install(FILES packaging/velmora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT main)
install(FILES ${pkg_dir}/Velmora.1.gz ${pkg_dir}/velmora-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT main)
install(FILES ${pkg_dir}/user-guide.md.gz ${pkg_dir}/admin-guide.md.gz packaging/copyright
              ${pkg_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora COMPONENT main)
install(FILES packaging/velmora.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME velmora COMPONENT main)
install(TARGETS velmora-make-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demo)
install(FILES packaging/velmora-demo.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME velmora-demo COMPONENT demo)
install(FILES ${pkg_dir}/velmora-make-demo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT demo)
install(FILES packaging/copyright ${pkg_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora-demo COMPONENT demo)

set(CPACK_PACKAGE_NAME "velmora")
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_VERSION "${VELMORA_VERSION}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELMORA_DEBIAN_REVISION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main demo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME "velmora")
set(CPACK_COMPONENT_MAIN_DESCRIPTION "Ordering client for a wholesale supplier's customers
Velmora works on a local copy of the supplier's database: the customer's
prices for the whole catalogue, search and filters, orders printed, written
as PDF and order-intake files and sent to the supplier's FTP server, and
updates taken from it. Its windows speak Italian, French, English and German.
.
The package holds the program Velmora and velmora-cli, which runs the same
operations without windows for support staff and scripts.")
# Libraries linked directly are found by dpkg-shlibdeps; these are loaded at run time or read:
# the Qt platform plugins, the svg plugin that draws the window's icon, the Firebird client and
# its embedded engine, the report fonts, and Qt's own translations (the standard buttons and the
# file, print and preview dialogs in the customer's language; the program's own translations are
# built into it). xdg-utils opens mail, links and the user guide.
set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, libfbclient2, firebird3.0-server-core, fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS "xdg-utils")

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME "velmora-demo")
set(CPACK_COMPONENT_DEMO_DESCRIPTION "Demo installation for the Velmora ordering client
velmora-make-demo makes a demo installation folder for Velmora: a realistic
supplier database, the files of a complete installation, article pictures and
news, and a demo supplier's FTP server on 127.0.0.1 that it runs on a port of
its own, with a newer database, news, pictures and program to update from.")
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS
    "velmora (= ${VELMORA_DEBIAN_VERSION}), zip, python3, python3-pyftpdlib, libfbclient2, firebird3.0-server-core, fonts-liberation")
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION "misc")
set(CPACK_GENERATOR "DEB")
include(CPack)
