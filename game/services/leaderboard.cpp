/*
 * Sends the profile's total score to the leaderboard and opens the boards or the store page. Scene
 * flags choose what a button's release does, and several may be set at once. The score is read
 * from DataManager and goes out through GameManager, whose answer arrives later in `log`.
 */
#include "game/services/leaderboard.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/services/game_manager.h"
#include "game/services/service_settings.h"

namespace {
constexpr size_t kMaxPackageLength = 255;

// A store package identifier: letters, digits, '_' and '.', so that it cannot change the address.
bool packageIdentifier(std::string_view id) {
  if (id.empty() || id.size() > kMaxPackageLength) return false;
  // Characters with a meaning in an address fail here: "com.example.game" passes, while "a&b=1" is
  // refused at '&'.
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '.'))
      return false;
  return true;
}
}  // namespace

void LeaderboardButton::fields(sky::FieldVisitor& v) {
  v.field("log", log);
  v.field("LeaderboardUI", showAll);
  v.field("TarGet_LeaderboardUI", reportAndShow);
  v.field("TarGet_LeaderboardUI_SCORE_IN", reportOnly);
  v.field("SCORE_TXT", scoreText);
  v.field("Leaderboard", unused);
}

void LeaderboardButton::start() {
  DataManager* dm = DataManager::instance(world());
  // Written once at start, so the text does not follow a total that changes later.
  if (scoreText && dm) scoreText->text = sky::formatN0(dm->nowPlayer.totalScore);
}

void LeaderboardButton::report() {
  GameManager* gm = GameManager::instance(world());
  DataManager* dm = DataManager::instance(world());
  if (!gm || !dm) return;
  sky::Ref<LeaderboardButton> self(this);
  // The answer may arrive after the button is gone; the Ref then yields null and nothing is
  // written.
  gm->reportScore(dm->nowPlayer.totalScore, [self](bool ok) {
    if (LeaderboardButton* l = self.get()) l->log = ok ? "True" : "False";
  });
}

void LeaderboardButton::onPointerUpAsButton() {
  GameManager* gm = GameManager::instance(world());
  if (!gm) return;
  if (showAll) gm->client().showLeaderboards();
  if (reportAndShow) {
    // The report is sent first but not waited for, so the board may open before the new score is
    // in it.
    report();
    gm->client().showLeaderboard(gm->leaderboard());
  }
  if (reportOnly) report();
}

void RatingLink::openStorePage() {
  GameManager* gm = GameManager::instance(world());
  // With a manager, its scene value is the fallback for the setting; without one, the fallback is
  // empty and only the setting can supply an identifier.
  const std::string package =
      gm ? gm->package() : serviceSetting(world(), kSettingStorePackage, "");
  if (!packageIdentifier(package)) {
    world().log(package.empty() ? std::string("rating: no store package identifier is configured "
                                              "(setting ") +
                                      kSettingStorePackage + ")"
                                : std::string("rating: the store package identifier is not one "
                                              "(setting ") +
                                      kSettingStorePackage + "); nothing opened");
    return;
  }
  const std::string url = kRatingAddress + package;
  if (!world().platform().urls().open(url))
    world().log("rating: the store page " + url + " could not be opened");
}
