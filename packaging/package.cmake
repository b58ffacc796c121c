# The Debian package (`make package`): both programs, the desktop entry, the
# icons, the udev rule, the AppStream metainfo and the man page, installed
# under /usr.
include(GNUInstallDirs)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.tamberlin.tamberlin.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian keeps man pages compressed.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(TAMBERLIN_MAN_PAGE ${CMAKE_BINARY_DIR}/tamberlin-cli.1.gz)
add_custom_command(
  OUTPUT ${TAMBERLIN_MAN_PAGE}
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_CURRENT_LIST_DIR}/tamberlin-cli.1 > ${TAMBERLIN_MAN_PAGE}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tamberlin-cli.1
  VERBATIM)
add_custom_target(tamberlin_man_page ALL DEPENDS ${TAMBERLIN_MAN_PAGE})
install(FILES ${TAMBERLIN_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamberlin)
set(CPACK_PACKAGE_VENDOR "Tamberlin maintainers")
set(CPACK_PACKAGE_CONTACT "Tamberlin maintainers <maintainers@tamberlin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "codeplug editor for DMR radios")
set(CPACK_PACKAGE_DESCRIPTION
    "Opens, edits and saves the codeplug files of the MD380, MD390, MD-UV380, MD-UV390, MD9600, MD2017 and
DM-1701 DMR/analogue radios, and programs the radio over its USB cable. Includes tamberlin-cli for
scripts and batch work.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The libraries the binaries link (Qt, libusb, libcurl, zlib) become the dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The binaries go without their debugging information, as Debian ships them.
set(CPACK_STRIP_FILES ON)
include(CPack)
