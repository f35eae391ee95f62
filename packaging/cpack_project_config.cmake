# Read by CPack before each of its generators runs (CPACK_PROJECT_CONFIG_FILE): the files of
# the packages get the time stamp of the sources (SOURCE_DATE_EPOCH, set when the build was
# configured; cmake/packaging.cmake) instead of the time of the install.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ALOCARE_SOURCE_DATE_EPOCH}")
