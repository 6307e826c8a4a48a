// The cards that tell a player what each kind of piece does: its picture and one line. The
// first level a player enters that holds a kind not met before shows its card before the play
// starts; the pause dialog shows the cards of the pieces on the field again. A touch turns to
// the next card and, after the last, closes them.
#pragma once

#include <vector>

#include "state/base_layer.h"

class PieceCardLayer : public BaseLayer {
  public:
    // The store key of the kinds met: one bit per card, set when its card was dismissed.
    static constexpr const char* kMetKey = "metpieces";

    // The cards (indices into the card table) of the kinds on the prepared level, in the
    // table's order; `unmetOnly` leaves out the kinds met before.
    static std::vector<int> CardsOfLevel(bool unmetOnly);
    // The level picture of card `card`, as the game names it.
    static const char* CardPicture(int card);

    // Over the play field of `scene`, which has not started yet: the cards of the kinds on the
    // prepared level not met before; the field waits until the last is dismissed. Nothing when
    // every kind was met. Levels the player enters (the level select, the next level) show
    // them; levels a program starts (a run with --level, a demo, the editor) do not.
    static void ShowNew(engine::Scene& scene);
    // Over `dialog`: the cards of every kind on the field, which hold nothing up.
    static void ShowAll(engine::Node& dialog);

    // The card shown now, an index into the card table; -1 once closed.
    int Shown() const;

  private:
    static engine::Ref<PieceCardLayer> Make(std::vector<int> cards, bool holdsPlay);
    void ShowCard();
    void Next();

    std::vector<int> cards_;
    size_t at_ = 0;
    bool holdsPlay_ = false;
};
