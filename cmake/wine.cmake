# Running the tests of a Windows cross-build under Wine (included by tests/CMakeLists.txt when
# the toolchain file found Wine, cmake/mingw-w64.cmake). Uses ALOCARE_WINE, the Wine
# environment ALOCARE_WINE_ENVIRONMENT and its prefix ALOCARE_WINE_PREFIX; appends to
# alocare_test_setup the CMake code that CTest runs before any test, and sets
# alocare_wine_prepare to the same as shell commands, for scripts that start Wine programs
# outside CTest.
set(alocare_wine_environment "")
foreach(setting IN LISTS ALOCARE_WINE_ENVIRONMENT)
  string(APPEND alocare_wine_environment " \"${setting}\"")
endforeach()
find_program(ALOCARE_WINESERVER NAMES wineserver REQUIRED)

# A new Wine prefix greets its first program with notes on the error output and takes some
# seconds to set itself up: set it up once now, before any test or test discovery runs.
if(NOT EXISTS ${ALOCARE_WINE_PREFIX}/system.reg)
  message(STATUS "Setting up the Wine prefix ${ALOCARE_WINE_PREFIX}")
  execute_process(COMMAND /usr/bin/env ${ALOCARE_WINE_ENVIRONMENT} ${ALOCARE_WINE} wineboot -i
                  OUTPUT_QUIET ERROR_QUIET TIMEOUT 300)
  # Returns when the prefix is written and the server has gone.
  execute_process(COMMAND /usr/bin/env ${ALOCARE_WINE_ENVIRONMENT} ${ALOCARE_WINESERVER} -w
                  TIMEOUT 120)
endif()

# The first Wine program starts the Wine server and its background services, which keep the
# files that program was given open for as long as they run: started by a test, they would
# hold its output open and CTest would wait for them until the end of the run. So they are
# started beforehand with nothing open but /dev/null, and stay until 10 seconds after the last
# program.
set(alocare_quietly "INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null")
string(APPEND alocare_test_setup
  "execute_process(COMMAND /usr/bin/env${alocare_wine_environment}\n"
  "                \"${ALOCARE_WINESERVER}\" -p10 ${alocare_quietly})\n"
  "execute_process(COMMAND /usr/bin/env${alocare_wine_environment}\n"
  "                \"${ALOCARE_WINE}\" wineboot ${alocare_quietly})\n")
string(APPEND alocare_wine_prepare
  "/usr/bin/env${alocare_wine_environment} \"${ALOCARE_WINESERVER}\" -p10 "
  "</dev/null >/dev/null 2>&1; "
  "/usr/bin/env${alocare_wine_environment} \"${ALOCARE_WINE}\" wineboot "
  "</dev/null >/dev/null 2>&1")
