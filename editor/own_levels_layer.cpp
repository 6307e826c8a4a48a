/*
 * Builds the screen that lists the player's own levels and the link's level, and carries out what
 * its buttons ask. AddOwnLevelsScreen has to wrap the router's screen maker before ShowOwnLevels
 * can bring the screen up. init reads the shelf into levels_ and calls Build, which draws one page
 * into content_; an action that changes the list, the page or the link's level calls Build again,
 * while one that only reports calls ShowStatus. The link's level and its stars live in the shared
 * host, so they outlast a screen replaced by play or by the editor.
 */
#include "editor/own_levels_layer.h"

#include <algorithm>

#include "editor/editor_layer.h"
#include "editor/share_link.h"
#include "engine/engine.h"
#include "state/dan_li.h"
#include "state/scene_manager.h"

namespace editor {
namespace {

constexpr int kContentZ = 1;
constexpr int kQuestionZ = 9;
constexpr float kTopButtonsY = 590;
constexpr float kLinkRowY = 520;
// Rows are 100 apart and 90 high, which leaves a gap of 10. Without a link's level the four rows
// stand at 520, 420, 320 and 220; with one they start a step lower and end at 120.
constexpr float kRowStep = 100;
constexpr float kRowHeight = 90;
// The small picture: the 1280 by 720 screen at a tenth.
constexpr float kPictureScale = 0.1f;
constexpr float kPictureLeft = 60;
constexpr float kNameLeft = 210;
constexpr float kNameWidth = 520;
constexpr float kFirstRowButtonX = 810;
constexpr float kRowButtonStep = 110;

}  // namespace

// The maker already in the router is captured and still answers for the other kinds, so the game
// must have set its own before this call; one assigned later would replace this wrapper.
void AddOwnLevelsScreen(std::shared_ptr<OwnLevelsHost> host) {
    SceneManager* router = SceneManager::GetInteren();
    router->ownLevelsScreen = true;
    router->makeScreen = [game = router->makeScreen, host = std::move(host)](int kind) {
        // Converted to the base type because a lambda's returns must agree on one type.
        if (kind == kOwnLevelsScreen)
            return engine::Ref<BaseScene>(OwnLevelsLayer::create(host));
        return game ? game(kind) : nullptr;
    };
}

void ShowOwnLevels() {
    engine::director().replaceScene(SceneManager::GetInteren()->ChangedScene(kOwnLevelsScreen));
}

std::optional<Level> LevelFromLink(const std::string& text, std::string& why) {
    // Spaces and line ends around a pasted link are not part of it.
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        why = "the text is empty";
        return std::nullopt;
    }
    std::string link = text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
    // Three spellings become one fragment: of a whole address only what follows the first # stays,
    // a fragment without # is left alone, and anything else is taken for a bare code and gets
    // play= in front.
    if (const size_t hash = link.find('#'); hash != std::string::npos)
        link = link.substr(hash + 1);
    else if (link.rfind("play=", 0) != 0 && link.rfind("edit=", 0) != 0)
        link = "play=" + link;
    const share::PageRequest request = share::ParseFragment(link);
    using Kind = share::PageRequest::Kind;
    if (request.kind == Kind::Refused) {
        why = request.error;
        return std::nullopt;
    }
    // A fragment can be well formed and still bring no level of its own, such as #edit=5.
    if (request.kind != Kind::PlayShared && request.kind != Kind::EditShared) {
        why = "it carries no level: a link to a level holds #play= and its code";
        return std::nullopt;
    }
    Level level;
    level.number = request.shared.slot;
    why = ParseLevel(request.shared.pieces, request.shared.tiles, level);
    if (!why.empty())
        return std::nullopt;
    return level;
}

engine::Ref<OwnLevelsLayer> OwnLevelsLayer::create(std::shared_ptr<OwnLevelsHost> host) {
    engine::Ref<OwnLevelsLayer> layer(new OwnLevelsLayer(std::move(host)));
    if (!layer->init())
        return nullptr;
    return layer;
}

