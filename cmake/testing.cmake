# GoogleTest: the installed package natively; built from Debian's sources for other targets.
if(CMAKE_CROSSCOMPILING)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Windows tests run under Wine in a prefix of this build tree, never the user's own.
set(QUILMAR_WINE_ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")

# Windows tests run through tests/support/run_windows_test.py: a test passes only on its
# framework's verdict, and within its time limit, after which every process it started is ended.
# Limits are a few times a test's usual time on 64-bit Wine; 32-bit Wine through QEMU
# (scripts/setup-wine32.sh) is that many times slower again.
set(QUILMAR_TEST_TIME_SCALE 1)
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND EXISTS /proc/sys/fs/binfmt_misc/qemu-i386)
    set(QUILMAR_TEST_TIME_SCALE 6)
endif()

# Adds a Windows test that runs COMMAND under Wine in the build tree's prefix, with ENVIRONMENT
# besides. GTEST: COMMAND is a GoogleTest program (run through the Wine emulator), judged by its
# XML report; otherwise COMMAND is a script, judged by its exit status. LIMIT: seconds.
function(quilmar_add_windows_test name)
    cmake_parse_arguments(ARG "GTEST" "LIMIT" "COMMAND;ENVIRONMENT" ${ARGN})
    math(EXPR limit "${ARG_LIMIT} * ${QUILMAR_TEST_TIME_SCALE}")
    set(runner ${PROJECT_SOURCE_DIR}/tests/support/run_windows_test.py ${name} ${limit})
    set(command ${ARG_COMMAND})
    if(ARG_GTEST)
        list(APPEND runner --gtest ${CMAKE_BINARY_DIR}/test-reports/${name}.xml)
        set(command ${CMAKE_CROSSCOMPILING_EMULATOR} ${ARG_COMMAND})
    endif()
    add_test(NAME ${name} COMMAND python3 ${runner} -- ${command})
    # ctest's own limit is the backstop, should the runner itself stop answering.
    math(EXPR backstop "${limit} + 30")
    set(environment ${QUILMAR_WINE_ENVIRONMENT} ${ARG_ENVIRONMENT})
    if(ARG_ENVIRONMENT MATCHES "WINEPREFIX=")
        set(environment ${ARG_ENVIRONMENT})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${backstop} ENVIRONMENT "${environment}")
endfunction()

# A test program's own sources run for moments: they are compiled for a quick build (a fifth
# less time than the build type's full optimization), while the libraries they test keep it.
function(quilmar_build_quickly name)
    target_compile_options(${name} PRIVATE -O1)
endfunction()

# Adds a GoogleTest executable. RUNTIME_ERROR_REPORT names a test double of the report that the
# test links (tests/CMakeLists.txt); without it, runtime errors go to standard error. Natively
# each test case is its own ctest entry; under Wine the executable runs once, since every Wine
# start costs about a second, within WINDOWS_LIMIT seconds (30 unless given).
function(quilmar_add_gtest name)
    cmake_parse_arguments(ARG "" "RUNTIME_ERROR_REPORT;WINDOWS_LIMIT" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE
        ${ARG_LIBRARIES} ${ARG_RUNTIME_ERROR_REPORT} GTest::gtest_main)
    quilmar_build_quickly(${name})
    if(WIN32)
        if(NOT ARG_WINDOWS_LIMIT)
            set(ARG_WINDOWS_LIMIT 30)
        endif()
        quilmar_add_windows_test(${name} GTEST LIMIT ${ARG_WINDOWS_LIMIT}
            COMMAND $<TARGET_FILE:${name}>)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
    endif()
endfunction()

# Tests that open windows share the X display and, in their Wine prefix, the one foreground
# window: they run one at a time, after the prefix has been made ready for them.
function(quilmar_uses_display)
    set_tests_properties(${ARGN} PROPERTIES
        RESOURCE_LOCK display FIXTURES_REQUIRED quilmar_window_prefix)
endfunction()

# A display without a window manager never confirms that a managed window was withdrawn, and
# Wine waits two seconds for that on every such window it hides or destroys. In the test prefix
# no window is managed: Wine places them and draws their frames and title bars itself.
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    quilmar_add_windows_test(wine_window_prefix LIMIT 120
        COMMAND ${PROJECT_SOURCE_DIR}/tests/win32/set_prefix_value.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
            "HKCU\\Software\\Wine\\X11 Driver" Managed REG_SZ N)
    set_tests_properties(wine_window_prefix PROPERTIES FIXTURES_SETUP quilmar_window_prefix)
endif()

# A second prefix for the windows at 150 % display scale: its display has 144 DPI, and its
# windows are unmanaged as in the first. It starts as a copy of the first, made ready and left
# by its Wine server: a copy takes seconds, where Wine takes half a minute to make a prefix.
set(QUILMAR_WINE_144DPI_ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-144dpi")
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    quilmar_add_windows_test(wine_144dpi_prefix LIMIT 60
        COMMAND ${PROJECT_SOURCE_DIR}/tests/win32/make_144dpi_prefix.sh
            ${CMAKE_CROSSCOMPILING_EMULATOR} ${CMAKE_BINARY_DIR}/wineprefix
        ENVIRONMENT ${QUILMAR_WINE_144DPI_ENVIRONMENT})
    set_tests_properties(wine_144dpi_prefix PROPERTIES
        FIXTURES_SETUP quilmar_144dpi_prefix FIXTURES_REQUIRED quilmar_window_prefix)
endif()
