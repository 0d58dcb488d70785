// A pause the app asks of the game from outside play: the page being hidden, the app sent to the
// background. Only a stage being played answers it (its pause panel opens); anywhere else, and
// on a stage already paused, it is dropped.
#pragma once

namespace sky {

class PauseRequest {
 public:
  /// Asks for a pause at the next tick.
  void ask() { asked_ = true; }
  /// Whether a pause is asked for during this tick.
  bool asked() const { return asked_; }
  /// Called after each tick: a request nobody answered is not kept for a later scene.
  void clear() { asked_ = false; }

 private:
  bool asked_ = false;
};

}  // namespace sky