bool OwnLevelsLayer::init() {
    // The rest of the screen uses the host and the shelf without testing them, so a screen lacking
    // either is refused here.
    if (!BaseScene::init() || !host_ || !host_->shelf)
        return false;
    // Back from playing the link's level: what it won there goes with it when it is kept.
    const DanLi* state = DanLi::GetDanLi();
    if (host_->shared && state->ownLevel && state->ownRecordKey.empty())
        host_->sharedStars = std::max(host_->sharedStars, state->ownBestStars);
    auto bg = engine::Sprite::create("bg.png");
    bg->setPosition(kScreenWidth / 2, kScreenHeight / 2);
    addChild(bg);
    auto title = engine::Sprite::create("mylevels_title.png");
    title->setPosition(kScreenWidth / 2, 668);
    addChild(title);
    // The way back to the 24 levels, where the level select's own back button is.
    auto back = engine::ImageButton::create("btnchongwan.png", "btnchongwan1.png",
                                            [this](engine::ImageButton*) {
                                                DanLi::GetDanLi()->BoFangAnJian();
                                                ChangeScene(1);
                                            });
    back->setPosition(screenButton(ScreenButton::Back));
    back->setShortcuts(engine::shortcut::Back);
    auto menu = engine::Menu::create({back});
    menu->setPosition(0, 0);
    addChild(menu);
    // levels_ has to be read before Build, which draws from it and binds its row indices to the
    // buttons.
    levels_ = ListOwnLevels(*host_->shelf);
    Build();
    scheduleUpdate();
    return true;
}

void OwnLevelsLayer::update(float) {
    question_.Tidy();
    replaced_.clear();
}

float OwnLevelsLayer::RowY(size_t row) const {
    const float top = host_->shared ? kLinkRowY - kRowStep : kLinkRowY;
    return top - kRowStep * static_cast<float>(row);
}

// The enum's order is the column order: Play is 0 at x 810, then Edit at 920, Share at 1030 and
// Delete at 1140. An index off the current page gives (-1, -1), a point outside the screen.
engine::Vec2 OwnLevelsLayer::rowButton(size_t index, RowButton button) const {
    if (index < first_ || index >= first_ + kRowsShown)
        return {-1, -1};
    return {kFirstRowButtonX + kRowButtonStep * static_cast<float>(button), RowY(index - first_)};
}

engine::Vec2 OwnLevelsLayer::screenButton(ScreenButton button) const {
    switch (button) {
        case ScreenButton::New:
            return {90, kTopButtonsY};
        case ScreenButton::Paste:
            return {200, kTopButtonsY};
        case ScreenButton::Previous:
            return {1080, kTopButtonsY};
        case ScreenButton::Next:
            return {1190, kTopButtonsY};
        case ScreenButton::PlayLink:
            return {kFirstRowButtonX, kLinkRowY};
        case ScreenButton::KeepLink:
            return {kFirstRowButtonX + kRowButtonStep, kLinkRowY};
        case ScreenButton::Back:
            return {1152, 648};
    }
    return {};
}

