// The replay viewer: plays a recording in the game's own world, as the game showed it, with
// pause, speeds from a quarter to eight times, restart and a seek to any moment.
//
// A seek re-flies the recording without drawing: forward from where the viewer is, backward from
// the start. The simulation runs several hundred times faster than real time, so the longest
// stage re-flies in about a second (docs/architecture.md, "Watching a run").
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/simulate.h"
#include "engine/core/recording.h"

namespace sky::app {

class ReplayViewer {
 public:
  /// The speeds the viewer offers, slowest first.
  static constexpr std::array<double, 6> kSpeeds = {0.25, 0.5, 1, 2, 4, 8};
  static constexpr int kNormalSpeed = 2;

  /// `setup` prepares each new world (content); `language` as in RunSpec (-1: the recording's).
  ReplayViewer(Recording recording, WorldSetup setup, int language = -1);
  ReplayViewer(const ReplayViewer&) = delete;
  ReplayViewer& operator=(const ReplayViewer&) = delete;

  /// Makes the world at the recording's first frame; false with `error` when it cannot be made.
  bool start(std::string& error);

  /// The world being watched (valid after start; replaced by restart and a backward seek).
  World& world() { return *world_; }
  const Recording& recording() const { return rec_; }
  /// Frames played so far, and the recording's length in frames.
  int64_t frame() const { return frame_; }
  int64_t length() const { return static_cast<int64_t>(rec_.frames.size()); }
  bool finished() const { return frame_ >= length(); }

  /// Plays `realSeconds` of real time at the current speed (nothing while paused or at the end);
  /// returns the ticks run.
  int advance(double realSeconds);

  bool paused() const { return paused_; }
  void setPaused(bool p) { paused_ = p; }
  int speedIndex() const { return speed_; }
  double speed() const { return kSpeeds[static_cast<size_t>(speed_)]; }
  /// Clamped to the speeds offered.
  void setSpeedIndex(int i);

  /// Back to the first frame (paused or not, as before).
  bool restart();
  /// Jumps to frame `target` (clamped to the recording); false when a new world cannot be made.
  bool seek(int64_t target);
  /// Wall time of the last seek or restart, in seconds.
  double lastSeekSeconds() const { return lastSeek_; }

  /// The world's state hash (as the simulator's, compared with the recording's at the end).
  uint64_t stateHash() const;
  /// The message of the last failure to make a world.
  const std::string& error() const { return error_; }

 private:
  bool rebuild();
  void step();

  Recording rec_;
  WorldSetup setup_;
  int language_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputPlayer> player_;
  int64_t frame_ = 0;
  bool paused_ = false;
  int speed_ = kNormalSpeed;
  double owed_ = 0;  // real seconds times speed not yet played as ticks
  double lastSeek_ = 0;
  std::string error_;
};

/// `skyfold --watch FILE`: plays the recording in the window with the viewer's bar, or with
/// --headless straight to its end, printing whether it reached the recorded state hash. Never
/// reads or writes the player's profile. Returns the exit code.
int watchCommand(const Options& opt);

}  // namespace sky::app
