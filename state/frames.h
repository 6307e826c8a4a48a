// Pictures and animation frame lists for the game's sprites, looked up by resource name.
#pragma once

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/sprite.h"
#include "state/picture_list.h"

// The registered frames of the animation, in its order. A frame that is not registered is
// logged and left out, so its owner plays on.
std::vector<engine::Ref<engine::SpriteFrame>> FrameList(const pictures::Animation& animation);

// The plain sprite set-up showing the whole picture `file`, safe to call from an init()
// override: Sprite::initWithFile would call that override again. A missing picture is logged
// by the texture cache and leaves the sprite empty.
void ShowWholePicture(engine::Sprite& sprite, const std::string& file);

// Shows the region `size` at the top-left corner of the picture `file` as a new frame, as the
// pieces that swap their picture outright do. A missing picture leaves the sprite blank.
void ShowPictureRegion(engine::Sprite& sprite, const std::string& file, engine::Size size);
