/*
 * Turns a picture's name into a shared entry holding its size, read from the file's header without
 * decoding the pixels. A first request finds the file, reads it whole, checks the side limit and
 * the running byte total, and only then hands the bytes to onRead. Later requests are answered
 * from the map.
 */
#include "engine/texture.h"

#include <stb/stb_image.h>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

bool pictureSizeAllowed(const std::string& name, int width, int height) {
    if (width <= kMaxPictureSide && height <= kMaxPictureSide)
        return true;
    log("picture \"%s\" is %d by %d pixels, more than the %d on a side a picture may have; it "
        "is not drawn",
        name.c_str(), width, height, kMaxPictureSide);
    return false;
}

bool readPictureSize(const std::string& bytes, int& width, int& height) {
    int channels = 0;
    // The decoder takes an int length, so a larger file is refused before the cast below could
    // change its value.
    return bytes.size() <= 0x7fffffff &&
           stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &width, &height, &channels);
}

// The total grows only on success, and a second call for the same picture counts it again.
bool TextureCache::admit(const std::string& name, int width, int height) {
    if (!pictureSizeAllowed(name, width, height))
        return false;
    // The 4LL makes the product 64-bit. A 4096 by 4096 picture counts as 64 MiB, so a fourth
    // reaches 256 MiB exactly and still passes.
    const long long bytes = 4LL * width * height;
    if (decodedBytes_ + bytes > kMaxPictureBytes) {
        log("picture \"%s\" (%d by %d pixels) would take the decoded pictures past %lld MiB; "
            "it is not drawn",
            name.c_str(), width, height, kMaxPictureBytes >> 20);
        return false;
    }
    decodedBytes_ += bytes;
    return true;
}

Ref<Texture> TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end())
        return it->second;

    Ref<Texture> tex;
    const std::string path = files_.fullPathFor(name);
    std::string bytes;
    if (path.empty() || !files_.readPath(path, bytes)) {
        log("missing picture \"%s\"", name.c_str());
    } else {
        int w = 0, h = 0;
        if (!readPictureSize(bytes, w, h)) {
            log("unreadable picture \"%s\"", name.c_str());
        } else if (admit(name, w, h)) {
            tex = Ref<Texture>(new Texture(name, path, w, h));
            if (onRead)
                onRead(*tex, bytes);
        }
    }
    // Failures are stored too, so a picture refused for the total stays null until clear().
    textures_.emplace(name, tex);
    return tex;
}

}  // namespace engine
