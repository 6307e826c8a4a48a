// stb_image's decoder and stb_image_write's PNG writer, for the builds that cannot link
// Debian's stb library (it is built for the host only): the browser's and Android's.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
