# What a user downloads, made by `cmake --build --preset NAME --target package`: natively a
# Debian package of the X11 program, in the Windows build a zip of the saver. Both carry the
# licence and the third-party notices.

set(CPACK_PACKAGE_NAME quillopade)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stick figures that dance to the music, as a screen saver")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(QUILL_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package-files)
file(MAKE_DIRECTORY ${QUILL_PACKAGE_FILES})
# The generated files below are written when the tree is configured; a change to their
# sources configures it again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES
  ${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in)

if(WIN32)
  # Notepad before Windows 10 shows only CR LF line ends; the byte order mark tells it the
  # notices' names are UTF-8.
  function(quill_windows_text source target)
    file(READ ${source} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    string(ASCII 239 187 191 byte_order_mark)
    file(WRITE ${QUILL_PACKAGE_FILES}/${target} "${byte_order_mark}${text}")
  endfunction()
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in
                 ${QUILL_PACKAGE_FILES}/README.in.txt @ONLY)
  quill_windows_text(${QUILL_PACKAGE_FILES}/README.in.txt README.txt)
  quill_windows_text(${CMAKE_SOURCE_DIR}/LICENSE LICENSE.txt)
  quill_windows_text(${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES THIRD-PARTY-NOTICES.txt)

  install(TARGETS quillopade RUNTIME DESTINATION .)
  install(FILES ${QUILL_PACKAGE_FILES}/README.txt ${QUILL_PACKAGE_FILES}/LICENSE.txt
                ${QUILL_PACKAGE_FILES}/THIRD-PARTY-NOTICES.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME quillopade-${PROJECT_VERSION}-windows)
  # The files at the top: Extract All already makes a folder named after the archive.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(QUILL_PACKAGE_FILE ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
else()
  include(GNUInstallDirs)
  set(QUILL_PACKAGE_MAINTAINER "Quillopade developers <quillopade@example.org>" CACHE STRING
    "The Maintainer of the Debian package: a distributor puts their own name and address here")
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE QUILL_DEB_ARCHITECTURE
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(QUILL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillopade)

  # Debian's own forms of the documents: the licence in the machine-readable copyright
  # format, the changelog compressed without a time stamp.
  file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE licence_lines)
  list(SUBLIST licence_lines 4 -1 licence_lines)
  set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
  string(APPEND copyright "Upstream-Name: Quillopade\n\nFiles: *\n")
  string(REPLACE "Copyright (C) " "Copyright: " copyright_line "${QUILL_COPYRIGHT}")
  string(APPEND copyright "${copyright_line}\nLicense: Expat\n")
  foreach(line IN LISTS licence_lines)
    if(line STREQUAL "")
      string(APPEND copyright " .\n")
    else()
      string(APPEND copyright " ${line}\n")
    endif()
  endforeach()
  string(APPEND copyright "Comment: The libraries the program links are listed with their "
    "licences in\n /usr/share/doc/quillopade/THIRD-PARTY-NOTICES.\n")
  file(WRITE ${QUILL_PACKAGE_FILES}/copyright "${copyright}")
  configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in
                 ${QUILL_PACKAGE_FILES}/changelog @ONLY)
  execute_process(COMMAND gzip -9nf ${QUILL_PACKAGE_FILES}/changelog COMMAND_ERROR_IS_FATAL ANY)

  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
                ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES ${QUILL_PACKAGE_FILES}/copyright
                ${QUILL_PACKAGE_FILES}/changelog.gz
          DESTINATION ${QUILL_DOC_DIR})

  set(CPACK_GENERATOR DEB)
  # The program is built knowing where its figures are installed: the package puts them
  # there. The native preset installs into /usr, where the daemon looks for its programs.
  set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${QUILL_DEB_ARCHITECTURE})
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILL_PACKAGE_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION x11)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The libraries it needs, read from the binary; the daemon that runs it is only suggested,
  # since the program also runs in a window of its own.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
  # The summary line comes from CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is what follows it.
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A parade of stick figures walks across every monitor, each figure dancing to\n"
    "whatever music the computer plays, recorded through PulseAudio. Now and then\n"
    "one of them steps forward, grows to four times its size and dances alone with\n"
    "its name beneath it.\n"
    ".\n"
    "The program is a display program of the X11 screen-saver daemon and also runs\n"
    "in a window of its own. Figures are stick files or figure packages, read from\n"
    "~/.local/share/quillopade/sticks and /usr/share/quillopade/sticks; three are\n"
    "built in.")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_SOURCE_DIR}/packaging/debian/postinst ${CMAKE_SOURCE_DIR}/packaging/debian/postrm
    ${CMAKE_SOURCE_DIR}/packaging/debian/triggers)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
  set(QUILL_PACKAGE_FILE
    ${CMAKE_BINARY_DIR}/quillopade_${PROJECT_VERSION}_${QUILL_DEB_ARCHITECTURE}.deb)
endif()

include(CPack)
