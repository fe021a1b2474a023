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

# Adds a GoogleTest executable. RUNTIME_ERROR_REPORT names a test double of the report that the
# test links (tests/CMakeLists.txt); without it, runtime errors go to standard error. Natively each test case is its own ctest entry; under Wine the
# executable runs once, since every Wine start costs about a second.
function(quilmar_add_gtest name)
    cmake_parse_arguments(ARG "" "RUNTIME_ERROR_REPORT" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE
        ${ARG_LIBRARIES} ${ARG_RUNTIME_ERROR_REPORT} GTest::gtest_main)
    if(WIN32)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${QUILMAR_WINE_ENVIRONMENT}")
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
    add_test(NAME wine_window_prefix
        COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
            reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f)
    set_tests_properties(wine_window_prefix PROPERTIES
        ENVIRONMENT "${QUILMAR_WINE_ENVIRONMENT}" FIXTURES_SETUP quilmar_window_prefix)
endif()

# A second prefix for the windows at 150 % display scale: its display has 144 DPI, and its
# windows are unmanaged as in the first. It starts as a copy of the first, made ready and left
# by its Wine server: a copy takes seconds, where Wine takes half a minute to make a prefix.
set(QUILMAR_WINE_144DPI_ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-144dpi")
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME wine_144dpi_prefix
        COMMAND sh -c [[
            if [ ! -f "$WINEPREFIX/system.reg" ]; then
                WINEPREFIX=$1 /usr/lib/wine/wineserver --wait &&
                    rm -rf "$WINEPREFIX" && cp -a "$1" "$WINEPREFIX" || exit 1
            fi
            "$0" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d 144 /f]]
            ${CMAKE_CROSSCOMPILING_EMULATOR} ${CMAKE_BINARY_DIR}/wineprefix)
    set_tests_properties(wine_144dpi_prefix PROPERTIES
        ENVIRONMENT "${QUILMAR_WINE_144DPI_ENVIRONMENT}" FIXTURES_SETUP quilmar_144dpi_prefix
        FIXTURES_REQUIRED quilmar_window_prefix)
endif()
