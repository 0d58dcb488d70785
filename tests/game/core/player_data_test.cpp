// The profile record, its save file and PP_NOMAR.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/core_fixture.h"
#include "tests/support/file_size_limit.h"

using namespace coretest;

namespace {

// The JSON text of n zeros without spaces, as the profile writer puts it: 3 gives [0,0,0], and 0
// gives [].
std::string zeros(int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += i ? ",0" : "0";
  return s + "]";
}

/// Files in the folder whose name starts with `prefix`.
std::vector<std::string> filesStartingWith(const TempFolder& folder, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename());
  return out;
}

/// A record with a distinct value in every field.
PlayerData everyFieldSet() {
  PlayerData p = defaultPlayerData();
  p.coin = 1234.56f;
  p.totalScore = 98765;
  // Craft and wingman levels take turns at the counter: craft 1 gets 1, wingman 1 gets 2, and so
  // on up to 21 and 22 for the eleventh pair. Two levels swapped in saving or loading would
  // therefore show.
  int n = 1;
  for (int k = 1; k <= 11; ++k) {
    *p.craftLevel(k) = n++;
    *p.miniCraftLevel(k) = n++;
  }
  p.craftNumber = 99;
  p.wingmanNumber = 7;
  p.chosenStage = "A_STAGE_118";
  p.startScreenStage = 3;
  p.highestCleared = 117;
  // 0.1 has no exact binary form, so it comes back equal only if the text carries enough digits.
  p.unusedEnergy = 0.1f;
  // Each of the eight star arrays has its single 1 at another stage, counted from the front for
  // normal and from the back for hard, so mixed-up arrays do not compare equal.
  for (int k = 1; k <= 4; ++k) {
    setStageEntry(*p.starArray(k, false), k, 1);
    setStageEntry(*p.starArray(k, true), kStageCount - k, 1);
  }
  p.starTotal = 321;
  p.language = 99;
  p.difficulty = 1;
  return p;
}

}  // namespace

TEST(Profile, FirstStartUsesTheDefaultRecordAndWritesNoFile) {
  TempFolder folder;
  sky::World w(configFor(folder));
  DataManager* dm = addDataManager(w);
  w.run(2);

  ASSERT_EQ(DataManager::instance(w), dm);
  const PlayerData& p = dm->nowPlayer;
  EXPECT_EQ(p.marker, kProfileMarker);
  EXPECT_EQ(p.coin, 400.f);
  for (int k = 1; k <= 11; ++k) {
    // A new player owns only craft 2, at level 2; every other craft and every wingman starts at 0.
    EXPECT_EQ(*dm->nowPlayer.craftLevel(k), k == 2 ? 2 : 0) << "PP" << k;
    EXPECT_EQ(*dm->nowPlayer.miniCraftLevel(k), 0) << "MINI_PP" << k;
  }
  EXPECT_EQ(p.language, 0);
  EXPECT_EQ(p.difficulty, 0);
  EXPECT_EQ(p.chosenStage, "");
  for (bool hard : {false, true})
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(*p.starArray(k, hard), std::vector<int32_t>(kStageTableLength, 0));
  // The path ends in a slash, as the file name is kept apart from it.
  EXPECT_EQ(dm->path, folder.path() + "/");
  EXPECT_EQ(dm->filename, "save");
  EXPECT_FALSE(std::filesystem::exists(folder.file("save")));
  // This log line marks a successful load, so it must be missing when there was no file to read.
  EXPECT_FALSE(w.platform().log().contains("로드성공"));

  ASSERT_TRUE(dm->saveProfile());
  // The check below looks at the disk itself, so writes still under way are finished first.
  w.platform().storage().finishWrites();
  EXPECT_TRUE(std::filesystem::exists(folder.file("save")));
  EXPECT_EQ(dm->data, folder.read("save"));
}

TEST(Profile, SavedRecordReloadsFieldForFieldAfterARestart) {
  TempFolder folder;
  PlayerData saved = everyFieldSet();
  {
    // This world ends with the block, which completes its save and lets the next world start on
    // the same folder like a restarted game.
    sky::World w(configFor(folder));
    DataManager* dm = addDataManager(w);
    dm->nowPlayer = saved;
    ASSERT_TRUE(dm->saveProfile());
  }
  sky::World w(configFor(folder));
  DataManager* dm = addDataManager(w);
  EXPECT_TRUE(w.platform().log().contains("로드성공"));
  EXPECT_EQ(dm->nowPlayer, saved);  // every field, the fractional coin included
  EXPECT_EQ(dm->nowPlayer.coin, 1234.56f);
  // After a load, `data` holds the text that was read, just as after a save it holds the text that
  // was written.
  EXPECT_EQ(dm->data, folder.read("save"));
}

