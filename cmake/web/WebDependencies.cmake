# The browser build's libraries, under the same target names the desktop build finds through
# pkg-config and CMake packages, so the rest of the tree does not know which one it is in.
#  - Bullet and SDL2: built for WebAssembly from Debian's source packages by tools/web/build_deps.sh
#    into RINGFENCE_WEB_PREFIX (a cache outside the clone).
#  - Header-only libraries (nlohmann-json, spdlog + fmt, CLI11, tweeny, stb): Debian's own headers,
#    reached through a staging folder of links, since emcc cannot take -I/usr/include (glibc's
#    headers would shadow the toolchain's).
#  - cmake/web/include: what the toolchain's C++ library (libc++ 13) lacks: <coroutine> in std and
#    the floating-point <charconv> conversions.
set(RINGFENCE_WEB_PREFIX "" CACHE PATH "Bullet and SDL2 built for WebAssembly")
if(NOT "$ENV{RINGFENCE_WEB_PREFIX}" STREQUAL "")
    set(RINGFENCE_WEB_PREFIX "$ENV{RINGFENCE_WEB_PREFIX}" CACHE PATH "Bullet and SDL2 built for WebAssembly" FORCE)
endif()
if(NOT EXISTS "${RINGFENCE_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${RINGFENCE_WEB_PREFIX}/lib/libBulletDynamics.a")
    message(FATAL_ERROR "RINGFENCE_WEB_PREFIX (${RINGFENCE_WEB_PREFIX}) holds no WebAssembly Bullet and SDL2: "
                        "build them with tools/web/build_deps.sh (./run web does)")
endif()

set(staging ${CMAKE_BINARY_DIR}/web-staging/include)
file(MAKE_DIRECTORY ${staging})
foreach(dir nlohmann spdlog fmt CLI tweeny stb)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing: install the Debian packages ./run lists")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${staging}/${dir} SYMBOLIC)
endforeach()

function(rf_web_interface name)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
        INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
        INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

rf_web_interface(PkgConfig::BULLET INCLUDES ${RINGFENCE_WEB_PREFIX}/include/bullet
    LIBS "${RINGFENCE_WEB_PREFIX}/lib/libBulletDynamics.a;${RINGFENCE_WEB_PREFIX}/lib/libBulletCollision.a;${RINGFENCE_WEB_PREFIX}/lib/libLinearMath.a")
rf_web_interface(PkgConfig::SDL2 INCLUDES ${RINGFENCE_WEB_PREFIX}/include/SDL2
    LIBS ${RINGFENCE_WEB_PREFIX}/lib/libSDL2.a)
rf_web_interface(PkgConfig::EPOXY)  # WebGL 2 comes with the toolchain's GLES3 headers
rf_web_interface(nlohmann_json::nlohmann_json INCLUDES ${staging})
rf_web_interface(CLI11::CLI11 INCLUDES ${staging})
rf_web_interface(spdlog::spdlog INCLUDES ${staging} DEFINES "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
rf_web_interface(Threads::Threads)  # one thread in the page
set(TWEENY_INCLUDE_DIR ${staging} CACHE PATH "" FORCE)

# stb's implementations, which the desktop links from Debian's libstb.
add_library(rf_web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/stb_implementations.cpp)
target_include_directories(rf_web_stb SYSTEM PUBLIC ${staging}/stb)
add_library(PkgConfig::STB ALIAS rf_web_stb)

# Every target sees the toolchain's missing pieces first.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
# WebAssembly's own exceptions: no JavaScript trampoline around every call that may throw, which
# makes the code smaller and the calls cheaper (browsers since 2021-22; Debian's node too).
add_compile_options(-Wno-deprecated-experimental-coroutine -fwasm-exceptions)
add_link_options(-fwasm-exceptions)
