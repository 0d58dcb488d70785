// Short vibrations of the device on moments of play (the craft hit, a boss's fall), where the
// device has a motor and the player has not turned them off.
#pragma once

#include <functional>
#include <utility>

namespace sky {

/// What a vibration marks; the device chooses its length and pattern.
enum class HapticPulse {
  Hit,       ///< the craft takes a hit: one short pulse
  BossFall,  ///< a boss falls: a longer pattern
};

/// The game asks for pulses; the front end hands them to the device (a page's
/// navigator.vibrate). Without a device, or while turned off, a pulse does nothing.
class Haptics {
 public:
  using Device = std::function<void(HapticPulse)>;
  void setDevice(Device device) { device_ = std::move(device); }
  /// The player's setting (on unless turned off).
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  void pulse(HapticPulse kind) {
    if (enabled_ && device_) device_(kind);
  }

 private:
  Device device_;
  bool enabled_ = true;
};

}  // namespace sky
