// The lobby and the start-up scene tell the player at once when a save fails, whichever file it
// was, and when another running copy holds the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/platform/local_store.h"
#include "engine/platform/platform.h"
#include "tests/support/lobby_fixture.h"

using lobbytest::LobbyWorld;

namespace {

namespace fs = std::filesystem;

// The shown text of the active notice ("" when it is hidden or missing).
std::string notice(LobbyWorld& lw) {
  sky::GameObject* o = lw.find("SAVE_NOTICE");
  sky::TextDisplay* label = o ? o->get<sky::TextDisplay>() : nullptr;
  return label && label->enabled() ? label->shownText() : "";
}

// Makes the next replace of `file` fail: a folder with a file in it stands at its name.
void blockWrites(LobbyWorld& lw, const std::string& file) {
  const fs::path at = lw.world().platform().storage().path(file);
  fs::remove(at);
  fs::create_directories(at / "x");
}

}  // namespace

TEST(LobbySaveNotice, AFailedWriteOfAnyFileShowsUntilOneSucceeds) {
  struct Case {
    const char* file;
    std::function<void(LobbyWorld&, sky::LocalStore&)> save;
  };
  const Case cases[] = {
      {"save",  // a hangar purchase
       [](LobbyWorld& lw, sky::LocalStore&) {
         lw.profile().coin += 1000;
         if (!lw.find("COIN_PRISE")) lw.touch("PP_LV_UP");
         lw.touch("COIN_PRISE");
       }},
      {"settings.json",
       [](LobbyWorld& lw, sky::LocalStore&) {
         static int n = 0;
         lw.world().platform().settings().setInt("NOTICE_TEST", ++n);
       }},
      {"services.json",
       [](LobbyWorld&, sky::LocalStore& store) {
         static int n = 0;
         store.reportScore("board", "local:p", "p", ++n, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    LobbyWorld lw;
    lw.profile().language = 1;
    lw.profile().craftNumber = 1;
    lw.openLobby();
    sky::LocalStore store(lw.world().platform().storage(), lw.world().platform().log());
    // Saves are written in the background: each is waited for before the frame that shows it.
    sky::Storage& storage = lw.world().platform().storage();
    c.save(lw, store);
    storage.finishWrites();
    lw.world().tick();
    EXPECT_EQ(notice(lw), "");

    blockWrites(lw, c.file);
    c.save(lw, store);
    storage.finishWrites();
    lw.world().tick();
    EXPECT_EQ(notice(lw), "PROGRESS NOT SAVED");

    fs::remove_all(lw.world().platform().storage().path(c.file));
    c.save(lw, store);
    storage.finishWrites();
    lw.world().tick();
    EXPECT_EQ(notice(lw), "");
  }
}

TEST(LobbySaveNotice, ACopyRefusedByTheLockSaysSoFromTheStart) {
  LobbyWorld lw;
  lw.profile().language = 1;
  lw.world().platform().storage().refuseChanges(
      "the profile is in use by another running copy of the game", true);
  lw.openLobby();
  EXPECT_EQ(notice(lw), "RUNNING IN ANOTHER WINDOW: NOT SAVED");
}

// The language choice of the start-up scene saves the profile: its failure shows there.
TEST(LobbySaveNotice, TheLanguageChoiceShowsItsFailedSave) {
  LobbyWorld lw;
  ASSERT_TRUE(lw.world().loadSceneNow("LOGO"));
  ASSERT_TRUE(lw.runUntil([&] { return lw.find("LANG_E") != nullptr; }, 5.f));
  blockWrites(lw, "save");
  lw.touch("LANG_E");
  lw.world().platform().storage().finishWrites();
  lw.world().tick();
  EXPECT_EQ(notice(lw), "PROGRESS NOT SAVED");
}
