// The stb implementations the renderer and the sound files use (the desktop build links them from
// Debian's libstb).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
// Without STB_VORBIS_HEADER_ONLY the header brings the Ogg Vorbis decoder's code (engine/audio).
#include <stb_vorbis.h>
