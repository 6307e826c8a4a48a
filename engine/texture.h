// Pictures: each file is looked up once and shared by every sprite that shows it.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/ref.h"

namespace engine {

class FileUtils;

// A picture file known by its resource name and its size in pixels (= design points).
// Decoding the pixels is a drawing backend's business; the core only needs the size.
class Texture : public RefCounted {
  public:
    Texture(std::string name, std::string path, int width, int height)
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height) {}
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    std::string name_;
    std::string path_;
    int width_;
    int height_;
};

// The largest picture side the game could ever use; bigger pictures are refused from their
// header, before their pixels are decoded (a small file can hold a huge picture).
constexpr int kMaxPictureSide = 4096;
// Whether a picture of this size may be decoded; logs the refusal when not.
bool pictureSizeAllowed(const std::string& name, int width, int height);
// The most that all decoded pictures together may take, four bytes a pixel: sixteen times the
// game's own pictures, but four pictures at the largest side fill it.
constexpr long long kMaxPictureBytes = 256LL << 20;
// The header of a picture file: its size in pixels, or false when it is no picture.
bool readPictureSize(const std::string& bytes, int& width, int& height);

class TextureCache {
  public:
    explicit TextureCache(const FileUtils& files) : files_(files) {}
    // The picture of that name, read on first use; null (logged once) when it is missing, not
    // a picture, too large, or would take the decoded pictures past kMaxPictureBytes.
    Ref<Texture> get(const std::string& name);
    // Counts a picture of this size against kMaxPictureBytes, as get() does for its pictures,
    // for one that is decoded outside the cache (the window's icon); false (logged) when it is
    // too large or the pictures already take too much.
    bool admit(const std::string& name, int width, int height);
    // Called with the whole file when a picture is first read: a drawing backend decodes it
    // here, while the screen that shows it is being built, from the bytes already read.
    std::function<void(const Texture& picture, const std::string& bytes)> onRead;
    // Forgets every picture; later gets read the files again.
    void clear() {
        textures_.clear();
        decodedBytes_ = 0;
    }

  private:
    const FileUtils& files_;
    long long decodedBytes_ = 0;                              // of the pictures admitted
    std::unordered_map<std::string, Ref<Texture>> textures_;  // null entries mark known misses
};

}  // namespace engine