TEST(Profile, TextIsOneLineInDeclarationOrder) {
  const std::string z = zeros(kStageTableLength);
  // The whole text is compared, so a renamed, moved or added key fails here, as does a change of
  // number format: a whole float is written 0.0, an integer 0.
  const std::string golden =
      "{\"PHO\":1397446982,\"coin\":400.5,\"TOTAL_SCORE\":7,"
      "\"PP01_LV\":0,\"PP02_LV\":2,\"PP03_LV\":0,\"PP04_LV\":0,\"PP05_LV\":0,\"PP06_LV\":0,"
      "\"PP07_LV\":0,\"PP08_LV\":0,\"PP09_LV\":0,\"PP10_LV\":0,\"PP11_LV\":3,"
      "\"MINI_PP01_LV\":1,\"MINI_PP02_LV\":0,\"MINI_PP03_LV\":0,\"MINI_PP04_LV\":0,"
      "\"MINI_PP05_LV\":0,\"MINI_PP06_LV\":0,\"MINI_PP07_LV\":0,\"MINI_PP08_LV\":0,"
      "\"MINI_PP09_LV\":0,\"MINI_PP10_LV\":0,\"MINI_PP11_LV\":0,"
      "\"PP_NUMBER\":4,\"MINI_PP_NUMBER\":5,\"ST_NUMBER_d\":\"A_STAGE_9\","
      "\"FINAL_ST_NUM\":0,\"FINAL_NUM\":8,\"PP_ENERGY\":0.0,"
      "\"ST_CLEAR_1_NUMBER\":" +
      z + ",\"ST_CLEAR_2_NUMBER\":" + z + ",\"ST_CLEAR_3_NUMBER\":" + z +
      ",\"ST_CLEAR_4_NUMBER\":" + z + ",\"H_ST_CLEAR_1_NUMBER\":" + z +
      ",\"H_ST_CLEAR_2_NUMBER\":" + z + ",\"H_ST_CLEAR_3_NUMBER\":" + z +
      ",\"H_ST_CLEAR_4_NUMBER\":" + z + ",\"STAR_TOTAL\":6,\"LANGUAGE\":2,\"Stage_difficulty\":1}";
  PlayerData p = defaultPlayerData();
  p.coin = 400.5f;
  p.totalScore = 7;
  // The plain arrays count from 0 while the keys count from 1, so index 10 is PP11_LV.
  p.craftLevels[10] = 3;
  p.wingmanLevels[0] = 1;
  p.craftNumber = 4;
  p.wingmanNumber = 5;
  p.chosenStage = "A_STAGE_9";
  p.highestCleared = 8;
  p.starTotal = 6;
  p.language = 2;
  p.difficulty = 1;
  EXPECT_EQ(playerDataToJson(p), golden);
}

