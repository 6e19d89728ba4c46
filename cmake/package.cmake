# SPDX-License-Identifier: MIT
# The Debian packages: cpack -G DEB in the build folder makes emoconv_VERSION_ARCH.deb and
# emoconv-dbgsym_VERSION_ARCH.deb, which holds the debug information that the installed
# programs are stripped of, under /usr/lib/debug/.build-id where debuggers look for it. Set
# SOURCE_DATE_EPOCH for packages that are the same byte for byte on every build of the same
# source.

# Everything installed belongs to the program's package unless it says otherwise.
set(programs emoconv-cli)
if(EMOCONV_WITH_UI)
  list(APPEND programs emoconv)
endif()
foreach(program ${programs})
  # Stripped as Debian strips: no symbols, no compiler notes; the build id stays.
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
                  --remove-section=.note --strip-unneeded
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                  COMMAND_ERROR_IS_FATAL ANY)"
          COMPONENT emoconv)
  # The debug information, kept from the program in the build folder, named by its build id.
  install(CODE "execute_process(COMMAND ${CMAKE_READELF} -n \"$<TARGET_FILE:${program}>\"
                  OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
                string(REGEX MATCH \"Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)\" found \"\${notes}\")
                if(NOT found)
                  message(FATAL_ERROR \"${program} has no build id\")
                endif()
                set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/debug/.build-id/\${CMAKE_MATCH_1}\")
                file(MAKE_DIRECTORY \"\${folder}\")
                execute_process(COMMAND ${CMAKE_OBJCOPY} --only-keep-debug
                  --compress-debug-sections \"$<TARGET_FILE:${program}>\"
                  \"\${folder}/\${CMAKE_MATCH_2}.debug\" COMMAND_ERROR_IS_FATAL ANY)
                file(CHMOD \"\${folder}/\${CMAKE_MATCH_2}.debug\"
                     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)"
          COMPONENT dbgsym EXCLUDE_FROM_ALL)
endforeach()
# The debug package's documentation is the program's, which it depends on.
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/doc\")
              file(CREATE_LINK ${PROJECT_NAME}
                   \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/doc/${PROJECT_NAME}-dbgsym\"
                   SYMBOLIC)"
        COMPONENT dbgsym EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME emoconv)
set(CPACK_PACKAGE_VENDOR "The emoconv developers")
set(CPACK_PACKAGE_CONTACT "${EMOCONV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${EMOCONV_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL emoconv dbgsym)

set(CPACK_DEBIAN_EMOCONV_PACKAGE_NAME emoconv)
set(CPACK_DEBIAN_EMOCONV_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_EMOCONV_DESCRIPTION
    "emoticon list converter with a window and a command line
emoconv turns an emoticon definition list (the texts that each picture
stands for, and the picture's file name) into the emoticon list that an
instant messenger reads: three lines for every emoticon text, in the
Windows-1250 code page with CR LF line ends.

The window shows the list beside the converted records and marks the
doubtful lines: texts defined twice, pictures that are missing or damaged,
groups that never close. The command-line tool emoconv-cli converts and
checks lists in scripts.")
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform plugins are loaded
# at run time, so they are named here, as is the font that stands in for the window's font.
# Qt's own translations (Polish file dialogs) are welcome but not needed.
set(CPACK_DEBIAN_EMOCONV_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_EMOCONV_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation | fonts-liberation2")
set(CPACK_DEBIAN_EMOCONV_PACKAGE_RECOMMENDS "qt6-translations-l10n")

set(CPACK_DEBIAN_DBGSYM_PACKAGE_NAME emoconv-dbgsym)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_DEPENDS "emoconv (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DBGSYM_DESCRIPTION "debug symbols for emoconv
The debug information of emoconv and emoconv-cli, which debuggers find by
the programs' build ids.")
include(CPack)
