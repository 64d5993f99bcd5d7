# The game's sounds, synthesized by tools/make_sounds.sh with sox into the build folder
# (RINGFENCE_SOUNDS_DIR): generated at build time, never committed. The script decides which
# files there are; a game test checks that every sound the game plays is among them.
# The browser's are Ogg Vorbis at half the rate: they are downloaded with the page, and its budget
# counts.
find_program(SOX_PROGRAM sox REQUIRED)
set(RINGFENCE_SOUNDS_DIR ${CMAKE_BINARY_DIR}/sounds)
set(sounds_made ${CMAKE_BINARY_DIR}/sounds.stamp)
if(EMSCRIPTEN)
    set(sound_rate 22050)
    set(sound_format ogg)
else()
    set(sound_rate 44100)
    set(sound_format wav)
endif()
add_custom_command(
    OUTPUT ${sounds_made}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/make_sounds.sh ${RINGFENCE_SOUNDS_DIR} ${sound_rate} ${sound_format}
    COMMAND ${CMAKE_COMMAND} -E touch ${sounds_made}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_sounds.sh
    COMMENT "Synthesizing the game's sounds"
    VERBATIM)
add_custom_target(rf_sounds ALL DEPENDS ${sounds_made})