void OwnLevelsLayer::Build() {
    // Build often runs from a button inside the content it replaces. The reference in replaced_
    // keeps that button and its running callback alive until update, and it must be taken before
    // removeFromParent, which may drop the last other one.
    if (content_) {
        replaced_.emplace_back(content_);
        content_->removeFromParent();
    }
    // The old label went away with the old content, so ShowStatus must not try to remove it.
    statusLabel_ = nullptr;
    auto content = engine::Node::create();
    content_ = content.get();
    addChild(content, kContentZ);
    std::vector<engine::Ref<engine::ImageButton>> buttons;
    auto button = [&](const std::string& word, engine::Vec2 at, std::function<void()> action) {
        buttons.push_back(WordButton(word, at, [action = std::move(action)](engine::ImageButton*) {
            DanLi::GetDanLi()->BoFangAnJian();
            action();
        }));
    };
    button("new level", screenButton(ScreenButton::New), [this] { NewLevel(); });
    if (host_->paste)
        button("paste link", screenButton(ScreenButton::Paste), [this] { PasteLink(); });
    // Paging moves first_ by whole pages, so it stays a multiple of kRowsShown; the min keeps the
    // unsigned value from wrapping below 0.
    if (first_ > 0) {
        button("<", screenButton(ScreenButton::Previous), [this] {
            first_ -= std::min(first_, kRowsShown);
            Build();
        });
    }
    // Four levels give no next page, since 0 + 4 < 4 fails; with five there is one, starting at
    // index 4.
    if (first_ + kRowsShown < levels_.size()) {
        button(">", screenButton(ScreenButton::Next), [this] {
            first_ += kRowsShown;
            Build();
        });
    }

    // A row: its plate, the level's picture and two lines of text.
    auto row = [&](float y, const Level* level, const std::string& name, const std::string& line) {
        content->addChild(Panel(kScreenWidth / 2, y, 1220, kRowHeight, kPlate, 200));
        if (level) {
            // The backing is placed by its centre and the picture by its lower left corner, so 60
            // + 64 and y - 36 lay both on the same 128 by 72 area.
            content->addChild(Panel(kPictureLeft + 64, y, 128, 72, {120, 170, 230}, 255));
            auto picture = LevelPicture(*level, kPictureScale);
            picture->setPosition(kPictureLeft, y - 36);
            content->addChild(picture);
        }
        content->addChild(LeftText(name, {kNameLeft, y + 16}, kNameWidth));
        // A broken level's reason may run up to its delete button.
        const float width = level ? kNameWidth : kFirstRowButtonX + 2 * kRowButtonStep - kNameLeft;
        if (!line.empty())
            content->addChild(LeftText(line, {kNameLeft, y - 18}, width));
    };

    // The link's row is outside the paging: it is drawn on each page, and RowY moves the other
    // rows down for it.
    if (host_->shared) {
        const std::string won = host_->sharedStars > 0
                                    ? "won with " + std::to_string(host_->sharedStars) + " stars"
                                    : "not won yet";
        row(kLinkRowY, &*host_->shared, "the level from the link",
            won + "; keep it to find it here again");
        button("play", screenButton(ScreenButton::PlayLink), [this] { PlayLink(); });
        button("keep", screenButton(ScreenButton::KeepLink), [this] { KeepLink(); });
    }
    if (levels_.empty() && !host_->shared) {
        content->addChild(FittedText("no levels of your own yet: \"new level\" makes one",
                                     {kScreenWidth / 2, RowY(0)}, 1.0f));
    }
    for (size_t i = first_; i < levels_.size() && i < first_ + kRowsShown; ++i) {
        const OwnLevel& own = levels_[i];
        const float y = RowY(i - first_);
        if (!own.broken.empty()) {
            row(y, nullptr, own.id + ": cannot be played", own.broken);
        } else {
            // A level without a record reads as 0, the same value AskDelete writes, and both show
            // as not won.
            const int stars = engine::store().getInt(OwnRecordKey(own.id), 0);
            row(y, &own.level, own.name, "");
            // The best stars as the level select shows them, or a word when there are none.
            if (stars > 0) {
                // However large the stored number is, at most three stars are drawn, at x 225, 259
                // and 293.
                for (int s = 0; s < std::min(stars, 3); ++s) {
                    auto star = engine::Sprite::create("xiaoxing.png");
                    star->setPosition(kNameLeft + 15 + 34 * static_cast<float>(s), y - 18);
                    content->addChild(star);
                }
            } else {
                content->addChild(LeftText("not won yet", {kNameLeft, y - 18}, kNameWidth));
            }
            // The callbacks hold an index, not a level. It stays right because the actions that
            // reload levels_ also call Build, which makes new buttons.
            button("play", rowButton(i, RowButton::Play), [this, i] { Play(i); });
            button("edit", rowButton(i, RowButton::Edit), [this, i] { Edit(i); });
            button("share", rowButton(i, RowButton::Share), [this, i] { Share(i); });
        }
        button("delete", rowButton(i, RowButton::Delete), [this, i] { AskDelete(i); });
    }
    auto menu = engine::Menu::create(buttons);
    menu->setPosition(0, 0);
    content->addChild(menu);
    content->addChild(Panel(kScreenWidth / 2, 24, kScreenWidth, 30, kPlate, 220));
    // The label has to be made again in the new content. Actions that rebuild therefore set
    // status_ first and leave the showing to this call.
    ShowStatus(status_);
}

void OwnLevelsLayer::ShowStatus(const std::string& text) {
    status_ = text;
    if (!content_)
        return;
    if (statusLabel_)
        statusLabel_->removeFromParent();
    auto label = LeftText(text, {kEdge, 24}, kScreenWidth - 2 * kEdge);
    statusLabel_ = label.get();
    content_->addChild(label);
}

void OwnLevelsLayer::Play(size_t index) {
    if (index >= levels_.size() || !levels_[index].broken.empty())
        return;
    PlayOwnLevel(levels_[index].level, OwnRecordKey(levels_[index].id));
}

