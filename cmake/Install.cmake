# Installation layout, shell completion and the Debian package.
#   bin/                                   scrivora, scrivora-cli
#   share/scrivora/                        data the programs find relative to
#                                          their own folder (../share/scrivora)
#   share/applications, share/metainfo,   desktop entry, AppStream file, icon
#   share/icons/hicolor/scalable/apps
#   share/man/man1                         one manual page per program
#   share/bash-completion, share/zsh       completion generated from the CLI table
include(GNUInstallDirs)

set(SCRIVORA_APP_ID "com.tessary.Scrivora")
set(SCRIVORA_DATA_SRC ${CMAKE_CURRENT_LIST_DIR}/../data)

# The version is written in one place, the project() line; both programs print it.
target_compile_definitions(scrivora PRIVATE SCRIVORA_VERSION="${PROJECT_VERSION}")
target_compile_definitions(scrivora-cli PRIVATE SCRIVORA_VERSION="${PROJECT_VERSION}")

install(TARGETS scrivora scrivora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Data the programs read at run time: data/share/ becomes share/scrivora/
# (translations as data/share/Languages; see core/SharedData.h for the lookup).
if(EXISTS ${SCRIVORA_DATA_SRC}/share)
  install(DIRECTORY ${SCRIVORA_DATA_SRC}/share/ DESTINATION ${CMAKE_INSTALL_DATADIR}/scrivora)
endif()

install(FILES ${SCRIVORA_DATA_SRC}/${SCRIVORA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The release entry carries the project version.
configure_file(${SCRIVORA_DATA_SRC}/${SCRIVORA_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${SCRIVORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${SCRIVORA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SCRIVORA_DATA_SRC}/scrivora.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${SCRIVORA_DATA_SRC}/man/scrivora.1 ${SCRIVORA_DATA_SRC}/man/scrivora-cli.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Completion comes from the built program's own command table (written after
# each link of scrivora-cli, see src/cli/CMakeLists.txt), so it cannot drift.
set(SCRIVORA_COMPLETION_DIR ${CMAKE_BINARY_DIR}/completion)
install(FILES ${SCRIVORA_COMPLETION_DIR}/scrivora-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${SCRIVORA_COMPLETION_DIR}/_scrivora-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

# Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME scrivora)
set(CPACK_PACKAGE_VENDOR TESSARY)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Scrivora developers <scrivora@tessary.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plain-text editor with line and text commands")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Scrivora)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# dpkg-shlibdeps adds every shared library the binaries link; these are loaded
# at run time only: the tool bar's icon theme and the SVG icon engine plug-in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "breeze-icon-theme, libqt6svg6")
# Read at run time, not linked: the en-US spelling dictionary.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Plain-text editor with line and text commands\n Scrivora edits plain text in several encodings and offers sorting,\n filtering, splitting, case and codec commands, also from the terminal\n through scrivora-cli.")
include(CPack)
