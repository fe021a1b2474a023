# Cross build for 32-bit Windows with Debian's MinGW-w64 posix-thread compilers. Its tests run
# under 32-bit Wine, through QEMU where the kernel cannot run 32-bit programs
# (scripts/setup-wine32.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
