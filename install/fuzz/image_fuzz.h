#pragma once
// One run of INSTALL on a script image made from arbitrary bytes, on the headless PC, held
// in bounds by a step limit and a finite key supply. Whatever the bytes, the run must end
// by itself, through quitInstall, by running out of keys or steps, or normally: anything
// else (a crash, a read outside the image, an escaping exception) is a fault.

#include <cstddef>
#include <cstdint>
#include <span>

namespace install::fuzz {

// The first SCRIPT_IMAGE_SIZE bytes of `input` are laid over the product image (so short
// inputs mutate the product's start); the bytes after them are the keys typed, a 0
// making the next byte an extended key's scan code.
void runImageInput(std::span<const uint8_t> input);

}  // namespace install::fuzz
