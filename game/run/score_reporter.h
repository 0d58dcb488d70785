// What the lobby's start button needs of the game services: whether the player is signed in, and
// a leaderboard report. The services' persistent owner implements it; without one no report is
// made.
#pragma once

#include <cstdint>
#include <functional>

namespace sky {
class World;
}

/// Leaderboard reports of the score; completions arrive on the main loop.
class ScoreReporter {
 public:
  virtual ~ScoreReporter() = default;
  /// The player is signed in to the game services.
  virtual bool signedIn() const = 0;
  /// Reports `score` to the score leaderboard; `done` gets the success flag.
  virtual void reportScore(int32_t score, std::function<void(bool)> done) = 0;
};

/// The first component of the scene that implements ScoreReporter, or nullptr.
ScoreReporter* findScoreReporter(sky::World& world);
