# Cross-build for 32-bit x86 Linux with Debian's cross compiler (package g++-i686-linux-gnu).
# The programs are linked statically, so that they run on an x86-64 build machine as they are,
# with no 32-bit libraries installed. The compiler's float arithmetic is x87 by default; for
# SSE2 arithmetic add -DCMAKE_CXX_FLAGS="-msse2 -mfpmath=sse".
#
#   cmake -S . -B build-i686 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake \
#         -DALOCARE_BENCHMARKS=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(CMAKE_C_COMPILER NAMES i686-linux-gnu-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES i686-linux-gnu-g++ REQUIRED)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
