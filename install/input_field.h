#pragma once
// The one-line input field of INSTALL's screens.

#include <string>

#include "install/screen_layer.h"
#include "platform/keyboard.h"

namespace install {

inline constexpr int FIELD_ENTER = 13;
inline constexpr int FIELD_ESCAPE = 27;

// Edits the layer's input field; the edited text stays in it. FIELD_ENTER or FIELD_ESCAPE.
int editInputField(ScreenLayer& layer, platform::Keyboard& keyboard);

// What an Enter leaves for $INPUTRESULT: the field's text without its trailing blanks.
std::string inputResult(const InputField& field);

}  // namespace install
