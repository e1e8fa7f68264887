#pragma once
// A PC with one floppy drive knows it as both A: and B:, and DOS asks for the disk to be
// swapped whenever a program turns from one letter to the other. A copy between the two
// makes the letter it is about to use the active one first, so that no such question
// comes. On this host no two letters share a drive, so DOS answers that they do not and
// nothing is changed; the step stays for the PC's sake.

#include <optional>
#include <string_view>

#include "platform/dos/dos.h"

namespace install {

// 1 when the path holds "A:\", else 2 when it holds "B:\"; none otherwise.
std::optional<int> floppyLetterOf(std::string_view path);

// Asks DOS (440Eh, drive A) whether A: shares its drive with another letter and, when it
// does, makes `letter` the active one (440Fh).
void activateFloppyLetter(platform::Dos& dos, std::optional<int> letter);

}  // namespace install
