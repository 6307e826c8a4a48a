// stb_image's decoder and stb_image_write's PNG writer for the browser build. On the desktop
// they come from Debian's stb library, which is built for the host only.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
