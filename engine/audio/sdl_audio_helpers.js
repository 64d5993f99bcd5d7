// The browser build: emscripten helpers that SDL2's audio (built from Debian's source, outside
// emscripten's own ports) calls, kept in the link by a dependency of this no-op.
mergeInto(LibraryManager.library, {
    rf_keep_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
    rf_keep_sdl_audio_helpers: function() {},
});
