# Cross-build for 64-bit ARM Linux with Debian's cross compiler (package g++-aarch64-linux-gnu);
# the tests run under QEMU's user-mode emulator (package qemu-user). The programs are linked
# statically; -L points QEMU at the ARM libraries all the same, should a program be linked
# dynamically.
#
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DALOCARE_BENCHMARKS=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(CMAKE_C_COMPILER NAMES aarch64-linux-gnu-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES aarch64-linux-gnu-g++ REQUIRED)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ALOCARE_QEMU NAMES qemu-aarch64 qemu-aarch64-static)
if(ALOCARE_QEMU AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ALOCARE_QEMU} -L /usr/aarch64-linux-gnu)
endif()
