/*
 * Keeps the player's record in memory and moves it to and from one JSON file. A load parses into a
 * separate record and swaps it in only on success. A file that could not be read sets a hold, and
 * saves are refused until a later load gets past the read. Accepted saves are written in the
 * background, so a failure can show at the call or later through the storage. The relay copies the
 * profile's choices at start and writes only the stage back.
 */
#include "game/core/data_manager.h"

#include "game/shared/instance_takeover.h"

void DataManager::fields(sky::FieldVisitor& v) {
  v.field("path", path);
  v.field("filename", filename);
  v.field("number", number);
  v.field("reset", reset);
  v.field("data", data);
  v.field("data_BACKUP", backup);
}

void DataManager::awake() {
  sky::World& w = world();
  takeOverInstance(w, *this);
  w.keepAcrossScenes(&object());
  // Texts are shown in the profile's language, whichever record is loaded at the time.
  w.setLanguageSource([](const sky::World& world) {
    // Looked up on each call instead of captured, so the source follows whichever instance is
    // registered; without one the language is 0.
    const DataManager* dm = world.instance<DataManager>();
    return dm ? dm->nowPlayer.language : 0;
  });
  path = w.platform().storage().path("");
  loadProfile();
}

bool DataManager::loadProfile() {
  sky::Storage& storage = world().platform().storage();
  if (!storage.exists(filename)) {
    world().log("save: no file \"" + filename + "\" yet; the profile is unchanged");
    return false;
  }
  std::string error;
  sky::ReadFailure failure = sky::ReadFailure::None;
  std::optional<std::string> text = storage.read(filename, &error, kMaxProfileBytes, &failure);
  // Only an unreadable file is held back. A read that gives no text for another reason falls
  // through and is kept aside like a file that does not parse.
  if (!text && failure == sky::ReadFailure::Unreadable) {
    // It may hold the player's progress: play on, but never save over it.
    heldBack_ = "\"" + filename + "\" could not be read (" + error + ") and is not saved over";
    world().log("save: \"" + filename + "\" cannot be read (" + error +
                "); it is left as it is and no save replaces it");
    return false;
  }
  heldBack_.clear();
  // Parsing fills a fresh record, so a text that fails halfway cannot leave nowPlayer half
  // replaced.
  PlayerData loaded = defaultPlayerData();
  std::vector<std::string> warnings;
  if (text && playerDataFromJson(*text, loaded, &error, &warnings)) {
    data = std::move(*text);
    for (const std::string& w : warnings) world().log(w);
    nowPlayer = std::move(loaded);
    world().log("로드성공");
    return true;
  }
  // Whatever the file holds, the next save point must not overwrite it: keep it aside.
  const std::string aside = storage.keepAside(filename);
  if (!aside.empty())
    world().log("save: \"" + filename + "\" is not a profile (" + error + "); kept aside as \"" +
                aside + "\"; the profile is unchanged");
  else
    world().log("save: \"" + filename + "\" is not a profile (" + error +
                ") and could not be kept aside; the profile is unchanged");
  return false;
}

bool DataManager::saveProfile() {
  std::string text = playerDataToJson(nowPlayer);
  // Starts as the hold reason: when that is set, the test below stops before the storage is asked,
  // and this text is what gets logged and kept.
  std::string error = heldBack_;
  // Written in the background: the frame goes on at once, and a write that fails later reaches
  // saveFailure() (and the save notice) when its outcome is taken.
  if (!heldBack_.empty() || !world().platform().storage().save(filename, text, &error)) {
    world().log("save: writing \"" + filename + "\" failed (" + error +
                "); the previous file is kept");
    saveFailure_ = error;
    return false;
  }
  data = std::move(text);
  saveFailure_.clear();
  return true;
}

bool DataManager::saveProfileNow() {
  // saveProfile replaces data as soon as the write is accepted, so the old text is copied first.
  std::string before = data;
  if (!saveProfile()) return false;
  // Must come before saveFailure is read, because a write still under way reports no failure.
  world().platform().storage().finishWrites(filename);
  if (saveFailure().empty()) return true;
  data = std::move(before);  // the file still holds what it held
  return false;
}

std::string DataManager::saveFailure() const {
  if (!saveFailure_.empty()) return saveFailure_;
  return world().platform().storage().unsavedReason(filename);
}

void ChosenCraftRelay::fields(sky::FieldVisitor& v) {
  v.field("PP_NUMBER", craftNumber);
  v.field("MINI_PP_NUMBER", wingmanNumber);
  v.field("ST_NUMBER", chosenStage);
  v.field("ST_NUMBER_test", chosenStageCopy);
  v.field("PP_NUMBER_SVAE_ON", craftNumberSaved);
  v.field("MINI_PP_NUMBER_SVAE_ON", wingmanNumberSaved);
  v.field("ST_NUMBER_SVAE_ON", stageChoiceSaved);
}

void ChosenCraftRelay::start() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  const PlayerData& p = dm->nowPlayer;
  craftNumber = p.craftNumber == 0 ? 1 : p.craftNumber;
  wingmanNumber = p.wingmanNumber == 0 ? 1 : p.wingmanNumber;
  chosenStage = p.chosenStage;
}

// Copies nothing from this relay: the record is saved with the craft number it already holds.
void ChosenCraftRelay::saveCraftNumber() {
  if (DataManager* dm = DataManager::instance(world())) dm->saveProfile();
}

void ChosenCraftRelay::saveWingmanNumber() {
  if (DataManager* dm = DataManager::instance(world())) dm->saveProfile();
}

void ChosenCraftRelay::saveStageChoice() {
  chosenStageCopy = chosenStage;
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  dm->nowPlayer.chosenStage = chosenStage;
  dm->saveProfile();
}
