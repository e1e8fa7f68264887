#pragma once
// The one-line input field of INSTALL's screens.

#include <string>

#include "install/screen/screen_layer.h"
#include "platform/keyboard.h"

namespace install {

// Edits the layer's input field; the edited text stays in it. platform::key::ENTER or
// platform::key::ESCAPE.
int editInputField(ScreenLayer& layer, platform::Keyboard& keyboard);

// What an Enter leaves for $INPUTRESULT: the field's text without its trailing blanks.
std::string inputResult(const InputField& field);

}  // namespace install
