/*
 * Checks the settings panel's account row: how the place of the data is shortened, what the row
 * says when signed in and signed out, and which server it names for the online back end. The row's
 * texts follow the sign-in state only after some frames, so each touch of the button is followed
 * by frames before the texts are read. The panel has to be spawned and its page activated before
 * the row is looked at.
 */
#include <gtest/gtest.h>

#include "game/services/account_row.h"
#include "game/services/cloud_buttons.h"
#include "tests/support/services_fixture.h"

using svc::Clients;
using svc::ServicesWorld;

TEST(AccountRow, PlaceIsShortenedToFitItsLine) {
  struct Case {
    const char* place;
    const char* home;
    // The limit counts characters, with the ellipsis as one. With 20, "/the/data/skyfold" has 17
    // and fits as 18, while "/to/the/data/skyfold" would need 21. A last folder too long for the
    // limit is cut inside its name: 10 leaves nine letters.
    size_t max;
    const char* shown;
  } cases[] = {
      {"/home/ann/.local/share/skyfold", "/home/ann", 40, "~/.local/share/skyfold"},
      {"/home/anne/x", "/home/ann", 40, "/home/anne/x"},  // only a whole folder is the home
      {"https://scores.example.org:8443/", "", 40, "scores.example.org:8443"},
      {"http://127.0.0.1:8080", "", 40, "127.0.0.1:8080"},
      {"/very/long/folder/path/to/the/data/skyfold", "", 20, "\xE2\x80\xA6/the/data/skyfold"},
      {"/abcdefghijklmnopqrstuvwxyz", "", 10, "\xE2\x80\xA6rstuvwxyz"},
      // Counted in characters, never cut inside one.
      {"/데이터/저장/폴더/스카이폴드", "", 8, "\xE2\x80\xA6/스카이폴드"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortenPlace(c.place, c.home, c.max), c.shown) << c.place;
  }
}

namespace {

/// The lobby's settings panel over the local back end.
struct SettingsPanel : ServicesWorld {
  // An ASSERT cannot be used in a constructor, so a missing template leaves the panel null and the
  // test has to check that before it calls the helpers.
  SettingsPanel() : ServicesWorld(Clients::Local, nullptr, "", true) {
    sky::Template* t = world().findTemplate("LOBBY_SETTINGS");
    EXPECT_NE(t, nullptr);
    if (t) panel = world().spawn(*t, nullptr);
    if (panel) panel->findDescendant("SETTING_PL")->setActive(true);  // the panel is open
    world().setLanguageSource([](const sky::World&) { return 1; });   // English
    frames(3);
  }
  sky::GameObject* row() const { return panel->findDescendant("ACCOUNT"); }
  std::string shown(const char* path) const {
    return row()->findChild(path)->get<sky::TextMesh>()->shownText();
  }
  void touchButton() {
    row()->findChild("SIGN_BUTTON")->get<SignInButton>()->onPointerDown();
    frames(3);
  }
  sky::GameObject* panel = nullptr;
};

}  // namespace

TEST(AccountRow, ButtonSignsOutThenInAndTheRowFollows) {
  SettingsPanel s;
  ASSERT_NE(s.panel, nullptr);
  ASSERT_NE(s.row(), nullptr);
  ASSERT_TRUE(s.gm().signedInNow);
  // Read while signed in and kept, so the second sign-in can be held against the same player.
  const std::string name = s.gm().client().playerName();
  EXPECT_EQ(s.shown("STATE"), "Signed in as " + name);
  EXPECT_EQ(s.shown("SIGN_BUTTON/LABEL"), "SIGN OUT");
  const std::string where = s.shown("WHERE");
  // Searching backwards from position 0 can match only at the start, so 0 means the text begins
  // with these words.
  EXPECT_EQ(where.rfind("Kept in ", 0), 0u) << where;

  s.touchButton();
  EXPECT_FALSE(s.gm().signedInNow);
  EXPECT_FALSE(s.gm().client().authenticated());
  EXPECT_EQ(s.shown("STATE"), "Not signed in");
  EXPECT_EQ(s.shown("SIGN_BUTTON/LABEL"), "SIGN IN");

  s.touchButton();
  EXPECT_TRUE(s.gm().signedInNow);
  EXPECT_EQ(s.shown("STATE"), "Signed in as " + name);
  EXPECT_EQ(s.shown("SIGN_BUTTON/LABEL"), "SIGN OUT");
}

TEST(AccountRow, OnlineBackEndNamesTheServer) {
  // Nothing listens there: the row names the server whether or not it answers.
  svc::TempFolder data;
  // The folder is declared before the world and so is destroyed after it.
  ServicesWorld s(Clients::Local, &data,
                  R"({"services_backend": "online", "server_url": "http://127.0.0.1:9"})", true);
  sky::GameObject* panel = s.world().spawn(*s.world().findTemplate("LOBBY_SETTINGS"), nullptr);
  panel->findDescendant("SETTING_PL")->setActive(true);
  s.world().setLanguageSource([](const sky::World&) { return 1; });
  s.frames(2);
  sky::GameObject* row = panel->findDescendant("ACCOUNT");
  EXPECT_EQ(row->findChild("WHERE")->get<sky::TextMesh>()->shownText(),
            "Kept on the server 127.0.0.1:9");
}
