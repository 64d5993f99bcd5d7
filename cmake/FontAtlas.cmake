# The default font's atlas, baked once at build time by tools/bake_font_atlas into
# RINGFENCE_FONT_ATLAS: the renderer reads it instead of baking the letters at every start-up
# (the browser build's bake runs under node and its page packs the file). Another font
# ($RINGFENCE_FONT) is still baked when it is loaded.
set(RINGFENCE_DEFAULT_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(RINGFENCE_FONT_ATLAS ${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.atlas)

add_executable(bake_font_atlas ${PROJECT_SOURCE_DIR}/tools/bake_font_atlas/bake_font_atlas.cpp)
target_link_libraries(bake_font_atlas PRIVATE rf_render rf_warnings)
if(EMSCRIPTEN)
    # Run under node on the machine's own files, as the command-line build is.
    target_link_options(bake_font_atlas PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
        -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
endif()

add_custom_command(
    OUTPUT ${RINGFENCE_FONT_ATLAS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
    COMMAND bake_font_atlas ${RINGFENCE_DEFAULT_FONT} ${RINGFENCE_FONT_ATLAS}
    DEPENDS bake_font_atlas ${RINGFENCE_DEFAULT_FONT}
    COMMENT "Baking the font atlas"
    VERBATIM)
add_custom_target(rf_font_atlas ALL DEPENDS ${RINGFENCE_FONT_ATLAS})
