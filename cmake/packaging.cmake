# How the program reaches its users: the install rules of `cmake --install` and the packages
# CPack makes from them (`make dist`).
#
# - Linux and other Unix systems, in the GNUInstallDirs layout: bin/alocare, the manual page
#   alocare.1 in man1, README.md, copyright and changelog in the doc folder, the example group
#   in share/alocare/example/Dat/. CPack: a Debian package (dependencies computed by
#   dpkg-shlibdeps) and a .tar.gz of the same tree.
# - Windows, flat as a teacher unpacks it: alocare.exe, CITESTE.txt and the example group in
#   Dat\ beside it, so that the program started with a double click finds Dat\ in its own
#   folder, and the licence as LICENSE.txt. CPack: alocare-<version>-win64.zip (win32 from a
#   32-bit build).
# Only the program and these files are installed: the tests, benchmarks and fuzz targets have
# no install rules, and the GoogleTest of a cross-build is built with INSTALL_GTEST off.
include(GNUInstallDirs)

# Installing and packaging need the program alone, not the tests and benchmarks of `all`:
# `make dist` builds the program, then CPack installs it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(alocare_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(ALOCARE_PACKAGE_MAINTAINER
    "alocare maintainers <maintainers@users.noreply.c-seed-0bbbbe9d.example>"
    CACHE STRING "Maintainer named in the packages: Name <address>")
# Two builds of one commit give the same packages, byte for byte, wherever and whenever they
# run. Every time stamp in them is SOURCE_DATE_EPOCH (the convention of Debian's reproducible
# builds): as the caller sets it, else the time of the last commit of the source folder's own
# git checkout, else the date in packaging/source_date_epoch (written there by `git archive`,
# or the release date). It dates the changelog entry here; CPack gets it for the time of every
# file in the packages (cpack_project_config.cmake), and the .tar.gz and the zips are written
# again with sorted entries, fixed owners and modes (normalise_archive.sh). `make dist` runs
# CPack with umask 022 and configures again first, so that a new commit's date is taken.
set(ALOCARE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT ALOCARE_SOURCE_DATE_EPOCH)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE alocare_git_status
                    OUTPUT_VARIABLE alocare_git_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # Only the project's own checkout: sources unpacked inside another repository are not.
    if(alocare_git_status EQUAL 0 AND alocare_git_top STREQUAL PROJECT_SOURCE_DIR)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE ALOCARE_SOURCE_DATE_EPOCH
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
endif()
if(NOT ALOCARE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  file(STRINGS ${alocare_packaging_dir}/source_date_epoch alocare_dates REGEX "^[0-9]+$")
  list(GET alocare_dates 0 ALOCARE_SOURCE_DATE_EPOCH)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${alocare_packaging_dir}/source_date_epoch ${PROJECT_SOURCE_DIR}/LICENSE)
set(ENV{SOURCE_DATE_EPOCH} ${ALOCARE_SOURCE_DATE_EPOCH})
string(TIMESTAMP ALOCARE_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# The licence (LICENSE, the MIT licence): its text after the copyright line, as the Debian
# copyright file's License paragraph wants it (each line indented, an empty line as " .").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE alocare_license)
string(FIND "${alocare_license}" "Permission is hereby granted" alocare_license_start)
string(SUBSTRING "${alocare_license}" ${alocare_license_start} -1 alocare_license)
string(STRIP "${alocare_license}" alocare_license)
string(REPLACE "\n\n" "\n.\n" alocare_license "${alocare_license}")
string(REPLACE "\n" "\n " alocare_license "${alocare_license}")
set(ALOCARE_LICENSE_TEXT " ${alocare_license}")

if(WIN32)
  install(TARGETS alocare RUNTIME DESTINATION .)
  # Notepad and every Windows editor read CR LF.
  configure_file(${alocare_packaging_dir}/CITESTE.txt.in ${CMAKE_CURRENT_BINARY_DIR}/CITESTE.txt
                 @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/CITESTE.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
          DESTINATION .)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/example/Dat DESTINATION .)
