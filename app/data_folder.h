// The data folder a running copy of the game plays on: locked against other copies, checked at
// start so that a folder that cannot hold the profile is reported before play, and cleared of the
// temporary files that interrupted saves left behind.
#pragma once

#include <iosfwd>
#include <string>

#include "engine/platform/platform.h"

namespace sky {
class World;
}

namespace sky::app {

/// One copy's hold on its data folder, for as long as the object lives.
class DataFolder {
 public:
  /// Takes the folder: creates it when missing, locks it, removes stale temporary files. Every
  /// problem is written to `warn` as one line.
  void open(const std::string& folder, std::ostream& warn);
  /// Makes a world on this folder refuse to change it while another copy holds it, so that its
  /// save points fail with that reason instead of tearing the other copy's profile.
  void attach(World& world) const;
  /// Why progress will not be saved ("" when nothing is known to stop it).
  const std::string& problem() const { return problem_; }

 private:
  FolderLock lock_;
  std::string refusal_;
  bool inUseElsewhere_ = false;
  std::string problem_;
};

/// The profile of the world's DataManager as save-file text ("" without one).
std::string profileText(World& world);
/// Why the world's last save point failed ("" when it succeeded or none was reached).
std::string saveFailure(World& world);

}  // namespace sky::app
