// What the platform under the game offers besides the frame loop: a backend fills in what it
// has, and the game offers only what is there.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Platform {
    // The user's preferred languages, most preferred first, as "en", "en-US", "zh-CN" and
    // the like; empty when the system says nothing.
    std::vector<std::string> preferredLocales;
    // Puts the window on the whole screen or back where and as large as it was; unset where
    // the window's size is not the game's business (a phone, a browser page, no window).
    std::function<void(bool fullscreen)> setFullscreen;
    std::function<bool()> isFullscreen;
    // Told the language the game speaks ("en", "zh") whenever it is chosen, for words of the
    // platform's own (a browser page's); may be unset.
    std::function<void(const std::string& language)> languageChosen;
};

}  // namespace engine
