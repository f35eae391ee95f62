# Cross-build for 32-bit Windows with Debian's MinGW-w64 for i686 (package
# g++-mingw-w64-i686-posix; wine32 from the i386 architecture to run the tests). Its float
# arithmetic is x87 by default, as on the 32-bit Windows machines schools still run.
#
#   cmake -S . -B build-windows32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
#         -DALOCARE_BENCHMARKS=OFF
set(ALOCARE_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
