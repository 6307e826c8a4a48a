// The tongue of the tongue shooter: grows from its origin to the edge of the screen, is cut
// where it catches a piece, and shrinks back.
#pragma once

#include "props/projectile.h"

class ZD1 : public BaseZD {
  public:
    static constexpr int kPhaseExtending = 1;
    static constexpr int kPhaseRetracting = 2;

    static engine::Ref<ZD1> create();
    bool init() override;
    // Reads the tongue's pictures now (the play field does, while it is built).
    static void PreloadPictures();

    // Also takes the origin: the position at the time of the call.
    void SetData(int facingValue, int owner) override;
    // Grows or shrinks by 8 points; finished once it is back within 80 points of its origin.
    void MoveUpdate() override;
    // Ends the tongue at x and makes it retract from there.
    void DuanPos(float x) override;
    // While it can catch: the first piece its end reaches is caught, and it retracts from there.
    void FieldUpdate(PlayField& field) override;
    // Back in: its shooter may shoot again, and what it caught is let go.
    void Spent(PlayField& field) override;

    int startX = 0;                        // the origin's x, fraction dropped
    engine::Sprite* bodySprite = nullptr;  // child of the tongue, stretched to its length
    engine::Sprite* tipSprite = nullptr;   // child of the tongue, kept at its end
    int tipOffset = 0;                     // how far the tip sits back from the end

  private:
    void showLength(int length);
};
