# Run by CPack after each generator (CPACK_POST_BUILD_SCRIPTS): the .tar.gz and the zips are
# written again with sorted entries, fixed owners, modes and times (normalise_archive.sh), so
# that the same files give the same bytes. The Debian package needs no second pass: CPack
# sorts its entries, owns them by root and dates them by SOURCE_DATE_EPOCH.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.(tar\\.gz|zip)$")
    execute_process(COMMAND bash ${CPACK_ALOCARE_NORMALISE_ARCHIVE} ${package}
                            ${CPACK_ALOCARE_SOURCE_DATE_EPOCH}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
