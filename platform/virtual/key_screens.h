#pragma once
// The screen as the user saw it each time the program took a key: what it showed while it
// waited. Keys count from 1, as ScriptedKeys::keysTaken() does: key n is the n-th key the
// program took since the recorder was made (or cleared).

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "platform/screen.h"
#include "platform/virtual/virtual_machine.h"

namespace platform {

class KeyScreens {
 public:
  // None keeps no screens: for a watcher that wants only onKey (a bench, a picture writer).
  enum class Keeping { Every, None };
  using KeyWatcher = std::function<void(size_t key, const Screen& seen)>;

  // Adds a key listener to the machine; the machine's own listener stays. The recorder may
  // go before the machine does: its listener then does nothing.
  explicit KeyScreens(VirtualMachine& vm, Keeping keeping = Keeping::Every);
  KeyScreens(const KeyScreens&) = delete;
  KeyScreens& operator=(const KeyScreens&) = delete;

  // 1 = the first key; std::out_of_range for 0, past keysTaken(), or when none are kept.
  const Screen& atKey(size_t key) const;
  // 1 = the last key taken.
  const Screen& fromEnd(size_t back) const;
  size_t keysTaken() const;
  // Forgets the screens and counts from 1 again; the watchers stay.
  void clear();
  // Told as each key is taken, in the order added: after its screen is kept and before the
  // program sees the key.
  void onKey(KeyWatcher watcher);

 private:
  struct Record {
    explicit Record(Keeping kept) : keeping(kept) {}
    Keeping keeping;
    size_t taken = 0;
    std::deque<Screen> screens;  // a deque: a screen handed out stays put as more are kept
    std::deque<KeyWatcher> watchers;
  };

  std::shared_ptr<Record> record_;
};

}  // namespace platform
