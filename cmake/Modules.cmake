# rf_module(NAME SOURCES ... DEPS ... PRIVATE_DEPS ...): a static library for one folder of the
# tree. Headers are included by their path from the repository root ("engine/core/scene.hpp").
# A folder without sources yet gives an interface library, so the tree configures while it grows.
function(rf_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE rf_warnings ${ARG_PRIVATE_DEPS})
endfunction()
