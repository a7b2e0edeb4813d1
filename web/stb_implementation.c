// The stb functions the engine calls, compiled once for the browser build.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