TEST(Profile, ReadingIsLenientWithinARecord) {
  struct Case {
    const char* what;
    std::string text;
    // A plain function pointer is enough because none of the lambdas below captures anything.
    void (*check)(const PlayerData&);
  };
  std::string star52 = "[0,1";
  // Gives 52 entries, index 0 to 51, with a 1 at index 1 and at index 51, so both ends of the
  // short array are checked.
  for (int i = 2; i < 52; ++i) star52 += i == 51 ? ",1" : ",0";
  star52 += "]";
  const Case cases[] = {
      {"unknown keys are ignored",
       R"({"coin":12,"NEW_FIELD":{"a":[1,2]},"another":"x","PP03_LV":4})",
       [](const PlayerData& p) {
         EXPECT_EQ(p.coin, 12.f);
         EXPECT_EQ(p.craftLevels[2], 4);
       }},
      {"numbers with and without a fraction",
       R"({"coin":500,"TOTAL_SCORE":12.0,"LANGUAGE":3.9,"PP_ENERGY":7})",
       [](const PlayerData& p) {
         EXPECT_EQ(p.coin, 500.f);
         EXPECT_EQ(p.totalScore, 12);
         // Fractions are cut off, not rounded: 3.9 becomes 3.
         EXPECT_EQ(p.language, 3);
         EXPECT_EQ(p.unusedEnergy, 7.f);
       }},
      {"missing keys keep the defaults", R"({"FINAL_NUM":9})",
       [](const PlayerData& p) {
         EXPECT_EQ(p.highestCleared, 9);
         EXPECT_EQ(p.coin, 400.f);
         EXPECT_EQ(p.craftLevels[1], 2);
         EXPECT_EQ(p.marker, kProfileMarker);
       }},
      {"a 52-entry file fills the longer arrays",
       R"({"ST_CLEAR_2_NUMBER":)" + star52 + R"(,"H_ST_CLEAR_4_NUMBER":[1]})",
       [](const PlayerData& p) {
         ASSERT_EQ(p.normalStars[1].size(), static_cast<size_t>(kStageTableLength));
         EXPECT_EQ(stageEntry(p.normalStars[1], 1), 1);
         EXPECT_EQ(stageEntry(p.normalStars[1], 51), 1);
         // Index 52 is the first one the short file lacks; it and the rest up to the full length
         // are filled with 0.
         EXPECT_EQ(stageEntry(p.normalStars[1], 52), 0);
         EXPECT_EQ(stageEntry(p.normalStars[1], kStageCount), 0);
         EXPECT_EQ(p.hardStars[3].size(), static_cast<size_t>(kStageTableLength));
         EXPECT_EQ(p.hardStars[3][0], 1);
       }},
      {"craft levels are clamped",
       R"({"PP01_LV":2147483647,"PP04_LV":1e12,"MINI_PP05_LV":-3,"PP07_LV":999})",
       [](const PlayerData& p) {
         EXPECT_EQ(p.craftLevels[0], kMaxCraftLevel);
         // 1e12 does not fit in 32 bits, yet it must end at the maximum and not wrap to some other
         // number.
         EXPECT_EQ(p.craftLevels[3], kMaxCraftLevel);
         EXPECT_EQ(p.wingmanLevels[4], 0);
         // A high level within the limit is kept as it stands.
         EXPECT_EQ(p.craftLevels[6], 999);
       }},
      {"values of the wrong kind keep the defaults",
       R"({"coin":"lots","ST_NUMBER_d":5,"ST_CLEAR_1_NUMBER":7,"PP02_LV":null,"FINAL_NUM":[1]})",
       [](const PlayerData& p) {
         // Each value here has a type its field cannot take. Only that field is passed over; the
         // record as a whole is still accepted.
         EXPECT_EQ(p.coin, 400.f);
         EXPECT_EQ(p.chosenStage, "");
         EXPECT_EQ(p.normalStars[0].size(), static_cast<size_t>(kStageTableLength));
         EXPECT_EQ(p.craftLevels[1], 2);
         EXPECT_EQ(p.highestCleared, 0);
       }},
  };
  // The marker goes in by replacing a case's opening brace: {"coin":12} becomes
  // {"PHO":…,"coin":12}. This needs at least one key in each text, or a stray comma would be left
  // before the closing brace.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case is this game's profile: it carries the marker.
    const std::string text = "{\"PHO\":" + std::to_string(kProfileMarker) + "," + c.text.substr(1);
    // The reader fills in an existing record, so the fields it does not find keep what is set
    // here.
    PlayerData p = defaultPlayerData();
    std::string error;
    ASSERT_TRUE(playerDataFromJson(text, p, &error)) << error;
    c.check(p);
  }
}

