// Sign-in and the cloud copy of the profile through the scriptable fake: loads, saves, the
// refusals and faults of the service, and one operation at a time.
#include <gtest/gtest.h>

#include "engine/content/library.h"
#include "engine/display/text_table.h"
#include "game/services/cloud_buttons.h"
#include "tests/support/services_fixture.h"

using namespace svc;
using sky::FakeCall;
using sky::FakeFault;
using sky::FakeReply;

namespace {

// The world after its first frames: signed in, the profile saved with 500 coins.
struct Signed : ServicesWorld {
  // The starting point the tests compare with: 500 coins both in memory and in the save file. The
  // frames let the sign-in finish.
  Signed() {
    PlayerData p = defaultPlayerData();
    p.coin = 500;
    saveProfile(p);
    frames(3);
  }
  /// A touch press on a cloud button of kind B.
  template <class B>
  void touch() {
    // The button is destroyed straight after the press, so the operation it starts has to go on
    // without it.
    sky::GameObject* o = world().create("BUTTON");
    o->add<B>()->onPointerDown();
    world().destroy(o);
  }
};

}  // namespace

TEST(SignIn, SignsInBeforeTheFirstFrameAndReportsEachStep) {
  ServicesWorld s;
  // The answer is held back, so the first frame still shows the sign-in under way; three more
  // frames bring it.
  s.fake->script(FakeCall::Authenticate, {FakeFault::None, 3});
  s.frames(1);
  EXPECT_EQ(s.status(), "Signing In...");
  EXPECT_EQ(s.fake->config.savedGames, true);
  EXPECT_FALSE(s.gm().signedInNow);
  s.frames(3);
  EXPECT_TRUE(s.gm().signedInNow);
  EXPECT_EQ(s.status(), "Sign In Successful. :)");
}

TEST(SignIn, FailureIsShownAndHiddenAfterTwoSeconds) {
  ServicesWorld s;
  s.fake->script(FakeCall::Authenticate, {FakeFault::Refuse});
  // The status is switched on by hand, so its later hiding can be observed.
  s.world().find("SERVICES")->findChild("STATUS")->setActive(true);
  s.frames(3);
  EXPECT_FALSE(s.gm().signedInNow);
  EXPECT_EQ(s.status(), "Sign In Failed. :(");
  // 1.9 s and then 2.1 s in all lie on either side of the two seconds.
  s.runGame(1.9f);
  EXPECT_TRUE(s.statusShown());
  s.runGame(0.2f);
  EXPECT_FALSE(s.statusShown());
}

TEST(CloudSave, FirstSaveWithNoCloudDataCommitsTheProfileThePlayerHas) {
  Signed s;
  // Memory now says 999 and the file 500, so the committed record tells which of them was sent.
  s.profile().coin = 999;  // changed in memory, its save failed: what the player has goes up
  s.touch<CloudSaveButton>();
  EXPECT_TRUE(s.statusShown());
  // A save opens and reads the cloud copy before it commits, hence the loading text at its start.
  EXPECT_EQ(s.status(), "Loading...");
  s.frames(5);

  EXPECT_EQ(s.status(), "Save Successful.");
  EXPECT_EQ(s.fake->count("commit"), 1);
  PlayerData committed = defaultPlayerData();
  ASSERT_TRUE(playerDataFromJson(sky::textOf(s.fake->savedGames[kCloudSaveName]), committed));
  EXPECT_FLOAT_EQ(committed.coin, 999.f);
  EXPECT_FLOAT_EQ(s.profile().coin, 999.f);
  EXPECT_EQ(s.gm().sentBytes, s.fake->savedGames[kCloudSaveName]);
  // Only a load changes the profile under the lobby; a save has no reason to reload it.
  EXPECT_EQ(s.lobbyLoads, 0);
  s.runGame(2.1f);
  EXPECT_FALSE(s.statusShown());
}

TEST(CloudLoad, ValidRecordReplacesTheSaveFileAndReloadsTheLobby) {
  Signed s;
  s.fake->savedGames[kCloudSaveName] = sky::bytesOf(profileText(1234.5f));
  s.touch<CloudLoadButton>();
  s.frames(5);

  EXPECT_EQ(s.status(), "Loading Successful");
  EXPECT_FLOAT_EQ(s.profile().coin, 1234.5f);
  EXPECT_FLOAT_EQ(s.saved().coin, 1234.5f);
  EXPECT_EQ(s.lobbyLoads, 1);
  // The backup holds the text of the profile that was replaced, with its 500 coins, not the
  // downloaded one.
  EXPECT_EQ(s.dm().backup, profileText(500));
  EXPECT_EQ(s.fake->count("commit"), 0);
}

