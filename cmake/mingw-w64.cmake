# Cross-build for Windows with Debian's MinGW-w64 (packages g++-mingw-w64-x86-64-posix, and
# wine and wine64 to run the tests), 64-bit by default:
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DALOCARE_BENCHMARKS=OFF
#
# cmake/mingw-w64-i686.cmake sets ALOCARE_MINGW_PROCESSOR to i686 before it includes this file,
# for 32-bit Windows. alocare.exe comes out as one statically linked file, with no DLL beside
# it, that can be copied to a Windows machine and started with a double click. The tests run
# through Wine, in a Wine prefix of their own inside the build folder.
if(NOT ALOCARE_MINGW_PROCESSOR)
  set(ALOCARE_MINGW_PROCESSOR x86_64)
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ALOCARE_MINGW_PROCESSOR})
set(alocare_mingw_triplet ${ALOCARE_MINGW_PROCESSOR}-w64-mingw32)

set(CMAKE_FIND_ROOT_PATH /usr/${alocare_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The posix thread model: GCC 12's win32 thread model has no std::mutex.
find_program(CMAKE_C_COMPILER NAMES ${alocare_mingw_triplet}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${alocare_mingw_triplet}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${alocare_mingw_triplet}-windres)

# The C and C++ run-time libraries and the threads library linked in, not looked up as DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine runs the cross-built programs: the tests (CTest, gtest_discover_tests) and try_run.
# Its own notes ("fixme:" lines) are silenced, and the Mono and Gecko installers it would offer
# on a new prefix are not wanted. A 32-bit program needs a 32-bit prefix (and package wine32).
if(ALOCARE_MINGW_PROCESSOR STREQUAL "i686")
  set(alocare_wine_arch win32)
else()
  set(alocare_wine_arch win64)
endif()
find_program(ALOCARE_WINE NAMES wine wine64)
set(ALOCARE_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix"
    CACHE PATH "The Wine prefix the cross-built tests run in")
set(ALOCARE_WINE_ENVIRONMENT
    "WINEPREFIX=${ALOCARE_WINE_PREFIX}" "WINEARCH=${alocare_wine_arch}" "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml=")
if(ALOCARE_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env ${ALOCARE_WINE_ENVIRONMENT} ${ALOCARE_WINE})
endif()
