#include "game/services/leaderboard.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/services/game_manager.h"
#include "game/services/service_settings.h"

SKY_REGISTER_COMPONENT(Leaderboard);
SKY_REGISTER_COMPONENT(URL_RATING);

namespace {
constexpr size_t kMaxPackageLength = 255;

// A store package identifier: letters, digits, '_' and '.', so that it cannot change the address.
bool packageIdentifier(std::string_view id) {
  if (id.empty() || id.size() > kMaxPackageLength) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '.'))
      return false;
  return true;
}
}  // namespace

void Leaderboard::fields(sky::FieldVisitor& v) {
  v.field("log", log);
  v.field("LeaderboardUI", LeaderboardUI);
  v.field("TarGet_LeaderboardUI", TarGet_LeaderboardUI);
  v.field("TarGet_LeaderboardUI_SCORE_IN", TarGet_LeaderboardUI_SCORE_IN);
  v.field("SCORE_TXT", SCORE_TXT);
  v.field("Leaderboard", unused);
}

void Leaderboard::start() {
  DataManager* dm = DataManager::instance(world());
  if (SCORE_TXT && dm) SCORE_TXT->text = sky::formatN0(dm->nowPlayer.TOTAL_SCORE);
}

void Leaderboard::report() {
  GameManager* gm = GameManager::instance(world());
  DataManager* dm = DataManager::instance(world());
  if (!gm || !dm) return;
  sky::Ref<Leaderboard> self(this);
  gm->reportScore(dm->nowPlayer.TOTAL_SCORE, [self](bool ok) {
    if (Leaderboard* l = self.get()) l->log = ok ? "True" : "False";
  });
}

void Leaderboard::onPointerUpAsButton() {
  GameManager* gm = GameManager::instance(world());
  if (!gm) return;
  if (LeaderboardUI) gm->client().showLeaderboards();
  if (TarGet_LeaderboardUI) {
    report();
    gm->client().showLeaderboard(gm->leaderboard());
  }
  if (TarGet_LeaderboardUI_SCORE_IN) report();
}

void URL_RATING::RatingApp() {
  GameManager* gm = GameManager::instance(world());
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