TEST(Profile, A52EntryFileFromAnOlderBuildLoadsAndSavesLonger) {
  TempFolder folder;
  std::string star = "[0";
  // Again 52 entries, now with the only 1 at stage 12, which matches FINAL_NUM below.
  for (int i = 1; i < 52; ++i) star += i == 12 ? ",1" : ",0";
  star += "]";
  std::string text = R"({"PHO":1397446982,"coin":950.25,"PP02_LV":5,"FINAL_NUM":12)";
  for (const char* k :
       {"ST_CLEAR_1_NUMBER", "ST_CLEAR_2_NUMBER", "ST_CLEAR_3_NUMBER", "ST_CLEAR_4_NUMBER",
        "H_ST_CLEAR_1_NUMBER", "H_ST_CLEAR_2_NUMBER", "H_ST_CLEAR_3_NUMBER", "H_ST_CLEAR_4_NUMBER"})
    text += std::string(",\"") + k + "\":" + star;
  text += R"(,"STAR_TOTAL":8,"LANGUAGE":1,"Stage_difficulty":0})";
  folder.write("save", text);

  sky::World w(configFor(folder));
  DataManager* dm = addDataManager(w);
  const PlayerData& p = dm->nowPlayer;
  EXPECT_EQ(p.coin, 950.25f);
  EXPECT_EQ(p.craftLevels[1], 5);
  for (bool hard : {false, true})
    for (int k = 1; k <= 4; ++k) {
      // The length is asserted first, since the entries read next rely on the array having been
      // extended.
      ASSERT_EQ(p.starArray(k, hard)->size(), static_cast<size_t>(kStageTableLength));
      EXPECT_EQ(stageEntry(*p.starArray(k, hard), 12), 1);
      EXPECT_EQ(stageEntry(*p.starArray(k, hard), 100), 0);
    }
  // A clear of a stage above 51 is recorded and survives the next save.
  EXPECT_TRUE(setStageEntry(dm->nowPlayer.normalStars[0], 100, 1));
  // Valid indexes end at kStageTableLength - 1. One past that is refused with false; the array
  // does not grow.
  EXPECT_FALSE(setStageEntry(dm->nowPlayer.normalStars[0], kStageTableLength, 1));
  ASSERT_TRUE(dm->saveProfile());
  // Reading the file into a fresh record shows that stage 100 reached the disk and is not just
  // still in memory.
  PlayerData back = defaultPlayerData();
  ASSERT_TRUE(playerDataFromJson(folder.read("save"), back));
  EXPECT_EQ(stageEntry(back.normalStars[0], 100), 1);
}