else()
  install(TARGETS alocare RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/example/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/alocare/example)

  # The manual page and the changelog carry the version, the copyright file the licence. They
  # are made at configure time (an edit of a template configures again); the manual page and
  # the changelog are installed compressed, as Debian policy wants and man(1) reads everywhere.
  set(alocare_doc_dir ${CMAKE_CURRENT_BINARY_DIR}/doc)
  set(alocare_gzipped "")
  foreach(template alocare.1 changelog copyright)
    configure_file(${alocare_packaging_dir}/${template}.in ${alocare_doc_dir}/${template} @ONLY)
  endforeach()
  find_program(ALOCARE_GZIP gzip)
  foreach(document alocare.1 changelog)
    if(ALOCARE_GZIP)
      # -n: no name and time stamp in the header, so the same text gives the same bytes.
      execute_process(COMMAND ${ALOCARE_GZIP} -9 -n -c ${alocare_doc_dir}/${document}
                      OUTPUT_FILE ${alocare_doc_dir}/${document}.gz COMMAND_ERROR_IS_FATAL ANY)
      list(APPEND alocare_gzipped ${alocare_doc_dir}/${document}.gz)
    else()
      list(APPEND alocare_gzipped ${alocare_doc_dir}/${document})
    endif()
  endforeach()
  list(GET alocare_gzipped 0 alocare_manual_page)
  list(GET alocare_gzipped 1 alocare_changelog)
  install(FILES ${alocare_manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${alocare_changelog} ${alocare_doc_dir}/copyright
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# Both layouts also hold the verify page of `make web` (web/), where it has been built: beside
# alocare.exe on Windows, in share/alocare/ elsewhere. `make dist` builds it first, in its
# default place.
set(ALOCARE_VERIFY_PAGE ${PROJECT_SOURCE_DIR}/build-web/alocare-verifica.html CACHE FILEPATH
    "The verify page (alocare-verifica.html) that the packages carry when it exists")
if(WIN32)
  install(FILES ${ALOCARE_VERIFY_PAGE} DESTINATION . OPTIONAL)
else()
  install(FILES ${ALOCARE_VERIFY_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/alocare OPTIONAL)
endif()

# CPack, run in the build folder by `make dist` with the package folder as -B.
set(CPACK_PACKAGE_NAME alocare)
set(CPACK_PACKAGE_VENDOR "alocare")
set(CPACK_PACKAGE_CONTACT "${ALOCARE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random allocation of examination problems to students")
# The long description, as dpkg shows it: lines of less than 80 columns, paragraphs apart.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "alocare is a console program for teachers who set a written examination."
  "It gives every student of a group one problem number drawn at random from"
  "a numbered range, writes the allocation to a read-only result file that"
  "never replaces an earlier one, and records the generator seeds in a seed"
  "file, from which the same allocation can be produced again later, bit for"
  "bit, on any machine."
  ""
  "The questions and messages are in Romanian. An example group is included.")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
# Release packages carry no debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_VERBATIM_VARIABLES ON)
# Reproducible packages (see SOURCE_DATE_EPOCH above): the time stamp for CPack, folders made
# by the install with the same modes under any umask, the archives written again afterwards.
set(CPACK_ALOCARE_SOURCE_DATE_EPOCH ${ALOCARE_SOURCE_DATE_EPOCH})
set(CPACK_ALOCARE_NORMALISE_ARCHIVE ${alocare_packaging_dir}/normalise_archive.sh)
set(CPACK_PROJECT_CONFIG_FILE ${alocare_packaging_dir}/cpack_project_config.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${alocare_packaging_dir}/cpack_post_build.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_PACKAGE_FILE_NAME "alocare-${PROJECT_VERSION}-win64")
  else()
    set(CPACK_PACKAGE_FILE_NAME "alocare-${PROJECT_VERSION}-win32")
  endif()
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" alocare_platform)
  set(CPACK_PACKAGE_FILE_NAME "alocare-${PROJECT_VERSION}-${alocare_platform}")

  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # Depends: from the libraries the program links, by dpkg-shlibdeps (package dpkg-dev).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
