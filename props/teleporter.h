// A teleporter door: door 0 sends a walker to door 1 and door 1 back to door 0.
#pragma once

#include <vector>

#include "engine/sprite.h"

class ChuanSongSprite : public engine::Sprite {
  public:
    static engine::Ref<ChuanSongSprite> create();
    bool init() override;

    // The door's number in level order and its facing; -1 mirrors the picture only.
    void SetData(int doorNumber, int doorFacing);

    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    int width = 0;
    int height = 0;
    int number = 0;  // position in the play field's list of doors
    int facing = 0;
};
