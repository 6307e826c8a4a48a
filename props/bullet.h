// The bullet of the jumping shooter: flies level at a steady speed until it hits a piece or
// leaves the screen.
#pragma once

#include "props/projectile.h"

class ZD2 : public BaseZD {
  public:
    static engine::Ref<ZD2> create();
    // Reads the bullet's picture now (the play field does, while it is built).
    static void PreloadPictures();
    bool init() override;

    // Also mirrors the picture for a bullet flying left.
    void SetData(int facingValue, int owner) override;
    // 3 points along; finished once past 1300 or short of -20.
    void MoveUpdate() override;
    // Hits the first piece in play, other than its owner, whose box meets its box, and is spent.
    void FieldUpdate(PlayField& field) override;
};
