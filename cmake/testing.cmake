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

# Adds a GoogleTest executable that reports runtime errors with RUNTIME_ERROR_REPORT (see
# runtime/CMakeLists.txt). Natively each test case is its own ctest entry; under Wine the
# executable runs once, since every Wine start costs about a second.
function(quilmar_add_gtest name)
    cmake_parse_arguments(ARG "" "RUNTIME_ERROR_REPORT" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main)
    set_target_properties(${name} PROPERTIES
        QUILMAR_RUNTIME_ERROR_REPORT "${ARG_RUNTIME_ERROR_REPORT}")
    if(WIN32)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${QUILMAR_WINE_ENVIRONMENT}")
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
    endif()
endfunction()
