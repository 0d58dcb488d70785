/*
 * Latches the pointer and keys once per tick: the setters only store what comes next, and
 * beginFrame turns it into held states and one-frame edges, with a scripted tap overriding the
 * device's pointer.
 */
#include "engine/core/input.h"

namespace sky {

void Input::setPointer(bool pressed, Vec2 position) {
  next_.pressed = pressed;
  next_.position = position;
}

void Input::setKey(Key k, bool down) {
  const bool developerKey = k == Key::Developer || k == Key::DeveloperButton;
  if (developerKey && !developerMode_) down = false;
  nextKeys_[static_cast<int>(k)] = down;
}

void Input::tap(Vec2 at) {
  tapAt_ = at;
  tapFrames_ = 2;
}

void Input::beginFrame() {
  PointerSample s = next_;
  if (tapFrames_ > 0) {
    s = {tapFrames_ == 2, tapAt_};
    --tapFrames_;
  }
  bool was = held_;
  held_ = s.pressed;
  down_ = held_ && !was;
  // A forgotten press ends without this edge; the flag clears once the pointer is up.
  up_ = !held_ && was && !pressForgotten_;
  if (!held_) pressForgotten_ = false;
  position_ = s.position;
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    keyDown_[i] = nextKeys_[i] && !keyHeld_[i];
    keyHeld_[i] = nextKeys_[i];
  }
}

}  // namespace sky
