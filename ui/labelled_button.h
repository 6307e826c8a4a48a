// An image button with a label picture centred on it: the button of every menu and dialog.
#pragma once

#include <string>

#include "engine/menu.h"

engine::Ref<engine::ImageButton> MakeLabelledButton(const std::string& normal,
                                                    const std::string& pressed,
                                                    const std::string& label, float x, float y,
                                                    int tag, engine::ImageButton::Handler handler);
