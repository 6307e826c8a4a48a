#include "ui/piece_cards.h"

#include <iterator>
#include <utility>

#include "actors/base_hit_player_npc.h"
#include "actors/piece_kinds.h"
#include "actors/spring.h"
#include "engine/engine.h"
#include "state/dan_li.h"

namespace {

using Actor = BaseHitPlayerNPC;

// One card per kind. A card's bit in the store is its place here: a new kind goes at the end.
struct Card {
    int type;             // the piece-file type it tells of
    const char* picture;  // the card, with its words
    const char* piece;    // the piece's own picture, shown on the card
    const char* over;     // a picture over the piece's (the hopper's armour), or null
};
constexpr Card kCards[] = {
    {Actor::kKindWalker, "cardwalker.png", "player0.png", nullptr},
    {Actor::kKindTongueShooter, "cardtongue.png", "shetou0.png", nullptr},
    {Actor::kKindJumpingShooter, "cardjumper.png", "sheji0.png", nullptr},
    {Actor::kKindBomb, "cardbomb.png", "bao0.png", nullptr},
    {Actor::kKindKnockedEnemy, "cardenemy.png", "npc1-0.png", nullptr},
    {Actor::kKindCrate, "cardcrate.png", "xiangzi1.png", nullptr},
    {Actor::kKindDodgingEnemy, "carddodger.png", "npc1-0.png", nullptr},
    {Actor::kKindArmouredHopper, "cardhopper.png", "npc1-0.png", "npc3-0.png"},
    {kDoorType, "carddoors.png", "chuansong0.png", nullptr},
    {Spring::kKind, "cardspring.png", "spring0.png", nullptr},
};
constexpr int kCardCount = static_cast<int>(std::size(kCards));

// Above the play field and its dialogs.
constexpr int kCardZOrder = 90;
constexpr float kCardX = 640.0f, kCardY = 360.0f;
// The piece stands in the card's upper part, above its words.
constexpr float kPieceY = 455.0f;

int MetCards() {
    return engine::store().getInt(PieceCardLayer::kMetKey, 0);
}

}  // namespace

std::vector<int> PieceCardLayer::CardsOfLevel(bool unmetOnly) {
    const DanLi* state = DanLi::GetDanLi();
    const int met = unmetOnly ? MetCards() : 0;
    std::vector<int> out;
    for (int card = 0; card < kCardCount; ++card) {
        if (met & (1 << card))
            continue;
        for (const auto& entry : state->playerVoVec) {
            if (entry->type == kCards[card].type) {
                out.push_back(card);
                break;
            }
        }
    }
    return out;
}

const char* PieceCardLayer::CardPicture(int card) {
    return card >= 0 && card < kCardCount ? kCards[card].picture : "";
}

void PieceCardLayer::ShowNew(engine::Scene& scene) {
    std::vector<int> cards = CardsOfLevel(true);
    if (cards.empty())
        return;
    scene.addChild(Make(std::move(cards), true), kCardZOrder);
}

void PieceCardLayer::ShowAll(engine::Node& dialog) {
    std::vector<int> cards = CardsOfLevel(false);
    if (cards.empty())
        return;
    dialog.addChild(Make(std::move(cards), false));
}

engine::Ref<PieceCardLayer> PieceCardLayer::Make(std::vector<int> cards, bool holdsPlay) {
    auto layer = engine::makeInitialized<PieceCardLayer>();
    layer->cards_ = std::move(cards);
    layer->holdsPlay_ = holdsPlay;
    layer->AddDimmer();
    layer->ShowCard();
    auto listener = engine::TouchListener::create();
    listener->swallow = true;
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [raw = layer.get()](const engine::Touch&) { raw->Next(); };
    engine::events().addTouchListener(listener, layer.get());
    if (holdsPlay)
        DanLi::GetDanLi()->isPause = true;
    return layer;
}

int PieceCardLayer::Shown() const {
    return at_ < cards_.size() ? cards_[at_] : -1;
}

void PieceCardLayer::ShowCard() {
    // The dimmer stays; the card before goes.
    while (children().size() > 1)
        children().back()->removeFromParent();
    const Card& card = kCards[cards_[at_]];
    AddPicture(card.picture, kCardX, kCardY);
    AddPicture(card.piece, kCardX, kPieceY);
    if (card.over)
        AddPicture(card.over, kCardX, kPieceY);
}

void PieceCardLayer::Next() {
    if (at_ >= cards_.size())
        return;
    DanLi* state = DanLi::GetDanLi();
    state->BoFangAnJian();
    engine::store().setInt(kMetKey, MetCards() | (1 << cards_[at_]));
    if (++at_ < cards_.size()) {
        ShowCard();
        return;
    }
    if (holdsPlay_)
        state->isPause = false;
    removeFromParent();
}
