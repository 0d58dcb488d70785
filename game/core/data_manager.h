// DataManager (the persistent profile owner and its save file), PP_NOMAR (the per-scene relay of
// the chosen craft and stage), GameData and the stored settings keys.
//
// Reach the live DataManager with `DataManager::instance(world)` (nullptr when none exists). Read
// `instance(world)->nowPlayer` each time: LoadData replaces the record.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/core/player_data.h"

/// Name of the save file in the data folder.
inline constexpr const char* kSaveFileName = "save";
/// Stored settings keys used outside the save file.
inline constexpr const char* kSettingPpNumber = "PP_NUMBER";
inline constexpr const char* kSettingMiniPpNumber = "MINI_PP_NUMBER";
/// "OFF" while sound is switched off, "ON" otherwise.
inline constexpr const char* kSettingAudioStop = "AOUDIO_STOP";

/// Persistent singleton that owns the profile record and writes it to the file "save".
class DataManager : public sky::Component {
  SKY_COMPONENT(DataManager, "DataManager")
 public:
  /// The registered instance, or nullptr.
  static DataManager* instance(sky::World& world) { return world.instance<DataManager>(); }

  /// The current record (starts as the default record).
  PlayerData nowPlayer = defaultPlayerData();
  /// The data folder followed by "/".
  std::string path;
  /// Name of the save file in the data folder.
  std::string filename = kSaveFileName;
  /// Unused.
  int32_t number = 0;
  /// Unused.
  bool reset = false;
  /// JSON text last read from the save file or handed to its writer (also set by the cloud
  /// copy); `saveProfileNow` keeps it as it was when the write fails.
  std::string data;
  /// JSON text of the record as it was before a cloud load.
  std::string backup;

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself (destroying an older instance's object), survives scenes, loads the file.
  void awake() override;
  /// Replaces `nowPlayer` with the save file's record; false when there is none or it is not a
  /// profile of this game (such a file, whatever it is, is renamed "save.corrupt-<UTC time>" and
  /// the record stays as it was). A file that is there but cannot be read (an I/O error, after a
  /// few tries) is left as it is and no save replaces it until a later load reads it.
  bool loadProfile();
  /// Hands `nowPlayer` to the data folder's background writer, which replaces the save file
  /// atomically; the frame does not wait. False (the log says why, `saveFailure()` keeps the
  /// reason) when the save is refused at once; a write that fails later keeps the old file and
  /// shows in `saveFailure()` once its outcome is taken.
  bool saveProfile();
  /// Saves as `saveProfile` does and waits until the file is on disk; true only then.
  bool saveProfileNow();
  /// Why the last save point failed, at once or in the background; "" when it succeeded, is
  /// still being written, or none was reached yet. Kept until a save succeeds, so that the player
  /// can be told.
  std::string saveFailure() const;

 private:
  std::string saveFailure_;
  // Why the file on disk must not be replaced ("" when it may): it could not be read.
  std::string heldBack_;
};

/// Per-scene relay of the chosen craft and stage; its object is named "PP_NOMAL".
class ChosenCraftRelay : public sky::Component {
  SKY_COMPONENT(ChosenCraftRelay, "PP_NOMAR")
 public:
  /// Chosen main craft (the profile's, 0 read as 1).
  int32_t craftNumber = 0;
  /// Chosen wingman craft (the profile's, 0 read as 1).
  int32_t wingmanNumber = 0;
  /// Chosen stage scene name.
  std::string chosenStage;
  /// Copy of ST_NUMBER made by ST_NUMBER_SVAE.
  std::string chosenStageCopy;
  /// Flags set by the hangar; nothing reads them.
  bool craftNumberSaved = false;
  bool wingmanNumberSaved = false;
  bool stageChoiceSaved = false;

  void fields(sky::FieldVisitor& v) override;
  /// Copies the profile's craft numbers (0 as 1) and chosen stage.
  void start() override;
  /// Saves the profile.
  void saveCraftNumber();
  /// Saves the profile.
  void saveWingmanNumber();
  /// Copies ST_NUMBER into ST_NUMBER_test and the profile's ST_NUMBER_d, then saves.
  void saveStageChoice();
};

/// The game-services record: one counter that GetGold raises. Never stored.
struct GameData {
  int32_t gold = 0;
};
