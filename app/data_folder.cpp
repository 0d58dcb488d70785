/*
 * Takes hold of a data folder at start and passes any refusal on to the worlds that play on it.
 * Call open first, then attach for each world: open records what is wrong, and attach only hands
 * on the recorded refusal. The two free functions read the profile and the last save failure from
 * a world's DataManager, giving empty text without one.
 */
#include "app/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "engine/core/world.h"
#include "engine/platform/local_store.h"
#include "engine/platform/online_game_services.h"
#include "engine/platform/online_outbox.h"
#include "game/core/data_manager.h"

namespace sky::app {

void DataFolder::open(const std::string& folder, std::ostream& warn) {
  Storage storage;
  storage.setFolder(folder);
  // Keeps the reason for problem() and prints it; it does not by itself make a world refuse
  // changes. Only refusal_ does that.
  auto report = [&](const std::string& why) {
    problem_ = why;
    warn << "skyfold: " << why << "; progress will not be saved\n";
  };
  if (!storage.folderProblem().empty())
    return report("the data folder cannot be used (" + storage.folderProblem() + ")");
  // The lock comes before any cleaning, as its outcome decides whether this copy may touch the
  // files.
  switch (lock_.acquire(folder)) {
    case FolderLock::State::Held:
      // Only the holder may remove them: another copy's write could be under way.
      storage.removeStaleTemporaries(kSaveFileName);
      storage.removeStaleTemporaries(Settings::kFile);
      storage.removeStaleTemporaries(kServicesStoreFile);
      for (const char* online : {kOutboxFile, kDeviceSecretFile, kOnlineAccountFile})
        storage.removeStaleTemporaries(online);
      break;
    case FolderLock::State::HeldElsewhere:
      // The process number is added only when it is known, that is, above 0.
      refusal_ = "the profile in " + folder + " is in use by another running copy of the game" +
                 (lock_.holder() > 0 ? " (process " + std::to_string(lock_.holder()) + ")" : "");
      inUseElsewhere_ = true;
      return report(refusal_);
    case FolderLock::State::Unavailable:
      // Without the lock another copy could save at the same time: this one writes nothing.
      if (::access(folder.c_str(), W_OK) != 0)
        refusal_ =
            "the data folder " + folder + " cannot be written (" + std::strerror(errno) + ")";
      else
        refusal_ = "the lock of the data folder cannot be taken (" + lock_.problem() + ")";
      return report(refusal_);
  }
  // The lock is held here, so a folder without write permission is reported but sets no refusal.
  if (::access(folder.c_str(), W_OK) != 0)
    report("the data folder " + folder + " cannot be written (" + std::strerror(errno) + ")");
}

void DataFolder::attach(World& world) const {
  if (!refusal_.empty()) world.platform().storage().refuseChanges(refusal_, inUseElsewhere_);
}

std::string profileText(World& world) {
  DataManager* dm = DataManager::instance(world);
  return dm ? playerDataToJson(dm->nowPlayer) : std::string();
}

std::string saveFailure(World& world) {
  // What the disk holds: the saves still being written are waited for.
  world.platform().storage().finishWrites();
  DataManager* dm = DataManager::instance(world);
  return dm ? dm->saveFailure() : std::string();
}

}  // namespace sky::app