TEST(Profile, UnreadableFileIsKeptAsideAndTheDefaultsUsed) {
  // Broken text, and JSON that is not this game's profile (no marker, another marker).
  const char* texts[] = {"",
                         "{\"coin\": 12, \"PP02_LV\"",
                         "garbage \x01\xff",
                         "[1,2,3]",
                         "\"save\"",
                         "{}",
                         "{\"window\":{\"width\":800},\"recent\":[\"a.txt\"]}",
                         "{\"PHO\":1397446983,\"coin\":99999}",
                         "{\"PHO\":\"SKYF\",\"coin\":99999}"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Each text gets its own folder and world, so that exactly one kept copy can be expected
    // below.
    TempFolder folder;
    folder.write("save", text);
    sky::World w(configFor(folder));
    DataManager* dm = addDataManager(w);

    // The whole record is compared: the 99999 coins of a file with a wrong marker must not slip in
    // before the file is turned down.
    EXPECT_EQ(dm->nowPlayer, defaultPlayerData());
    EXPECT_FALSE(w.platform().log().contains("로드성공"));
    // The bad file is moved, not copied, which leaves the name free for the next save.
    EXPECT_FALSE(std::filesystem::exists(folder.file("save")));
    // The rest of the name is not fixed here, so the copy is looked up by its prefix.
    std::vector<std::string> aside = filesStartingWith(folder, "save.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(folder.read(aside[0]), text);
    // The log names the kept copy, so that a player's lost profile can be found again.
    EXPECT_TRUE(w.platform().log().contains(aside[0]));

    // The next save point writes a new file and leaves the kept copy alone.
    ASSERT_TRUE(dm->saveProfile());
    EXPECT_EQ(folder.read("save"), playerDataToJson(defaultPlayerData()));
    EXPECT_EQ(folder.read(aside[0]), text);
  }
}

TEST(Profile, FailedWriteKeepsTheOldFileAndTheRecord) {
  TempFolder folder;
  sky::World w(configFor(folder));
  DataManager* dm = addDataManager(w);
  dm->nowPlayer.coin = 10;
  ASSERT_TRUE(dm->saveProfile());
  const std::string before = folder.read("save");

  dm->nowPlayer.coin = 20;
  {
    // A profile's text is far longer than 100 bytes, so the write starts and then breaks off. The
    // limit ends with this block, which lets the later save succeed.
    skytest::FileSizeLimit full(100);  // as a full disk: the write fails part way
    EXPECT_FALSE(dm->saveProfileNow());
  }
  // The old file is still whole, neither cut short nor half replaced.
  EXPECT_EQ(folder.read("save"), before);
  EXPECT_EQ(dm->nowPlayer.coin, 20.f);
  // `data` follows what is on disk, so a failed write leaves it at the old text while the record
  // in memory keeps the new coins for another try.
  EXPECT_EQ(dm->data, before);
  EXPECT_TRUE(w.platform().log().contains("failed"));
  EXPECT_NE(dm->saveFailure().find("cannot write"), std::string::npos) << dm->saveFailure();

  ASSERT_TRUE(dm->saveProfileNow());
  // A successful save clears the message of the failure before it.
  EXPECT_EQ(dm->saveFailure(), "");
  ASSERT_TRUE(dm->loadProfile());
  EXPECT_EQ(dm->nowPlayer.coin, 20.f);
}

// Quitting (the window closing, a headless run ending) ends the world: the save asked for in the
// last frame is on disk before the data folder is let go.
TEST(Profile, TheLastSaveBeforeTheWorldGoesIsOnDisk) {
  TempFolder folder;
  {
    sky::World w(configFor(folder));
    DataManager* dm = addDataManager(w);
    dm->nowPlayer.coin = 1234;
    ASSERT_TRUE(dm->saveProfile());
  }
  // Read with a plain stream once the world is gone, and without a call to finish the writes: only
  // the end of the world can have completed the save.
  std::ifstream in(folder.file("save"));
  std::stringstream text;
  text << in.rdbuf();
  PlayerData p = defaultPlayerData();
  ASSERT_TRUE(playerDataFromJson(text.str(), p)) << text.str();
  EXPECT_EQ(p.coin, 1234.f);
}

TEST(Profile, SecondDataManagerTakesOverAndTheFirstGoes) {
  TempFolder folder;
  sky::World w(configFor(folder));
  DataManager* first = addDataManager(w);
  first->nowPlayer.coin = 77;
  ASSERT_TRUE(first->saveProfile());
  first->nowPlayer.coin = 5;  // not saved: the newcomer reads the file
  // This reference turns empty when the object is destroyed. The raw pointer `first` would not,
  // and must not be used after the tick below.
  sky::ObjRef firstObject = &first->object();

  DataManager* second = addDataManager(w);
  // The newcomer is the instance as soon as it is added; the first one's object is gone after the
  // next tick.
  EXPECT_EQ(DataManager::instance(w), second);
  w.tick();
  EXPECT_FALSE(firstObject);
  EXPECT_EQ(DataManager::instance(w), second);
  // 77 is the saved value. A 5 would mean that the first manager's unsaved record had been taken
  // over.
  EXPECT_EQ(second->nowPlayer.coin, 77.f);
}

TEST(Profile, PpNomarReadsZeroAsOneAndSavesTheStage) {
  struct Case {
    int pp, mini, wantPp, wantMini;
  };
  // A number of 0 means no choice yet and reads as 1; any other, such as 99 and 7, passes through
  // unchanged.
  for (Case c : {Case{0, 0, 1, 1}, Case{99, 7, 99, 7}}) {
    TempFolder folder;
    sky::World w(configFor(folder));
    DataManager* dm = addDataManager(w);
    dm->nowPlayer.craftNumber = c.pp;
    dm->nowPlayer.wingmanNumber = c.mini;
    dm->nowPlayer.chosenStage = "A_STAGE_4";
    ChosenCraftRelay* relay = w.create("PP_NOMAL")->add<ChosenCraftRelay>();
    w.tick();
    EXPECT_EQ(relay->craftNumber, c.wantPp);
    EXPECT_EQ(relay->wingmanNumber, c.wantMini);
    EXPECT_EQ(relay->chosenStage, "A_STAGE_4");

    // The craft savers only save; they do not copy the relay's numbers into the profile.
    relay->saveCraftNumber();
    // In the first case the relay holds 1 while the profile must still say 0.
    EXPECT_EQ(dm->nowPlayer.craftNumber, c.pp);
    EXPECT_EQ(folder.read("save"), playerDataToJson(dm->nowPlayer));

    relay->chosenStage = "A_STAGE_61";
    // Unlike the craft savers, this one does copy the relay's value into the profile before
    // saving.
    relay->saveStageChoice();
    EXPECT_EQ(relay->chosenStageCopy, "A_STAGE_61");
    EXPECT_EQ(dm->nowPlayer.chosenStage, "A_STAGE_61");
    PlayerData onDisk;
    // The file is read back to show that the stage was saved and not just set in memory.
    ASSERT_TRUE(playerDataFromJson(folder.read("save"), onDisk));
    EXPECT_EQ(onDisk.chosenStage, "A_STAGE_61");
  }
}
