# JSON for quilmar-crc's reports: Debian's header-only library (nlohmann-json3-dev). Its headers
# are copied from the build machine into the build tree, so that a cross build sees them without
# the build machine's other headers.
find_path(QUILMAR_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${QUILMAR_JSON_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json-include)
add_library(quilmar_json INTERFACE)
target_include_directories(quilmar_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json-include)
