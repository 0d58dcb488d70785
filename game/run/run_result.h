// Shared pieces of the two stage results (clear and game over): the coin conversion, the stage
// number of a scene name, the "N0" number format and the rule that a run has one result.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace sky {
class GameObject;
class World;
class TextDisplay;
}  // namespace sky
class StageClear;
class GameOverPanel;

/// Tint of labels in hard mode.
inline constexpr sky::Color kHardModeTint{1.f, 0.25f, 0.25f, 1.f};

/// The stage number of a scene name: every "A_STAGE_" removed, the rest read as a decimal
/// integer; nothing when the rest is not a number.
std::optional<int> stageNumberOfScene(std::string_view sceneName);
/// The scene name with every "A_STAGE_" removed.
std::string stripStagePrefix(std::string_view sceneName);
/// The scene name of stage `n`: "A_STAGE_" followed by the number.
std::string stageSceneName(int n);

/// What a result panel did with the run's coin score.
struct RunCoins {
  /// The coin score the run collected (the figure the HUD showed).
  float collected = 0;
  /// The coins the panel paid for it.
  float paid = 0;
};

/// How a result panel's coin payment reaches the save file.
enum class SavePaidCoins {
  Now,            ///< the payment is saved at once (the game over panel)
  WithTheResult,  ///< the panel saves its whole result once, payment included (the stage clear)
};

/// Pays the run's coins to the profile and saves it: TOTAL_SCORE += the raw coin score,
/// then the score is converted (coin factor, edit factor, doubled), written back to the stage
/// context's COIN_SCORE and added to `COIN_TOTAL`, which becomes the profile's coins.
/// `COIN_TOTAL` is taken as the balance to add to. The rewarded advertisement is offered the
/// paid amount (a new offer, not paid yet). Missing singletons skip the step (nothing paid).
/// `save` WithTheResult leaves the save to the caller, in the same frame.
RunCoins payRunCoins(sky::World& world, bool multiplyCoins, float coinFactor, float& coinBalance,
                     SavePaidCoins save = SavePaidCoins::Now);

/// The coins a result panel has paid so far: what it paid, or after rewarded viewings of its
/// own offer the doubled amount the advertisement shows (what the panel paid in all).
float panelCoinsPaid(sky::World& world, const RunCoins& coins);

/// A result panel's coin line: the collected score on `collected` and the coins paid on
/// `paid` ("N0" each), each written again only when its figure changes.
class RunCoinLine {
 public:
  void show(sky::World& world, const RunCoins& coins, sky::TextDisplay* collected,
            sky::TextDisplay* paid);

 private:
  float shownCollected_ = std::numeric_limits<float>::quiet_NaN();
  float shownPaid_ = std::numeric_limits<float>::quiet_NaN();
};

/// The conversion alone: (s + s / 10 x (coin factor x 0.62)) x 0.45, times the edit factor when
/// set, doubled.
float convertCoinScore(float score, float coinFactor, bool edit, float editFactor);

/// Latches the run's result on the panel that shows it, when its activation runs. The latch lives
/// with the panel (the world's instance of its class), so it ends with the scene, and the checks
/// below read it at once instead of searching the scene.
void latchRunResult(StageClear& panel);
void latchRunResult(GameOverPanel& panel);

/// Puts the finger overlay "NO_TOUCH_BUTTON" out of sight for good behind a result panel: moved
/// aside to (555, y, z) of `at`, and its interface elements (drawn in screen space wherever the
/// object stands) switched off, so the steering's next lift shows nothing over the panel.
void moveOverlayOutOfSight(sky::GameObject& overlay, sky::Vec3 at);

/// True when the stage-clear panel of this scene already ran (the run was won).
bool stageClearShown(sky::World& world);
/// True when the game-over panel of this scene already ran (the run was lost).
bool gameOverShown(sky::World& world);

/// True once a rewarded viewing of the running panel's offer has paid out (see RunRewards; each
/// new offer clears it).
bool rewardPaid(sky::World& world);

/// The coin score the run collected, once a result panel of this scene paid it (the HUD keeps
/// showing it while the stage context's coin score holds the coins paid); nothing before.
std::optional<float> collectedAtResult(sky::World& world);

/// True in hard mode (the profile's Stage_difficulty is 1); false without a profile.
bool hardMode(sky::World& world);
