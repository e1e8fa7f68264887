#pragma once
// MANJOIN's error-message table for the error panel, numbered from 1.

#include "console/error_panel.h"

namespace manjoin {

enum class Message : int {
  OddHalfMissing = 1,
  EvenHalfMissing = 2,
  InsufficientSpace = 3,
  DriveNotReady = 4,
  NoSuchDrive = 5,
  CannotCreateDirectory = 6,
};

using ManjoinMessages = console::MessageTable;

ManjoinMessages makeManjoinMessages();

inline int messageIndex(Message message) { return static_cast<int>(message); }

}  // namespace manjoin