TEST(CloudLoad, AProfileThatCannotBeWrittenIsNotLoaded) {
  Signed s;
  s.fake->savedGames[kCloudSaveName] = sky::bytesOf(profileText(1234.5f));
  // Set after the fixture has written its own file, which would otherwise be refused as well.
  s.world().platform().storage().refuseChanges("the disk is full");
  s.touch<CloudLoadButton>();
  s.frames(5);

  EXPECT_EQ(s.status(), "Loading Failed.");
  // Memory and file must stay in step: a record that cannot be written may not become the profile
  // in memory either.
  EXPECT_FLOAT_EQ(s.profile().coin, 500.f);
  EXPECT_FLOAT_EQ(s.saved().coin, 500.f);
  EXPECT_EQ(s.lobbyLoads, 0);
}

TEST(CloudSave, AnotherGamesRecordInTheCloudIsReplacedByThePlayersProfile) {
  Signed s;
  // The text is a well-formed profile whose marker is one off, so the marker alone sets it apart
  // from the player's own.
  s.fake->foreignRecord = sky::bytesOf(profileText(77777, kProfileMarker + 1));
  s.fake->script(FakeCall::Read, {FakeFault::ForeignRecord});
  s.touch<CloudSaveButton>();
  s.frames(5);

  EXPECT_EQ(s.status(), "Save Successful.");
  PlayerData committed = defaultPlayerData();
  ASSERT_TRUE(playerDataFromJson(sky::textOf(s.fake->savedGames[kCloudSaveName]), committed));
  // The same foreign record that a load refuses does not stop a save, and none of its 77777 coins
  // get into the commit.
  EXPECT_FLOAT_EQ(committed.coin, 500.f);
}

TEST(CloudLoad, DownloadThatIsNoProfileOfThisGameLeavesTheProfile) {
  struct Case {
    const char* what;
    FakeFault read;
  };
  const Case cases[] = {
      {"an empty saved game", FakeFault::EmptyData},
      {"corrupt bytes", FakeFault::CorruptBytes},
      {"a record with another marker", FakeFault::ForeignRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Signed s;
    s.fake->foreignRecord = sky::bytesOf(profileText(77777, kProfileMarker + 1));
    s.fake->script(FakeCall::Read, {c.read});
    // The raw text of the file is compared later, so even a rewrite with the same coins but other
    // content would be noticed.
    const std::string fileBefore = s.folder().read("save");
    s.touch<CloudLoadButton>();
    s.frames(5);

    EXPECT_EQ(s.status(), "Failed To Load Data. Using Default");
    EXPECT_FLOAT_EQ(s.profile().coin, 500.f);
    EXPECT_EQ(s.profile().marker, kProfileMarker);
    EXPECT_EQ(s.folder().read("save"), fileBefore);
    EXPECT_EQ(s.lobbyLoads, 0);
    s.runGame(1.9f);
    EXPECT_TRUE(s.statusShown());
    s.runGame(0.2f);
    EXPECT_FALSE(s.statusShown());
    // The next save point writes the profile of before the load, not the download.
    s.dm().saveProfile();
    EXPECT_FLOAT_EQ(s.saved().coin, 500.f);
  }
}

TEST(CloudLoad, SignedOutOrOfflineDoesNothing) {
  // The two cases are separate: going offline leaves the player signed in, and signing out leaves
  // the network reachable.
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "signed out");
    Signed s;
    if (offline)
      s.world().platform().network().setReachable(false);
    else
      s.gm().signOut();
    s.touch<CloudLoadButton>();
    s.touch<CloudSaveButton>();
    s.frames(5);
    // Neither touch may get as far as opening the saved game, and neither may leave the manager
    // marked as busy.
    EXPECT_EQ(s.fake->count("open"), 0);
    EXPECT_FALSE(s.statusShown());
    EXPECT_FALSE(s.gm().cloudBusy());
  }
}

