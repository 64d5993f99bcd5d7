# rf_module(NAME SOURCES ... DEPS ...): a static library for one folder of the tree. Headers are
# included by their path from the repository root ("engine/core/scene.hpp").
function(rf_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE rf_warnings ${ARG_PRIVATE_DEPS})
endfunction()
