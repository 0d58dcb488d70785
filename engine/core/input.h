// Touch input as a single pointer, the back key (Escape, a phone's back key), plus one developer
// key and one developer button.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace sky {

/// Keys the game reacts to. Escape is the back key: Escape on a keyboard, a phone's back key.
enum class Key : uint8_t { Developer, DeveloperButton, Escape, Count };

/// The pointer's raw state as a device (or a script) reports it for one frame tick.
struct PointerSample {
  bool pressed = false;
  Vec2 position{0};  // screen pixels, origin bottom-left
  bool operator==(const PointerSample&) const = default;
};

/// How the player's hands meet the screen: where the pause button sits and how the finger steers.
/// It belongs to a run's input (a recording carries it), so a replay maps each recorded pointer
/// as the run did, whatever the viewer has set.
struct HandSettings {
  /// The pause button sits on the left (the HUD's side items swap to the right).
  bool pauseLeft = false;
  /// The craft goes to the finger's point; otherwise it moves by the finger's movement.
  bool followFinger = false;
  /// While following, how far above the finger the craft is held, in reference pixels.
  float fingerOffset = 0.f;
  bool operator==(const HandSettings&) const = default;
};

/// Per-frame view of the pointer: pressed this frame, held, released this frame.
class Input {
 public:
  /// The device state for the next frame (the front end or a script calls this before a tick).
  void setPointer(bool pressed, Vec2 position);
  /// Sets a key's state for the next frame. The developer key and button stay up unless
  /// developer mode is on.
  void setKey(Key k, bool down);
  /// A scripted touch of the screen point `at`: in the next frame the pointer goes down there and
  /// in the one after it lifts there, whatever the device reports meanwhile (the back key touches
  /// a screen's back button this way, so the button acts as it does under a finger).
  void tap(Vec2 at);
  /// A scripted touch is waiting or under way.
  bool tapping() const { return tapFrames_ > 0; }
  /// Developer aids (the developer key and button, developer panels) work only in developer
  /// mode, which the game turns on when started with --dev.
  void setDeveloperMode(bool on) { developerMode_ = on; }
  bool developerMode() const { return developerMode_; }
  /// The hands settings of the run (set before its scene loads).
  HandSettings& hands() { return hands_; }
  const HandSettings& hands() const { return hands_; }

  /// The pointer went down this frame.
  bool pointerDown() const { return down_; }
  /// The pointer is down (including the frame it went down).
  bool pointerHeld() const { return held_; }
  /// The pointer went up this frame.
  bool pointerUp() const { return up_; }
  Vec2 pointerPosition() const { return position_; }
  bool keyDown(Key k) const { return keyDown_[static_cast<int>(k)]; }
  bool keyHeld(Key k) const { return keyHeld_[static_cast<int>(k)]; }
  /// The press of `k` in this frame has been answered: keyDown reads false for the rest of the
  /// frame, so that a screen shown by the answer does not answer the same press again.
  void useKeyDown(Key k) { keyDown_[static_cast<int>(k)] = false; }

  /// The sample latched for the current frame (what a recording stores).
  PointerSample sample() const { return {held_, position_}; }
  /// Held keys of the current frame as bits (bit k: Key k).
  uint8_t keyBits() const {
    uint8_t b = 0;
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) b |= keyHeld_[i] ? (1u << i) : 0;
    return b;
  }
  /// Latches the device state into this frame's view; called by the world at the start of a tick.
  void beginFrame();
  /// A press held now ends without a release: the world calls it when it changes scenes, so a
  /// finger that pressed a button of the old scene releases on nothing of the new one.
  void forgetPress() { pressForgotten_ = held_; }

 private:
  PointerSample next_;
  Vec2 tapAt_{0};
  int tapFrames_ = 0;  // frames of the scripted touch still to come (2: down, 1: up)
  bool developerMode_ = false;
  HandSettings hands_;
  bool nextKeys_[static_cast<int>(Key::Count)] = {};
  bool down_ = false, held_ = false, up_ = false;
  bool pressForgotten_ = false;
  Vec2 position_{0};
  bool keyDown_[static_cast<int>(Key::Count)] = {};
  bool keyHeld_[static_cast<int>(Key::Count)] = {};
};

}  // namespace sky
