// Resource files through SDL's streams: plain files on a desktop and in a browser's file
// system, the package's assets on Android, all by the same calls.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/file_utils.h"

namespace engine {

class SdlFileSource : public FileSource {
  public:
    bool isFile(const std::string& path) const override;
    bool read(const std::string& path, std::string& out) const override;

  protected:
    // A stream over the file (the caller closes it), or null when it cannot be opened.
    // SDL_RWFromFile takes a relative path on Android for an asset of the package.
    virtual SDL_RWops* open(const std::string& path) const;
};

}  // namespace engine
