/*
 * Records the screen at each key the program takes and tells the watchers of it. The listener on
 * the machine and this object share one record, which the listener fills and the accessors read.
 */
#include "platform/virtual/key_screens.h"

#include <stdexcept>
#include <string>

namespace platform {

KeyScreens::KeyScreens(VirtualMachine& vm, Keeping keeping) : record_(std::make_shared<Record>(keeping)) {
  // The listener holds the record weakly, so it does not keep it alive once the recorder is gone.
  vm.keys().addKeyListener([weak = std::weak_ptr<Record>(record_), &screen = vm.screen()](KeyEvent) {
    const std::shared_ptr<Record> record = weak.lock();
    if (!record) return;
    const size_t key = ++record->taken;
    if (record->keeping == Keeping::Every) record->screens.push_back(screen);
    const Screen& seen = record->keeping == Keeping::Every ? record->screens.back() : screen;
    // By index: a watcher may add another, which is told from the next key on.
    for (size_t i = 0, told = record->watchers.size(); i < told; ++i) record->watchers[i](key, seen);
  });
}

const Screen& KeyScreens::atKey(size_t key) const {
  if (key == 0 || key > record_->screens.size()) {
    throw std::out_of_range("no screen kept at key " + std::to_string(key) + " of " + std::to_string(record_->taken) +
                            " taken");
  }
  return record_->screens[key - 1];
}

const Screen& KeyScreens::fromEnd(size_t back) const {
  if (back == 0 || back > record_->taken) {
    throw std::out_of_range("no key " + std::to_string(back) + " from the end of " + std::to_string(record_->taken));
  }
  // With 5 keys taken, back 1 is key 5 and back 5 is key 1. When no screens are kept, atKey() does
  // the refusing.
  return atKey(record_->taken - back + 1);
}

size_t KeyScreens::keysTaken() const { return record_->taken; }

// References handed out earlier by atKey() or fromEnd() are no longer valid after this.
void KeyScreens::clear() {
  record_->taken = 0;
  record_->screens.clear();
}

void KeyScreens::onKey(KeyWatcher watcher) { record_->watchers.push_back(std::move(watcher)); }

}  // namespace platform
