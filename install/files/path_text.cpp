/*
 * Cleans up path text and derives the boot drive's root from COMSPEC.
 */
#include "install/files/path_text.h"

namespace install {

std::string withoutBlanks(std::string_view text) {
  std::string result(text);
  std::erase(result, ' ');
  return result;
}

std::string collapseDoubledBackslashes(std::string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    // Skips the second of each pair, so three backslashes become two and four also become two.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') ++i;
  }
  return result;
}

std::optional<char> lastDriveNamed(std::string_view text, std::string_view after) {
  std::optional<char> named;
  // The scan runs on to Z, so the highest letter wins, not the last in the text: "D:\X;C:\Y" gives
  // D.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (text.find(letter + std::string(after)) != std::string_view::npos) named = letter;
  }
  return named;
}

std::string findBootDrive(const platform::Dos& dos) {
  const auto comspec = dos.environment("COMSPEC");
  const std::optional<char> letter = comspec ? lastDriveNamed(*comspec, ":\\") : std::nullopt;
  return std::string{letter.value_or('C'), ':', '\\'};
}

}  // namespace install