TEST(CloudCopy, RefusedOpenOrReadShowsAFailureForTwoSeconds) {
  struct Case {
    const char* what;
    FakeCall call;
    FakeFault fault;
    // Picks the button, and with it the failure text: a refused open reads "Save Failed." for a
    // save and "Loading Failed." for a load.
    bool save;
    const char* text;
  };
  const Case cases[] = {
      {"load, open refused", FakeCall::Open, FakeFault::Refuse, false, "Loading Failed."},
      {"load, read without network", FakeCall::Read, FakeFault::NoNetwork, false,
       "Loading Failed."},
      {"save, open refused", FakeCall::Open, FakeFault::Refuse, true, "Save Failed."},
      {"save, read refused", FakeCall::Read, FakeFault::Refuse, true, "Save Failed."},
      {"save, commit refused", FakeCall::Commit, FakeFault::Refuse, true, "Save Failed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Signed s;
    // A scripted reply serves one call, which is why the second touch further down meets a working
    // service without any reset.
    s.fake->script(c.call, {c.fault});
    if (c.save)
      s.touch<CloudSaveButton>();
    else
      s.touch<CloudLoadButton>();
    s.frames(5);
    EXPECT_EQ(s.status(), c.text);
    // The failure has to free the manager, or the next touch would be ignored as one made during
    // an operation.
    EXPECT_FALSE(s.gm().cloudBusy());
    EXPECT_FLOAT_EQ(s.profile().coin, 500.f);
    s.runGame(2.1f);
    EXPECT_FALSE(s.statusShown());
    // The service works again: the next touch goes through.
    s.touch<CloudSaveButton>();
    s.frames(5);
    EXPECT_EQ(s.status(), "Save Successful.");
  }
}

TEST(CloudCopy, LoadTouchedDuringASaveIsIgnored) {
  Signed s;
  // The cloud holds 42 coins and the player 500, so a load that slipped through would show in the
  // profile.
  s.fake->savedGames[kCloudSaveName] = sky::bytesOf(profileText(42));
  // Both answers are made slow and, unlike a scripted reply, stay so for later calls. Two frames
  // after the touch the open is still pending; after six more it has been answered and the read is
  // pending.
  s.fake->setDefault(FakeCall::Open, {FakeFault::None, 4});
  s.fake->setDefault(FakeCall::Read, {FakeFault::None, 4});
  s.touch<CloudSaveButton>();
  s.frames(2);
  s.touch<CloudLoadButton>();  // while the save's open is on its way
  s.frames(6);
  s.touch<CloudLoadButton>();  // while its read is on its way
  s.frames(10);

  EXPECT_EQ(s.status(), "Save Successful.");
  // A load opens the saved game too, so a single open shows that neither of the two load touches
  // started anything.
  EXPECT_EQ(s.fake->count("open"), 1);
  EXPECT_EQ(s.fake->count("commit"), 1);
  // The cloud copy never went down the load path.
  EXPECT_FLOAT_EQ(s.saved().coin, 500.f);
  EXPECT_FLOAT_EQ(s.profile().coin, 500.f);
  EXPECT_EQ(s.lobbyLoads, 0);
  PlayerData committed = defaultPlayerData();
  ASSERT_TRUE(playerDataFromJson(sky::textOf(s.fake->savedGames[kCloudSaveName]), committed));
  EXPECT_FLOAT_EQ(committed.coin, 500.f);
}

TEST(CloudCopy, AnswerThatNeverArrivesIsGivenUp) {
  Signed s;
  // No answer comes at all, so only the manager's own time limit can end the operation.
  s.fake->script(FakeCall::Open, {FakeFault::Never});
  s.touch<CloudLoadButton>();
  // One second before the limit the load must still be waiting; the two seconds that follow end
  // one second past it.
  s.runGame(GameManager::kCloudTimeout - 1);
  EXPECT_TRUE(s.gm().cloudBusy());
  EXPECT_EQ(s.status(), "Loading...");
  s.runGame(2);
  EXPECT_FALSE(s.gm().cloudBusy());
  EXPECT_EQ(s.status(), "Loading Failed.");
  EXPECT_TRUE(s.world().platform().log().contains("given up"));

  // A late answer of the abandoned operation changes nothing; a new one works.
  s.fake->savedGames[kCloudSaveName] = sky::bytesOf(profileText(31));
  // This touch works only if giving up has released the manager for a new operation.
  s.touch<CloudLoadButton>();
  s.frames(5);
  EXPECT_FLOAT_EQ(s.profile().coin, 31.f);
}

TEST(CloudCopy, LogoutAndLoginButtons) {
  Signed s;
  sky::GameObject* o = s.world().create("LOGOUT_BUTTON");
  SignInButton* b = o->add<SignInButton>();
  // One component serves both buttons and its two flags choose the role. Signing out takes effect
  // within the press, while signing in needs frames for the answer.
  b->signsOut = true;
  b->onPointerDown();
  EXPECT_FALSE(s.gm().signedInNow);
  EXPECT_FALSE(s.fake->authenticated());
  b->signsOut = false;
  b->signsIn = true;
  b->onPointerDown();
  s.frames(3);
  EXPECT_TRUE(s.gm().signedInNow);
}

TEST(CloudStatusTexts, TextTableHoldsTheEnglishTextsAsWritten) {
  // The status texts are the game's own: the English of the text table is exactly the text the
  // display falls back to without a table.
  auto library = sky::content::loadLibrary(std::string(SKY_SOURCE_DIR) + "/content");
  const sky::TextTable& table = *library->textTable();
  // The loop relies on the statuses being numbered from 0 without gaps and on SaveFailed being the
  // last; one added after it would go unchecked.
  for (int i = 0; i <= static_cast<int>(CloudStatus::SaveFailed); ++i) {
    const auto s = static_cast<CloudStatus>(i);
    // Column 1 is English, the same number the language source gives for it.
    const std::string* en = table.find(cloudStatusKey(s), 1);
    // Stops the test here, since the next line dereferences the entry.
    ASSERT_NE(en, nullptr) << cloudStatusKey(s);
    EXPECT_EQ(*en, cloudStatusEnglish(s));
  }
}
