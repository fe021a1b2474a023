# Cross build for 32-bit Windows. Compiled and linked in CI, never run: this machine cannot
# execute 32-bit Linux programs, so 32-bit Wine is not available.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
