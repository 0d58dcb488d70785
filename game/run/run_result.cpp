#include "game/run/run_result.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/run/game_over_panel.h"
#include "game/run/run_rewards.h"
#include "game/run/stage_clear.h"

namespace {
constexpr std::string_view kStagePrefix = "A_STAGE_";

template <class T>
bool latched(sky::World& world) {
  const T* panel = world.instance<T>();
  return panel && panel->resultShown();
}
}  // namespace

// The search starts again at the front after each cut, so a prefix formed by a cut goes too:
// "A_STA_STAGE_AGE_3" ends as "3".
std::string stripStagePrefix(std::string_view sceneName) {
  std::string out(sceneName);
  for (size_t at = out.find(kStagePrefix); at != std::string::npos; at = out.find(kStagePrefix))
    out.erase(at, kStagePrefix.size());
  return out;
}

std::string stageSceneName(int n) {
  return std::string(kStagePrefix) + std::to_string(n);
}

std::optional<int> stageNumberOfScene(std::string_view sceneName) {
  const std::string rest = stripStagePrefix(sceneName);
  int value = 0;
  const char* first = rest.data();
  const char* last = rest.data() + rest.size();
  if (first != last && *first == '+') ++first;  // int.Parse accepts a leading sign
  auto [ptr, ec] = std::from_chars(first, last, value);
  // The whole rest must be one number that fits an int: "A_STAGE_12" gives 12, while "A_STAGE_3B"
  // stops at the B and gives nothing.
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  return value;
}

// Score 100 with factor 1 and no edit: (100 + 10 x 0.62) x 0.45 = 47.79, doubled to 95.58; an edit
// factor of 2 makes it 191.16.
float convertCoinScore(float score, float coinFactor, bool edit, float editFactor) {
  float s = (score + score / 10.f * (coinFactor * 0.62f)) * 0.45f;
  if (edit) s *= editFactor;
  return 2.f * s;
}

RunCoins payRunCoins(sky::World& world, bool multiplyCoins, float coinFactor, float& coinBalance,
                     SavePaidCoins save) {
  DataManager* dm = DataManager::instance(world);
  StageContext* lv = StageContext::instance(world);
  if (!dm || !lv) {
    world.log("run result: no profile or stage context, coins not paid");
    return {};
  }
  PlayerData& p = dm->nowPlayer;
  const float raw = lv->coinScore;
  // NOTE: truncation toward zero, kept inside the int32 range so a corrupt score cannot wrap.
  const double total = static_cast<double>(p.totalScore) + std::trunc(static_cast<double>(raw));
  p.totalScore = static_cast<int32_t>(std::clamp(total, -2147483648.0, 2147483647.0));
  const float s = convertCoinScore(raw, lv->coinFactor, multiplyCoins, coinFactor);
  lv->coinScore = s;
  coinBalance += s;
  p.coin = coinBalance;
  if (save == SavePaidCoins::Now) dm->saveProfile();
  // What a rewarded viewing on this panel pays once more: fixed now, whatever the coin score
  // holds when the reward arrives.
  if (RunRewards* rewards = RunRewards::instance(world)) rewards->offerReward(s);
  return {raw, s};
}

float panelCoinsPaid(sky::World& world, const RunCoins& coins) {
  // Each viewing of this panel's offer pays the amount on offer and doubles it, so the offer is
  // what the panel has paid in all. Coins touched after the conversion (the stage context's coin
  // score goes on counting them) are not shown: they are not paid.
  return rewardPaid(world) ? RunRewards::instance(world)->offeredReward() : coins.paid;
}

void RunCoinLine::show(sky::World& world, const RunCoins& coins, sky::TextDisplay* collected,
                       sky::TextDisplay* paid) {
  const float p = panelCoinsPaid(world, coins);
  if (collected && coins.collected != shownCollected_) {
    collected->text = sky::formatN0(coins.collected);
    shownCollected_ = coins.collected;
  }
  if (paid && p != shownPaid_) {
    paid->text = sky::formatN0(p);
    shownPaid_ = p;
  }
}

void latchRunResult(StageClear& panel) {
  panel.world().setInstance(&panel);
}
void latchRunResult(GameOverPanel& panel) {
  panel.world().setInstance(&panel);
}

void moveOverlayOutOfSight(sky::GameObject& overlay, sky::Vec3 at) {
  constexpr float kOutOfSightX = 555.f;
  overlay.setPosition({kOutOfSightX, at.y, at.z});
  std::vector<sky::UIImage*> images;
  std::vector<sky::UIText*> texts;
  overlay.getAllInChildren(images, true);
  overlay.getAllInChildren(texts, true);
  for (sky::UIImage* i : images) i->setEnabled(false);
  for (sky::UIText* t : texts) t->setEnabled(false);
}

bool stageClearShown(sky::World& world) {
  return latched<StageClear>(world);
}
bool gameOverShown(sky::World& world) {
  return latched<GameOverPanel>(world);
}

bool rewardPaid(sky::World& world) {
  const RunRewards* rewards = RunRewards::instance(world);
  return rewards && rewards->rewardPaid();
}

std::optional<float> collectedAtResult(sky::World& world) {
  if (const StageClear* clear = world.instance<StageClear>(); clear && clear->resultShown())
    return clear->coinsOfRun().collected;
  if (const GameOverPanel* over = world.instance<GameOverPanel>(); over && over->resultShown())
    return over->coinsOfRun().collected;
  return std::nullopt;
}

bool hardMode(sky::World& world) {
  DataManager* dm = DataManager::instance(world);
  return dm && dm->nowPlayer.difficulty == 1;
}
