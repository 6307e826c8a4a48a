/*
 * Builds the editor's text, panels, buttons and modal question out of engine nodes. Text comes
 * from one strip of equal cells, so its width is the character count times the cell width, and the
 * fitting and plating code rests on that. An open question hangs entirely on one node, which Close
 * takes down as a whole; the node is then parked in closed_ until Tidy, because Close can run
 * inside the handler of a button on it.
 */
#include "editor/widgets.h"

#include <algorithm>

#include "engine/engine.h"
#include "state/picture_list.h"

namespace editor {
namespace {

// The glyph strip holds the printable characters from ' ' on, in cells as high as the picture.
constexpr const char* kFont = "editor_font.png";
constexpr char kFirstGlyph = ' ', kLastGlyph = '~';

// The strip must be in the picture list by the first call, since the result of that one lookup is
// kept for good.
const pictures::Picture& FontPicture() {
    static const pictures::Picture* font = pictures::Find(kFont);
    return *font;
}

}  // namespace

int GlyphWidth() {
    // ' ' to '~' makes 95 cells, so a strip 1900 wide would give 20 a character; a remainder in
    // the division is dropped.
    static const int width = FontPicture().width / (kLastGlyph - kFirstGlyph + 1);
    return width;
}

int GlyphHeight() {
    return FontPicture().height;
}

engine::Ref<engine::NumberLabel> Text(const std::string& text) {
    return engine::NumberLabel::create(text, kFont, GlyphWidth(), GlyphHeight(), kFirstGlyph);
}

engine::Ref<engine::NumberLabel> FittedText(const std::string& text, engine::Vec2 at, float scale) {
    auto label = Text(text);
    const float full = static_cast<float>(text.size()) * static_cast<float>(GlyphWidth());
    // The given scale is an upper limit: 1264 points are usable, so text 2528 wide at full size
    // gets at most 0.5. The floor of 1 keeps empty text from dividing by zero.
    scale = std::min(scale, (kScreenWidth - 2 * kEdge) / std::max(full, 1.0f));
    label->setScale(scale);
    const float half = full * scale / 2;
    // Needs the reduced scale: with half at most 632, the lower bound cannot pass the upper one,
    // which clamp requires. Only x is kept on the screen.
    label->setPosition(std::clamp(at.x, kEdge + half, kScreenWidth - kEdge - half), at.y);
    return label;
}

engine::Ref<engine::NumberLabel> LeftText(const std::string& text, engine::Vec2 left, float width) {
    auto label = Text(text);
    const float full = static_cast<float>(text.size()) * static_cast<float>(GlyphWidth());
    const float scale = std::min(1.0f, width / std::max(full, 1.0f));
    label->setScale(scale);
    // A label is positioned by its centre, hence half the scaled width is added to the left end.
    label->setPosition(left.x + full * scale / 2, left.y);
    return label;
}

engine::Ref<engine::Sprite> Panel(float x, float y, float w, float h, engine::Color3 colour,
                                  std::uint8_t opacity) {
    auto panel = engine::Sprite::create();
    panel->setTextureRect({0, 0, w, h});
    panel->setColor(colour);
    panel->setOpacity(opacity);
    panel->setPosition(x, y);
    return panel;
}

engine::Ref<engine::Node> PlatedText(const std::string& text, engine::Vec2 at, float scale,
                                     engine::Color3 colour) {
    auto label = FittedText(text, at, scale);
    label->setColor(colour);
    // Scale and x are read back from the label because fitting may have shrunk or shifted it; the
    // plate must follow the result, not the arguments.
    const float s = label->scaleX();
    const float w = static_cast<float>(text.size()) * static_cast<float>(GlyphWidth()) * s + 10;
    const float h = static_cast<float>(GlyphHeight()) * s + 4;
    auto holder = engine::Node::create();
    // Added before the label so that the plate is drawn behind it.
    holder->addChild(Panel(label->positionX(), at.y, w, h, kPlate, 210));
    holder->addChild(label);
    return holder;
}

engine::Ref<engine::ImageButton> WordButton(const std::string& word, engine::Vec2 at,
                                            engine::ImageButton::Handler handler) {
    auto button =
        engine::ImageButton::create("editor_button.png", "editor_button1.png", std::move(handler));
    button->setPosition(at);
    const engine::Size size = button->contentSize();
    auto label = LeftText(word, {0, 0}, size.width - 8);
    // Replaces the position LeftText chose, which was called only for its shrinking; the
    // coordinates are the button's own.
    label->setPosition(size.width / 2, size.height / 2 + 2);
    button->addChild(label);
    return button;
}

void Question::Ask(engine::Node& parent, int z, const std::string& question,
                   std::vector<Answer> answers) {
    // Only one question is open at a time, so asking again drops the earlier one without running
    // any answer.
    Close();
    text_ = question;
    auto node = engine::Node::create();
    // node_ does not own the node: the local reference holds it until the parent takes it at the
    // end.
    node_ = node.get();
    node->addChild(
        Panel(kScreenWidth / 2, kScreenHeight / 2, kScreenWidth, kScreenHeight, {0, 0, 0}, 140));
    node->addChild(Panel(kScreenWidth / 2, 360, 760, 190, kPlate, 245));
    node->addChild(FittedText(question, {kScreenWidth / 2, 400}, 1.0f));
    // Nothing under the question can be touched.
    auto barrier = engine::TouchListener::create();
    barrier->swallow = true;
    barrier->onBegan = [](const engine::Touch&) { return true; };
    engine::events().addTouchListener(barrier, node.get());
    centres_.clear();
    std::vector<engine::Ref<engine::ImageButton>> buttons;
    constexpr float kStep = 130;
    // Centres the row on the screen: two answers stand at x 575 and 705, three at 510, 640 and
    // 770.
    const float left = kScreenWidth / 2 - kStep * static_cast<float>(answers.size() - 1) / 2;
    for (size_t i = 0; i < answers.size(); ++i) {
        const engine::Vec2 at{left + kStep * static_cast<float>(i), 320};
        centres_.push_back(at);
        auto button = WordButton(answers[i].label, at,
                                 [this, action = answers[i].action](engine::ImageButton*) {
                                     // Closing first lets the action ask a new question without
                                     // having it closed again here.
                                     Close();
                                     action();
                                 });
        unsigned keys = 0;
        // A lone answer is both first and last, so it gets both keys.
        if (i == 0)
            keys |= engine::shortcut::Confirm;
        if (i + 1 == answers.size())
            keys |= engine::shortcut::Back;
        button->setShortcuts(keys);
        buttons.push_back(button);
    }
    auto menu = engine::Menu::create(buttons);
    menu->setPosition(0, 0);
    node->addChild(menu);
    parent.addChild(node, z);
}

void Question::Close() {
    if (!node_)
        return;
    // The node outlives this call, so its touch barrier has to be removed now or it could go on
    // blocking the screen.
    engine::events().removeListenersFor(node_);
    // The question's own button may be the one being pressed: its node goes at the next Tidy.
    closed_.emplace_back(node_);
    node_->removeFromParent();
    node_ = nullptr;
    text_.clear();
    centres_.clear();
}

engine::Vec2 Question::answerCentre(size_t index) const {
    return index < centres_.size() ? centres_[index] : engine::Vec2{};
}

}  // namespace editor
