#include "manjoin/target_dialogue.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/field_editor.h"
#include "console/file_search.h"
#include "console/frame.h"
#include "console/yes_no.h"
#include "manjoin/target_directories.h"
#include "platform/dos/dos_names.h"
#include "platform/keyboard.h"

namespace manjoin {

namespace {

using console::FALSE_FLAG;
using console::FrameStyle;
using console::TRUE_FLAG;

const std::string ESCAPED(1, static_cast<char>(platform::key::ESCAPE));
const std::string EXIT_HINT = "(\xFE press [N] to exit utility)";
const std::string ESCAPING = " Escaping -- no action taken... ";
const std::string DEFAULT_DRIVE = "C";
const std::string DEFAULT_DIRECTORY = "ZORTA330";
constexpr int DIRECTORY_WIDTH = 27;

bool ask(ManjoinRun& run, int row, int column, std::string_view question) {
  run.screen().locate(row, column);
  console::Flag escaped = FALSE_FLAG;
  return console::askYesNo(run.console, question, FALSE_FLAG, FALSE_FLAG, escaped) != FALSE_FLAG;
}

// The backdrop and the empty dialogue frame.
void drawDialogue(ManjoinRun& run) {
  const auto& colours = run.console.colours;
  console::paintBackdrop(run.console, console::BackdropMode::Middle);
  console::drawFrame(run.console, console::Frame{.left = 15,
                                                 .right = 65,
                                                 .top = 4,
                                                 .bottom = 10,
                                                 .fore = colours.normalFore,
                                                 .back = colours.normalBack,
                                                 .title = "Target Drive & Directory"});
}

// Blanks the dialogue from `top` to row 9 between the frame's sides.
void blankFrom(ManjoinRun& run, int top) {
  const auto& colours = run.console.colours;
  console::drawFrame(run.console, console::Frame{.left = 16,
                                                 .right = 64,
                                                 .top = top,
                                                 .bottom = 9,
                                                 .style = FrameStyle::Blank,
                                                 .shadow = FALSE_FLAG,
                                                 .fore = colours.normalFore,
                                                 .back = colours.normalBack});
}

// Lengthens the dialogue frame down to row 12 for a question: a frame whose top row lies
// inside the dialogue's, drawn without its top border.
void extendDialogue(ManjoinRun& run) {
  const auto& colours = run.console.colours;
  console::drawFrame(run.console, console::Frame{.left = 15,
                                                 .right = 65,
                                                 .top = 8,
                                                 .bottom = 12,
                                                 .fore = colours.normalFore,
                                                 .back = colours.normalBack,
                                                 .noTop = TRUE_FLAG});
}

// The free bytes of the drive whose letter is `driveText`, at most 2^31 - 1 as the program
// kept them, as DOS reports them (function 36h); InvalidDrive when the text is not one
// letter, DOS's own error when the drive does not exist or is not ready.
platform::DosResult<int32_t> driveFreeBytes(const platform::Dos& dos, std::string_view driveText) {
  if (driveText.size() != 1) return platform::DosError::InvalidDrive;
  const char letter = platform::upperAscii(driveText[0]);
  // Anything but a letter would reach DOS as a drive number it cannot have (or as 0, the
  // current drive), so it is refused here.
  if (letter < 'A' || letter > 'Z') return platform::DosError::InvalidDrive;
  const auto free = dos.diskFree(letter - 'A' + 1);
  if (!free) return free.error();
  const uint64_t bytes = free->freeBytes();
  return static_cast<int32_t>(std::min<uint64_t>(bytes, std::numeric_limits<int32_t>::max()));
}

void askExit(ManjoinRun& run, int row) {
  if (ask(run, row, 24, "Do you wish to exit?")) console::returnToDos(run.console);
}

// Drives A and B are floppies: they must be ready and have room for the whole manual.
// Any other drive must at least exist and be ready, or the merge could not write there.
std::optional<Message> driveRefusal(ManjoinRun& run, const std::string& drive) {
  const platform::DosResult<int32_t> free = driveFreeBytes(run.dos(), drive);
  if (drive == "A" || drive == "B") {
    if (!free) return Message::DriveNotReady;
    if (*free < run.requiredBytes) return Message::InsufficientSpace;
    return std::nullopt;
  }
  if (drive.size() != 1 || drive[0] < 'A' || drive[0] > 'Z' || !run.dos().driveExists(drive[0] - 'A')) {
    return Message::NoSuchDrive;
  }
  if (!free) return Message::DriveNotReady;
  return std::nullopt;
}

// The drive prefix, "C:\".
std::string askDrive(ManjoinRun& run) {
  for (;;) {
    run.screen().locate(6, 25);
    run.screen().write(":\\");
    std::string answer;
    console::editField(run.console, "Drive:", answer, 17, 6, 1, DEFAULT_DRIVE);
    if (answer == ESCAPED) {
      askExit(run, 8);
      blankFrom(run, 6);
      continue;
    }
    const std::string drive = platform::upperAscii(answer);
    if (const auto refusal = driveRefusal(run, drive)) {
      run.showError(*refusal);
      continue;
    }
    const std::string prefix = drivePrefixFor(drive);
    const auto& colours = run.console.colours;
    console::writeAt(run.console, 6, 24, prefix, colours.normalFore, colours.normalBack);
    return prefix;
  }
}

// The directory, made when missing; nothing when the user wants to start again.
std::optional<TargetPaths> askDirectory(ManjoinRun& run, const std::string& drivePrefix) {
  for (;;) {
    std::string answer;
    console::editField(run.console, "Directory:", answer, 17, 7, DIRECTORY_WIDTH, DEFAULT_DIRECTORY);
    if (answer == ESCAPED) {
      askExit(run, 9);
      blankFrom(run, 7);
      continue;
    }
    TargetPaths target{drivePrefix, cleanDirectoryAnswer(answer)};
    switch (makeTargetDirectories(run.console, target.targetDir())) {
      case DirectoryOutcome::Ready: return target;
      case DirectoryOutcome::CannotCreate:
        // The panel opens below the cursor's row: from the drive row, as for the drive
        // messages, it stays inside the dialogue frame.
        run.screen().locate(6, 1);
        run.showError(Message::CannotCreateDirectory);
        blankFrom(run, 7);
        continue;
      case DirectoryOutcome::Declined:
        extendDialogue(run);
        console::printCentred(run.console, 9, 40, std::string(48, ' '));
        console::printCentred(run.console, 10, 40, EXIT_HINT);
        if (ask(run, 9, 30, "Try again?")) return std::nullopt;
        console::returnToDos(run.console);
    }
  }
}

// The settled directory replaces the field.
void showDirectory(ManjoinRun& run, const TargetPaths& target) {
  run.screen().locate(7, 28);
  run.screen().write(target.atRoot() ? "[root]" + std::string(22, ' ') : target.directory + std::string(25, ' '));
}

// True to write, false to start the dialogue again.
bool confirmTarget(ManjoinRun& run, const TargetPaths& target) {
  const std::string file = target.targetFile();
  if (!console::fileExists(run.dos(), file)) return true;
  extendDialogue(run);
  console::printCentred(run.console, 9, 40, file + " exists!");
  if (ask(run, 10, 30, "Overwrite?")) return true;
  console::printCentred(run.console, 9, 40, std::string(48, ' '));
  console::printCentred(run.console, 10, 40, EXIT_HINT);
  if (ask(run, 9, 24, "New Drive:\\Directory?")) return false;
  console::printCentred(run.console, 14, 40, ESCAPING);
  console::returnToDos(run.console);
}

}  // namespace

TargetPaths runTargetDialogue(ManjoinRun& run) {
  for (;;) {
    drawDialogue(run);
    const std::string drivePrefix = askDrive(run);
    const auto target = askDirectory(run, drivePrefix);
    if (!target) continue;
    showDirectory(run, *target);
    if (confirmTarget(run, *target)) return *target;
  }
}

}  // namespace manjoin