void OwnLevelsLayer::OpenEditor(Opening opening) {
    // The shelf and the way out are set after the factory has run, so they override whatever it
    // put there: the editor saves where this screen reads, and leaving it comes back here.
    EditorHost host = host_->editorHost ? host_->editorHost() : EditorHost{};
    host.shelf = host_->shelf;
    host.leave = ShowOwnLevels;
    if (auto scene = EditorLayer::SceneFor(std::move(opening), std::move(host)))
        engine::director().replaceScene(scene);
    else
        ShowStatus("the editor could not be set up");
}

void OwnLevelsLayer::Edit(size_t index) {
    if (index >= levels_.size() || !levels_[index].broken.empty())
        return;
    const OwnLevel& own = levels_[index];
    // The Own target with this id makes a save in the editor replace this level instead of adding
    // another.
    OpenEditor({own.level, own.name, {SaveTarget::Kind::Own, own.id, {}}, "\"" + own.name + "\""});
}

void OwnLevelsLayer::NewLevel() {
    OpenEditor({Level{}, "", {}, "a new level on an empty field, with level 1's time"});
}

void OwnLevelsLayer::Share(size_t index) {
    if (index >= levels_.size() || !levels_[index].broken.empty())
        return;
    const EditorHost host = host_->editorHost ? host_->editorHost() : EditorHost{};
    ShowStatus(host.share ? host.share(levels_[index].level) : "sharing is not available here");
}

void OwnLevelsLayer::AskDelete(size_t index) {
    if (index >= levels_.size())
        return;
    // A copy, captured by value: the answer comes later, and its callback replaces levels_, which
    // would leave a reference dangling.
    const OwnLevel own = levels_[index];
    const std::string name = own.broken.empty() ? "\"" + own.name + "\"" : own.id;
    question_.Ask(*this, kQuestionZ, "delete " + name + " for good?",
                  {{"delete",
                    [this, own, name] {
                        if (!DeleteOwnLevel(*host_->shelf, own.id)) {
                            ShowStatus("cannot delete " + name + " in " + host_->shelf->where());
                            return;
                        }
                        // A level made later under the same id starts with no stars.
                        engine::store().setInt(OwnRecordKey(own.id), 0);
                        levels_ = ListOwnLevels(*host_->shelf);
                        // Deleting the only row of the last page must not leave an empty page:
                        // with five levels and first_ at 4, four remain, so first_ becomes 3 and
                        // is then rounded down to 0. The empty list is handled apart because
                        // size() - 1 would wrap.
                        first_ = std::min(first_, levels_.empty() ? 0 : levels_.size() - 1);
                        first_ -= first_ % kRowsShown;
                        status_ = "deleted " + name;
                        Build();
                    }},
                   {"keep", [] {}}});
}

void OwnLevelsLayer::PasteLink() {
    if (!host_->paste)
        return;
    std::string why;
    const std::optional<std::string> text = host_->paste(why);
    if (!text) {
        ShowStatus("nothing pasted: " + why);
        return;
    }
    // Refused text returns before the host is touched, so a level already at the top stays there
    // with its stars.
    const std::optional<Level> level = LevelFromLink(*text, why);
    if (!level) {
        ShowStatus("not a link to a level: " + why);
        return;
    }
    host_->shared = *level;
    host_->sharedStars = 0;
    status_ = "the link's level is at the top: play it, or keep it";
    Build();
}

void OwnLevelsLayer::PlayLink() {
    if (host_->shared)
        PlayOwnLevel(*host_->shared, "");
}

void OwnLevelsLayer::KeepLink() {
    if (!host_->shared)
        return;
    const std::string id = NewOwnId(*host_->shelf);
    // The id own-3 gives the name "from a link 3".
    const std::string name = "from a link " + id.substr(id.find('-') + 1);
    // The write comes first: when the shelf fails, the level and its stars stay in the host and
    // "keep" can be pressed again.
    if (!WriteOwnLevel(*host_->shelf, id, *host_->shared, name)) {
        ShowStatus("cannot keep the level in " + host_->shelf->where());
        return;
    }
    if (host_->sharedStars > 0)
        engine::store().setInt(OwnRecordKey(id), host_->sharedStars);
    host_->shared.reset();
    host_->sharedStars = 0;
    levels_ = ListOwnLevels(*host_->shelf);
    status_ = "kept as \"" + name + "\"";
    Build();
}

}  // namespace editor
