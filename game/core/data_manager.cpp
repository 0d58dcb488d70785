#include "game/core/data_manager.h"

#include <chrono>
#include <ctime>

#include "game/core/instance_takeover.h"

SKY_REGISTER_COMPONENT(DataManager);
SKY_REGISTER_COMPONENT(PP_NOMAR);

namespace {

/// UTC time as "YYYYMMDD-HHMMSS" for the name of a file kept aside.
std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

void DataManager::fields(sky::FieldVisitor& v) {
  v.field("path", path);
  v.field("filename", filename);
  v.field("number", number);
  v.field("reset", reset);
  v.field("data", data);
  v.field("data_BACKUP", data_BACKUP);
}

void DataManager::awake() {
  sky::World& w = world();
  takeOverInstance(w, *this);
  w.keepAcrossScenes(&object());
  // Texts are shown in the profile's language, whichever record is loaded at the time.
  w.setLanguageSource([](const sky::World& world) {
    const DataManager* dm = world.instance<DataManager>();
    return dm ? dm->nowPlayer.LANGUAGE : 0;
  });
  path = w.platform().storage().path("");
  LoadData();
}

bool DataManager::LoadData() {
  sky::Platform& platform = world().platform();
  sky::Storage& storage = platform.storage();
  std::optional<std::string> text = storage.read(filename);
  if (!text) {
    if (storage.exists(filename))
      world().log("save: \"" + filename + "\" exists but cannot be read; the profile is unchanged");
    else
      world().log("save: no file \"" + filename + "\" yet; the profile is unchanged");
    return false;
  }
  data = *text;
  PlayerData loaded = defaultPlayerData();
  std::string error;
  std::vector<std::string> warnings;
  if (!playerDataFromJson(data, loaded, &error, &warnings)) {
    // Keep the unreadable file aside so that the next save point cannot overwrite what it held.
    std::string aside = filename + ".corrupt-" + utcStamp();
    for (int i = 2; storage.exists(aside); ++i)
      aside = filename + ".corrupt-" + utcStamp() + "-" + std::to_string(i);
    if (storage.rename(filename, aside))
      world().log("save: \"" + filename + "\" is not a profile (" + error + "); kept aside as \"" +
                  aside + "\"; the profile is unchanged");
    else
      world().log("save: \"" + filename + "\" is not a profile (" + error +
                  ") and could not be renamed; the profile is unchanged");
    return false;
  }
  for (const std::string& w : warnings) world().log(w);
  nowPlayer = std::move(loaded);
  world().log("로드성공");
  return true;
}

bool DataManager::SaveData() {
  std::string text = playerDataToJson(nowPlayer);
  std::string error;
  if (!world().platform().storage().write(filename, text, &error)) {
    world().log("save: writing \"" + filename + "\" failed (" + error +
                "); the previous file is kept");
    return false;
  }
  data = std::move(text);
  return true;
}

void PP_NOMAR::fields(sky::FieldVisitor& v) {
  v.field("PP_NUMBER", PP_NUMBER);
  v.field("MINI_PP_NUMBER", MINI_PP_NUMBER);
  v.field("ST_NUMBER", ST_NUMBER);
  v.field("ST_NUMBER_test", ST_NUMBER_test);
  v.field("PP_NUMBER_SVAE_ON", PP_NUMBER_SVAE_ON);
  v.field("MINI_PP_NUMBER_SVAE_ON", MINI_PP_NUMBER_SVAE_ON);
  v.field("ST_NUMBER_SVAE_ON", ST_NUMBER_SVAE_ON);
}

void PP_NOMAR::start() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  const PlayerData& p = dm->nowPlayer;
  PP_NUMBER = p.PP_NUMBER == 0 ? 1 : p.PP_NUMBER;
  MINI_PP_NUMBER = p.MINI_PP_NUMBER == 0 ? 1 : p.MINI_PP_NUMBER;
  ST_NUMBER = p.ST_NUMBER_d;
}

void PP_NOMAR::PP_NUMBER_SVAE() {
  if (DataManager* dm = DataManager::instance(world())) dm->SaveData();
}

void PP_NOMAR::MINI_PP_NUMBER_SVAE() {
  if (DataManager* dm = DataManager::instance(world())) dm->SaveData();
}

void PP_NOMAR::ST_NUMBER_SVAE() {
  ST_NUMBER_test = ST_NUMBER;
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  dm->nowPlayer.ST_NUMBER_d = ST_NUMBER;
  dm->SaveData();
}
