/*
 * Builds a tagged button and adds its label picture as a child. The label's position is relative
 * to the button, so half the content size centres it: a 200 by 80 button puts it at 100, 40.
 */
#include "ui/labelled_button.h"

engine::Ref<engine::ImageButton> MakeLabelledButton(const std::string& normal,
                                                    const std::string& pressed,
                                                    const std::string& label, float x, float y,
                                                    int tag, engine::ImageButton::Handler handler) {
    auto button = engine::ImageButton::create(normal, pressed, std::move(handler));
    button->setPosition(x, y);
    button->setTag(tag);
    auto text = engine::Sprite::create(label);
    const engine::Size size = button->contentSize();
    text->setPosition(size.width / 2, size.height / 2);
    button->addChild(text);
    return button;
}
