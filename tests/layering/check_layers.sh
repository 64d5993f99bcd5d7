#!/usr/bin/env bash
# Fails when an include crosses the layers one way only (app -> game -> engine -> libraries), or
# when a third-party header leaves the one engine module that owns it.
set -u
root=${1:?usage: check_layers.sh REPO_ROOT}
cd "$root" || exit 2
status=0

violations() {  # PATTERN DESCRIPTION PATHS... (paths where the pattern is forbidden)
    local pattern=$1 what=$2
    shift 2
    local hits
    hits=$(grep -rnE --include='*.hpp' --include='*.cpp' --include='*.h' "$pattern" "$@" 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "$what:"
        echo "$hits"
        status=1
    fi
}

# Every source folder except the ones named, which own the library.
others() {
    local keep
    for dir in app game engine/* tests bench; do
        [ -d "$dir" ] || continue
        keep=1
        for owner in "$@"; do [ "$dir" = "$owner" ] && keep=0; done
        [ $keep = 1 ] && echo "$dir"
    done
}

violations '#include *"(game|app)/' "engine includes game or app" engine
violations '#include *"app/' "game includes app" game
violations '#include *<(bt[A-Z]|LinearMath/|BulletCollision/|BulletDynamics/)' \
    "Bullet outside engine/physics" $(others engine/physics bench)
violations '#include *<SDL' "SDL outside engine/platform and engine/audio" $(others engine/platform engine/audio)
violations '#include *<(SDL2/)?SDL_mixer' "SDL_mixer outside engine/audio" $(others engine/audio)
violations '#include *<(epoxy/|GL/|GLES3/)' "OpenGL outside engine/render" $(others engine/render)
violations '#include *<nlohmann/' "JSON outside engine/prefs and engine/scene_file" \
    $(others engine/prefs engine/scene_file)
violations '#include *<spdlog/' "spdlog outside engine/core/spdlog_console.cpp" \
    $(others engine/core) $(find engine/core -name '*.*' ! -name spdlog_console.cpp)
violations '#include *<zlib' "zlib outside engine/render" $(others engine/render)
violations '#include *<stb_vorbis' "stb_vorbis outside engine/audio" $(others engine/audio)
violations '#include *<tweeny' "tweeny outside engine/tween" $(others engine/tween)
violations '#include *<CLI/' "CLI11 outside app" $(others app)
# Engine headers are what the game sees: no third-party header in any of them.
violations '#include *<(bt[A-Z]|LinearMath/|SDL|epoxy/|GL/|nlohmann/|spdlog/|tweeny|stb|zlib)' \
    "third-party header in an engine header" $(find engine -name '*.hpp' ! -path engine/render/gl_api.hpp)
violations '#include *<emscripten' "emscripten outside engine/platform" $(others engine/platform)

[ $status = 0 ] && echo "layers clean"
exit $status
