// The editor's own drawing pieces, shared by its screen and the player's levels screen: text in
// the editor's glyph strip, plain panels, buttons with a word on them, and a question over the
// screen that must be answered before anything else is touched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/number_label.h"

namespace editor {

constexpr float kScreenWidth = 1280;
constexpr float kScreenHeight = 720;
// How near the screen's edge text may come.
constexpr float kEdge = 8;
constexpr engine::Color3 kPlate{24, 20, 40};

// The width and height of one character of the glyph strip, in design points.
int GlyphWidth();
int GlyphHeight();

engine::Ref<engine::NumberLabel> Text(const std::string& text);
// A label of `text` centred at `at`, shrunk to fit the screen's width and kept on it.
engine::Ref<engine::NumberLabel> FittedText(const std::string& text, engine::Vec2 at, float scale);
// A label whose left end is at `left`, shrunk to fit `width`.
engine::Ref<engine::NumberLabel> LeftText(const std::string& text, engine::Vec2 left, float width);
engine::Ref<engine::Sprite> Panel(float x, float y, float w, float h, engine::Color3 colour,
                                  std::uint8_t opacity);
// A fitted label on a dark plate of its own, so that it reads over any background.
engine::Ref<engine::Node> PlatedText(const std::string& text, engine::Vec2 at, float scale,
                                     engine::Color3 colour);
// The editor's button with `word` on it, centred at `at`.
engine::Ref<engine::ImageButton> WordButton(const std::string& word, engine::Vec2 at,
                                            engine::ImageButton::Handler handler);

// A question over the screen: a dimmer, a plate with the question and a button for each answer.
class Question {
  public:
    struct Answer {
        std::string label;
        std::function<void()> action;
    };
    // Puts the question over `parent` at z-order `z`: nothing under it can be touched until one
    // of the answers is pressed, which closes the question and then runs its action. The first
    // answer is the Confirm key's, the last the Back key's.
    void Ask(engine::Node& parent, int z, const std::string& question, std::vector<Answer> answers);
    void Close();
    // Frees the nodes of closed questions; called once a frame, outside their handlers.
    void Tidy() { closed_.clear(); }
    bool open() const { return node_ != nullptr; }
    const std::string& text() const { return text_; }
    engine::Vec2 answerCentre(size_t index) const;

  private:
    std::string text_;
    engine::Node* node_ = nullptr;  // child of the parent while open
    std::vector<engine::Vec2> centres_;
    std::vector<engine::Ref<engine::Node>> closed_;
};

}  // namespace editor
