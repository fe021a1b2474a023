# Gives a Windows executable its version information: the project's version, the product and
# company (cmake/release_facts.cmake), and this description (as Explorer shows it).
function(quilmar_add_version_resource target description)
    get_target_property(version_name ${target} OUTPUT_NAME)
    if(NOT version_name)
        set(version_name ${target})
    endif()
    set(version_description ${description})
    set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version_resource.rc.in ${resource} @ONLY)
    target_sources(${target} PRIVATE ${resource})
endfunction()
