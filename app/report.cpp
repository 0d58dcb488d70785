/*
 * Flies stages many times in the simulator and turns the runs into a balance report as text, CSV,
 * JSON, SVG and PNG. reportCommand makes a plan from the options, and runReport turns it into run
 * specs, each with a probe that sets up the craft and returns its findings as JSON notes.
 * summarise folds the records of a stage into one row, and the writers work from those rows.
 * Records are matched to stages by position alone, so they must keep the order of the specs. With
 * levels from the economy the stages run in turn, since the coins of one row set the next level.
 */
#include "app/report.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "app/boss_coverage.h"
#include "app/setup.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"
#include "game/core/stage_context.h"
#include "game/lobby/hangar_rules.h"
#include "game/player/craft_energy.h"
#include "game/run/run_result.h"

#ifdef SKY_HAVE_FRONTEND
#include <stb/stb_image_write.h>

#include "frontend/art.h"
#endif

namespace sky::app {

namespace {

// The craft's object once the craft loader has spawned it.
constexpr const char* kCraftObject = "PLAYER_PLANE_0(Clone)";
// An enemy body this close to the craft when a hit lands is what rammed it.
constexpr float kRamReach = 2.2f;
// How often (frames) the probe looks for the escort transport.
constexpr int kEscortLook = 45;
// Stages whose clear rate is below this are flown again at higher levels to find the level
// they need; the steps and how many of them.
constexpr int kNeedStep = 3;
// A stage flown at level 4 is tried again at 7, 10, 13, 16 and 19.
constexpr int kNeedSteps = 5;
// Game seconds of a boss stage's reference run.
constexpr double kReferenceSeconds = 300;

// Sets the featured craft and its levels before the scene loads, follows the craft's energy to
// tell what hit it last, and reports the stars, the energy left and the cause of a loss.
class ReportProbe : public RunProbe {
 public:
  // A probe holds the state of one run, so it cannot be shared between runs. The BossWatch exists
  // on boss stages only; endless is passed on to it and is true for the reference run.
  ReportProbe(int stage, bool hard, int mainCraft, int wingman, int level,
              const std::string& bossClass, bool endless)
      : stage_(stage), hard_(hard), main_(mainCraft), wing_(wingman), level_(level) {
    if (!bossClass.empty()) boss_.emplace(bossClass, endless);
  }

  // What is not found is skipped: without a DataManager the profile stays as it is, and a craft
  // number without a level slot leaves that level alone.
  void beforeScene(World& w) override {
    DataManager* dm = DataManager::instance(w);
    if (!dm) return;
    PlayerData& p = dm->nowPlayer;
    p.craftNumber = main_;
    p.wingmanNumber = wing_;
    if (int32_t* lv = p.craftLevel(main_)) *lv = level_;
    if (int32_t* lv = p.miniCraftLevel(wing_)) *lv = level_;
  }

  // Finds the craft, then follows its energy, then stops for good once it is gone. The boss and
  // the escort are looked at before the early returns, so they are still followed after the
  // craft's end.
  void afterFrame(World& w) override {
    ++frame_;
    if (boss_) boss_->afterFrame(w);
    // Looks on frames 1, 46, 91 and so on until the transport has been seen once. That is
    // remembered, so that finish can tell a lost escort from a stage that had none.
    if (frame_ % kEscortLook == 1 && !escortSeen_) escortSeen_ = w.find("ESCORT") != nullptr;
    if (craftGone_) return;
    if (!craft_) {
      GameObject* c = w.find(kCraftObject);
      if (!c) return;
      craft_ = c;
    }
    GameObject* c = craft_.get();
    const CraftEnergy* e = c ? c->get<CraftEnergy>() : nullptr;
    if (!e) {
      // Stays set: a craft that appears later under the same name is not picked up, and
      // lastEnergy_ keeps the last value seen for finish.
      craftGone_ = true;
      return;
    }
    // A drop in energy is a hit. The -1 at the start means that nothing was read yet, so the first
    // reading is not taken for one. The test must come before lastEnergy_ is overwritten, and the
    // cause is judged by where the enemies are in this same frame.
    if (lastEnergy_ >= 0 && e->energy < lastEnergy_) lastHit_ = hitCause(w, c->position());
    lastEnergy_ = e->energy;
    fullEnergy_ = e->fullEnergy;
  }

  // Packs the findings into a JSON text that summarise parses again. Stars, energy and cause are
  // in every run's notes, kills needs a StageContext, and shown is there on boss stages only, so a
  // reader has to test for those two.
  std::string finish(World& w) override {
    nlohmann::json j;
    std::array<int, 4> stars{};
    // The star arrays are those of the mode flown, and a missing array leaves its star at 0.
    if (DataManager* dm = DataManager::instance(w))
      for (int k = 1; k <= 4; ++k)
        if (const std::vector<int32_t>* a = dm->nowPlayer.starArray(k, hard_))
          stars[static_cast<size_t>(k - 1)] = stageEntry(*a, stage_) ? 1 : 0;
    GameObject* c = craft_.get();
    const CraftEnergy* e = c ? c->get<CraftEnergy>() : nullptr;
    // A craft already gone (its death sequence ran) keeps the energy it was last seen with.
    const float energy = std::max(0.f, e ? e->energy : lastEnergy_);
    const float full = e ? e->fullEnergy : fullEnergy_;
    j["stars"] = stars;
    if (const StageContext* lv = StageContext::instance(w)) j["kills"] = lv->kills;
    // Stored as a share of the full energy, so 30 of 120 gives 0.25. A craft that was never seen
    // has a full energy of 0 and reports 0 instead of dividing by it.
    j["energy"] = full > 0 ? energy / full : 0.f;
    std::string cause;
    // A run that did not end in a death keeps an empty cause. With energy left, the loss is the
    // escort's if one was seen and is gone now, and otherwise the time's. With no energy left the
    // last hit decides, and a craft without a noted hit counts as shot.
    if (currentOutcome(w) == RunOutcome::Died) {
      if (energy > 0 && escortSeen_ && !w.find("ESCORT"))
        cause = "escort";
      else if (energy > 0)
        cause = "time";
      else
        cause = lastHit_.empty() ? "shot" : lastHit_;
    }
    j["cause"] = cause;
    if (boss_) j["shown"] = boss_->shown();
    return j.dump();
  }

 private:
  // Height is ignored and squares are compared, which saves the root: an enemy body 1.5 away in
  // both x and z gives 4.5, below 2.2 squared (4.84), and counts as a ram; one that is 2 and 1
  // away gives 5 and counts as a shot.
  static std::string hitCause(World& w, Vec3 at) {
    std::vector<GameObject*> bodies;
    w.findAllWithTag("ENEMY_PLANE", bodies);
    for (const GameObject* b : bodies) {
      const Vec3 d = b->position() - at;
      if (d.x * d.x + d.z * d.z < kRamReach * kRamReach) return "rammed";
    }
    return "shot";
  }

  int stage_;
  bool hard_;
  int main_, wing_, level_;
  ObjRef craft_;
  bool craftGone_ = false, escortSeen_ = false;
  float lastEnergy_ = -1, fullEnergy_ = 0;
  int64_t frame_ = 0;
  std::string lastHit_;
  std::optional<BossWatch> boss_;
};

// A stage that ends with a boss: its ending names the boss's script.
bool isBossEnding(const std::string& ending) {
  // Any text outside this list is taken for a boss. A new kind of ending without a boss has to be
  // added here, or specsFor would hand its name to BossWatch.
  return !ending.empty() && ending != "END" && ending != "KILL" && ending != "PROTECT" &&
         ending != "RESCUE";
}

// The stage table's endings and the featured craft, read from the content.
struct Campaign {
  std::vector<std::string> endings;  // index = stage
  std::vector<int> featuredMain, featuredWing;
  /// Boss stages: what the boss showed in the reference run, where it cannot fall.
  std::vector<std::vector<std::string>> bossReference;
};

// The tables start with defaults that stay in place when a source fails: a stages.json that does
// not parse leaves the endings empty, and a failed world setup leaves craft 1 with wingman 1 on
// every stage.
Campaign readCampaign(const WorldSetup& setup, const std::string& contentDir) {
  Campaign c;
  c.endings.assign(kStageTableLength, "");
  c.featuredMain.assign(kStageTableLength, 0);
  c.featuredWing.assign(kStageTableLength, 1);
  std::ifstream in(contentDir + "/scenes/stages.json");
  // The last argument turns parse exceptions off; bad text gives a discarded value, which
  // is_object then rejects.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_object() && j.contains("scenes")) {
    const nlohmann::json& s = j["scenes"];
    const auto& cols = s.value("columns", nlohmann::json::array());
    size_t endingCol = 0;
    for (size_t i = 0; i < cols.size(); ++i)
      if (cols[i] == "ending") endingCol = i;
    const int from = s.value("from", 1);
    const auto& rows = s.value("rows", nlohmann::json::array());
    for (size_t i = 0; i < rows.size(); ++i) {
      // The first row is stage from: with from at 1, row 11 is stage 12. Rows past the end of the
      // table are passed over, and so are rows that are too short or hold no text in that column.
      const int n = from + static_cast<int>(i);
      if (n < kStageTableLength && rows[i].is_array() && endingCol < rows[i].size() &&
          rows[i][endingCol].is_string())
        c.endings[static_cast<size_t>(n)] = rows[i][endingCol].get<std::string>();
    }
  }
  // A throwaway world, since the featured craft come from StageContext and not from the file read
  // above. The echo goes off before the setup, so that what the setup logs is not echoed.
  World w;
  w.platform().log().setEcho(false);
  std::string err;
  if (setup(w, err)) {
    bootPersistentObjects(w, false);
    if (const StageContext* lv = StageContext::instance(w))
      for (int n = 1; n < kStageTableLength; ++n) {
        c.featuredMain[static_cast<size_t>(n)] = lv->clearPpNumber(n);
        c.featuredWing[static_cast<size_t>(n)] = lv->miniClearPpNumber(n);
      }
  }
  return c;
}

// The craft a stage is flown with: its featured main craft with wingman 1, or craft 1 with its
// featured wingman.
void featuredCraft(const Campaign& c, int stage, int& mainCraft, int& wingman) {
  const int m = c.featuredMain[static_cast<size_t>(stage)];
  const int s = c.featuredWing[static_cast<size_t>(stage)];
  // A main craft of 0 means that none is featured. Main 5 with wingman 3 flies 5 and 1, main 0
  // with wingman 3 flies 1 and 3, and 0 with 0 flies 1 and 1.
  mainCraft = m != 0 ? m : 1;
  wingman = m != 0 || s <= 0 ? 1 : s;
}

// The specs of one stage at one level: plan.runs of them or, with runs at 0, one reference run for
// a boss stage and none for another. runReport relies on this count when it cuts the records apart
// again.
std::vector<RunSpec> specsFor(const ReportPlan& plan, const Campaign& c, int stage, int level) {
  int mainCraft = 1, wingman = 1;
  featuredCraft(c, stage, mainCraft, wingman);
  const std::string& ending = c.endings[static_cast<size_t>(stage)];
  const std::string boss = isBossEnding(ending) ? ending : std::string();
  std::vector<RunSpec> specs;
  if (plan.runs <= 0 && !boss.empty()) {
    // The reference run of a boss stage: the boss and the craft cannot fall, so that every phase
    // the boss has in store comes within the time given.
    RunSpec s;
    s.scene = stageSceneName(stage);
    s.hard = plan.hard;
    s.seed = plan.seed;
    // 300 seconds at 90 frames a second make 27000 frames.
    s.frames = static_cast<int64_t>(kReferenceSeconds * 90);
    const bool hard = plan.hard;
    // The lambda is called after this function has returned, so it copies what it needs. hard is a
    // local of its own so that the copy does not take in the whole plan.
    s.probe = [=] {
      return std::make_unique<ReportProbe>(stage, hard, mainCraft, wingman, level, boss, true);
    };
    specs.push_back(std::move(s));
  }
  for (int i = 0; i < plan.runs; ++i) {
    RunSpec s;
    s.scene = stageSceneName(stage);
    s.hard = plan.hard;
    // Seed 1 with 20 runs gives seeds 1 to 20, the same for each stage and level, so two rows do
    // not differ by their seeds.
    s.seed = plan.seed + static_cast<uint64_t>(i);
    s.autoplay = !plan.noInput;
    s.pilot = plan.pilot;
    const bool hard = plan.hard;
    s.probe = [=] {
      return std::make_unique<ReportProbe>(stage, hard, mainCraft, wingman, level, boss, false);
    };
    specs.push_back(std::move(s));
  }
  return specs;
}

// Folds the records of one stage at one level into its row. A failed run counts in runs and failed
// and adds nothing to the sums. Each other run lands in exactly one of cleared, stalled or the
// four causes of a loss.
StageRow summarise(int stage, const Campaign& c, int level, const std::vector<RunRecord>& recs) {
  StageRow row;
  row.stage = stage;
  row.ending = c.endings[static_cast<size_t>(stage)];
  row.level = level;
  featuredCraft(c, stage, row.mainCraft, row.wingman);
  double timeAll = 0, coinsAll = 0, timeWon = 0, coinsWon = 0, energyWon = 0;
  double framesFlown = 0, wallFlown = 0;
  for (const RunRecord& r : recs) {
    ++row.runs;
    if (r.failed) {
      ++row.failed;
      continue;
    }
    framesFlown += double(r.frames);
    wallFlown += r.wallSeconds;
    // Notes that do not parse give a value that is no object. The reads below test for that, so
    // such a run still counts with its time, coins and outcome.
    const nlohmann::json n = nlohmann::json::parse(r.notes, nullptr, false);
    const double coins = r.after.coins - r.before.coins;
    timeAll += r.gameTime;
    coinsAll += coins;
    if (n.is_object()) row.kills += n.value("kills", 0.0);
    if (n.is_object() && n.contains("stars"))
      for (size_t k = 0; k < 4; ++k) row.starRate[k] += n["stars"][k].get<int>();
    // Asked before the outcome, so a run marked timedOut counts as stalled whatever its outcome
    // says.
    if (r.timedOut) {
      ++row.stalled;
    } else if (r.outcome == RunOutcome::Cleared) {
      ++row.cleared;
      timeWon += r.gameTime;
      coinsWon += coins;
      energyWon += n.is_object() ? n.value("energy", 0.0) : 0.0;
    } else {
      // A cause other than the three named below, an empty one included, counts as shot.
      const std::string cause = n.is_object() ? n.value("cause", std::string()) : "";
      if (cause == "rammed")
        ++row.rammed;
      else if (cause == "time")
        ++row.timeOver;
      else if (cause == "escort")
        ++row.escortLost;
      else
        ++row.shot;
    }
  }
  const int done = row.runs - row.failed;
  // Time, coins and energy are means over the cleared runs, so the economy counts what a clear
  // pays: 3 clears that paid 900 coins together give 300, whatever 17 lost runs paid. Without a
  // clear, time and coins fall back to the mean of the runs that could be made.
  if (row.cleared > 0) {
    row.meanTime = timeWon / row.cleared;
    row.coinsPaid = coinsWon / row.cleared;
    row.energyLeft = energyWon / row.cleared;
  } else if (done > 0) {
    row.meanTime = timeAll / done;
    row.coinsPaid = coinsAll / done;
  }
  for (double& s : row.starRate) s = row.runs ? s / row.runs : 0;
  // Total game time over total wall time, so long runs weigh more than short ones: 600 game
  // seconds flown in 2 seconds give 300.
  if (wallFlown > 0) row.speed = framesFlown * double(kFrameTick) / wallFlown;
  if (isBossEnding(row.ending)) {
    // What the boss can show: the reference run's and any run's; what it fell before showing:
    // what fewer than half of the cleared runs saw.
    std::set<std::string> all;
    if (static_cast<size_t>(stage) < c.bossReference.size())
      all.insert(c.bossReference[static_cast<size_t>(stage)].begin(),
                 c.bossReference[static_cast<size_t>(stage)].end());
    std::vector<std::vector<std::string>> cleared;
    for (const RunRecord& r : recs) {
      const nlohmann::json n = nlohmann::json::parse(r.notes, nullptr, false);
      if (!n.is_object() || !n.contains("shown")) continue;
      const auto shown = n["shown"].get<std::vector<std::string>>();
      all.insert(shown.begin(), shown.end());
      if (r.outcome == RunOutcome::Cleared && !r.timedOut) cleared.push_back(shown);
    }
    // The set has dropped repeats and sorted the names, so the list does not depend on which run
    // showed an item first.
    row.bossItems.assign(all.begin(), all.end());
    if (!cleared.empty()) row.bossMissed = missedItems(row.bossItems, cleared);
  }
  row.kills = done > 0 ? row.kills / done : 0;
  return row;
}

// The start of a fresh profile.
double freshCoins() {
  return defaultPlayerData().coin;
}

// The craft level whose growth (an 11.5th per level) matches the enemies' energy and damage at
// stage level `stageLevel` (a ninth and a tenth of the base per level): 1.087^L = 1 + level / 9.
double parityLevel(double stageLevel) {
  // Solves that equation for L. Stage level 9 doubles the base, and ln 2 / ln 1.087 gives craft
  // level 8.3; stage level 119 gives 31.8.
  return std::log(1 + stageLevel / 9.0) / std::log(1 + 1 / 11.5);
}

bool lowClear(const ReportPlan& plan, const StageRow& row) {
  // Normal mode asks for half of the runs, and exactly half is enough; in hard mode a single clear
  // will do.
  return plan.hard ? row.cleared == 0 : row.clearRate() < 0.5;
}

}  // namespace

// Price of raising main craft and wingman together from 0. The step from l to l + 1 costs what the
// price functions give at l, so the sum stops below level, and level 0 costs nothing.
double coinsForLevel(int level) {
  double total = 0;
  for (int l = 0; l < level; ++l) total += mainPriceAt(l) + wingmanPriceAt(l);
  return total;
}

// Highest level that coins pay for, counted from level 0. If the first two steps cost 100 and 150,
// 249 coins give level 1 and 250 give level 2. coins must be all that was earned and not what is
// left after buying, since the earlier steps are paid again here.
int levelForCoins(double coins) {
  int level = 0;
  double spent = 0;
  // However many coins there are, the level ends at kMaxCraftLevel.
  while (level < kMaxCraftLevel) {
    const double next = mainPriceAt(level) + wingmanPriceAt(level);
    if (spent + next > coins) break;
    spent += next;
    ++level;
  }
  return level;
}

// Goes from the campaign data to the boss reference runs, the starting coins, the runs of each
// stage and the search for needed levels. The reference runs have to be in c before the first
// summarise, which reads them for boss stages. progress may be null.
ReportResult runReport(const ReportPlan& plan, const WorldSetup& setup,
                       const std::string& contentDir, std::ostream* progress) {
  const auto start = std::chrono::steady_clock::now();
  ReportResult res;
  res.plan = plan;
  Campaign c = readCampaign(setup, contentDir);
  {
    // The reference runs of the boss stages, all at once.
    ReportPlan once = plan;
    // With 0 runs specsFor returns reference runs alone. A stage without a boss adds no spec, so
    // stages notes for each spec which stage it belongs to.
    once.runs = 0;
    once.pilot = PilotKind::Perfect;
    std::vector<RunSpec> specs;
    std::vector<int> stages;
    if (!plan.noInput)
      for (int n = plan.firstStage; n <= plan.lastStage; ++n)
        for (RunSpec& s : specsFor(once, c, n, 1)) {
          specs.push_back(std::move(s));
          stages.push_back(n);
        }
    const std::vector<RunRecord> recs = runStages(specs, setup, plan.jobs);
    c.bossReference.assign(kStageTableLength, {});
    for (size_t i = 0; i < recs.size(); ++i) {
      const nlohmann::json n = nlohmann::json::parse(recs[i].notes, nullptr, false);
      // A run without usable notes leaves its stage's list empty; the row then lists what the
      // stage's own runs showed.
      if (n.is_object() && n.contains("shown"))
        c.bossReference[static_cast<size_t>(stages[i])] =
            n["shown"].get<std::vector<std::string>>();
    }
  }
  double coins = freshCoins();
  if (plan.fromEconomy && plan.hard) {
    // The hard campaign follows the normal one: its coins are what normal mode paid.
    ReportPlan normal = plan;
    // Turning hard off also ends the recursion, as the inner call does not enter this block. It
    // flies the normal campaign from stage 1 to its end, whatever range the hard report covers.
    normal.hard = false;
    normal.firstStage = 1;
    normal.lastStage = kStageCount;
    const ReportResult n = runReport(normal, setup, contentDir, nullptr);
    coins = n.startCoins;
    for (const StageRow& row : n.rows) coins += row.coinsPaid;
  }
  res.startCoins = coins;
  res.startLevel = plan.fromEconomy ? levelForCoins(coins) : plan.level;
  res.jobs = plan.jobs > 0 ? plan.jobs : static_cast<int>(std::thread::hardware_concurrency());

  auto tell = [&](const StageRow& row) {
    if (!progress) return;
    char buf[160];
    std::snprintf(buf, sizeof buf, "stage %3d level %3d: %2d of %2d cleared, %.0f coins\n",
                  row.stage, row.level, row.cleared, row.runs, row.coinsPaid);
    *progress << buf << std::flush;
  };

  if (plan.fromEconomy) {
    // Each stage waits for the coins of the ones before it.
    for (int n = plan.firstStage; n <= plan.lastStage; ++n) {
      // coins is the running sum of what was earned, and the level is worked out afresh from it,
      // so nothing is taken off for levels bought. A stage that pays 300 lifts the sum from 1000
      // to 1300 before the next level is read. Only runs of the same stage can share the cores
      // here.
      const int level = levelForCoins(coins);
      const std::vector<RunRecord> recs = runStages(specsFor(plan, c, n, level), setup, plan.jobs);
      res.rows.push_back(summarise(n, c, level, recs));
      coins += res.rows.back().coinsPaid;
      tell(res.rows.back());
    }
  } else {
    // At a fixed level no stage waits for another, so the specs of the whole range go out as one
    // batch.
    std::vector<RunSpec> specs;
    for (int n = plan.firstStage; n <= plan.lastStage; ++n) {
      std::vector<RunSpec> s = specsFor(plan, c, n, plan.level);
      specs.insert(specs.end(), s.begin(), s.end());
    }
    const std::vector<RunRecord> recs = runStages(specs, setup, plan.jobs);
    for (int n = plan.firstStage; n <= plan.lastStage; ++n) {
      // Where the stage's records start in the batch: from first stage 10 with 20 runs each, stage
      // 12 has records 40 to 59.
      const size_t at = static_cast<size_t>(n - plan.firstStage) * static_cast<size_t>(plan.runs);
      res.rows.push_back(
          summarise(n, c, plan.level,
                    std::vector<RunRecord>(recs.begin() + static_cast<ptrdiff_t>(at),
                                           recs.begin() + static_cast<ptrdiff_t>(at + plan.runs))));
      tell(res.rows.back());
    }
  }

  // The level a stage that the pilot rarely clears would need: flown again a few levels higher
  // at a time, all such stages at once.
  if (!plan.noInput) {
    // Holds positions in res.rows. Each round flies the stages still open at the next higher level
    // and keeps those that stay low, so the loop ends early when none is left.
    std::vector<size_t> open;
    for (size_t i = 0; i < res.rows.size(); ++i)
      if (lowClear(plan, res.rows[i])) open.push_back(i);
    for (int step = 1; step <= kNeedSteps && !open.empty(); ++step) {
      std::vector<RunSpec> specs;
      for (size_t i : open) {
        std::vector<RunSpec> s =
            specsFor(plan, c, res.rows[i].stage, res.rows[i].level + step * kNeedStep);
        specs.insert(specs.end(), s.begin(), s.end());
      }
      const std::vector<RunRecord> recs = runStages(specs, setup, plan.jobs);
      std::vector<size_t> still;
      for (size_t k = 0; k < open.size(); ++k) {
        StageRow& row = res.rows[open[k]];
        // Counted by the place in open and not by the stage, since only the open stages were flown
        // in this batch.
        const size_t at = k * static_cast<size_t>(plan.runs);
        // Used for its verdict and its level alone. The row keeps the figures of the level it was
        // first flown at, which is also the level each step is counted from.
        const StageRow higher = summarise(
            row.stage, c, row.level + step * kNeedStep,
            std::vector<RunRecord>(recs.begin() + static_cast<ptrdiff_t>(at),
                                   recs.begin() + static_cast<ptrdiff_t>(at + plan.runs)));
        if (lowClear(plan, higher))
          still.push_back(open[k]);
        else
          row.neededLevel = higher.level;
      }
      open.swap(still);
    }
  }
  res.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return res;
}

// Prints a table with one line per row and then the summary. The rows must be in rising stage
// order, as runReport makes them, because the page lines take the first and last row of a page as
// its ends.
void printReport(const ReportResult& r, std::ostream& out) {
  const ReportPlan& p = r.plan;
  char buf[320];
  // The text from std::to_string is a temporary that lives until the end of this statement, so its
  // c_str() is still valid while snprintf reads it.
  std::snprintf(buf, sizeof buf,
                "balance report: stages %d-%d, %s mode, %s, %d runs each, seeds %llu-%llu, %s\n",
                p.firstStage, p.lastStage, p.hard ? "hard" : "normal",
                p.pilot == PilotKind::Person ? "human-like pilot" : "autopilot", p.runs,
                static_cast<unsigned long long>(p.seed),
                static_cast<unsigned long long>(p.seed + static_cast<uint64_t>(p.runs) - 1),
                p.noInput       ? "no input"
                : p.fromEconomy ? "craft levels bought with the coins of the earlier stages"
                                : ("craft level " + std::to_string(p.level)).c_str());
  out << buf;
  if (p.fromEconomy) {
    std::snprintf(buf, sizeof buf, "start: %.0f coins, level %d\n", r.startCoins, r.startLevel);
    out << buf;
  }
  out << "stage ending        craft lvl  clear  time   coins  star1 star2 star3 star4 energy"
         "  shot ram time escort stall kills  need\n";
  for (const StageRow& row : r.rows) {
    char craft[16];
    std::snprintf(craft, sizeof craft, "M%d+S%d", row.mainCraft, row.wingman);
    // Shows the level the search found or, when none of its levels was enough, the highest one
    // tried, so a row at level 4 prints >19. It stays blank for a row that was not low and in a
    // report without input.
    char need[16] = "";
    if (row.neededLevel >= 0)
      std::snprintf(need, sizeof need, "%d", row.neededLevel);
    else if (lowClear(p, row) && !p.noInput)
      std::snprintf(need, sizeof need, ">%d", row.level + kNeedStep * kNeedSteps);
    std::snprintf(buf, sizeof buf,
                  "%5d %-13s %-7s %3d %5.0f%% %5.1f %7.0f %5.0f%% %4.0f%% %4.0f%% %4.0f%% %5.0f%%"
                  " %5d %3d %4d %6d %5d %5.1f %5s\n",
                  row.stage, row.ending.c_str(), craft, row.level, 100 * row.clearRate(),
                  row.meanTime, row.coinsPaid, 100 * row.starRate[0], 100 * row.starRate[1],
                  100 * row.starRate[2], 100 * row.starRate[3], 100 * row.energyLeft, row.shot,
                  row.rammed, row.timeOver, row.escortLost, row.stalled, row.kills, need);
    out << buf;
  }

  // The curve.
  out << "\nsummary\n";
  int runs = 0, cleared = 0;
  double coins = 0;
  for (const StageRow& row : r.rows) {
    runs += row.runs;
    cleared += row.cleared;
    coins += row.coinsPaid;
  }
  std::snprintf(buf, sizeof buf, "  %d runs, %d cleared (%.0f%%), %.0f coins paid in all\n", runs,
                cleared, runs ? 100.0 * cleared / runs : 0.0, coins);
  out << buf;
  out << "  pages (clear rate: mean, trend across the page per stage):\n";
  // A page holds seven stages and is counted from 0 here: stage 7 is on page 0 and stage 8 on page
  // 1. The printed number is one higher.
  for (int page = (p.firstStage - 1) / 7; page <= (p.lastStage - 1) / 7; ++page) {
    std::vector<const StageRow*> in;
    for (const StageRow& row : r.rows)
      if ((row.stage - 1) / 7 == page) in.push_back(&row);
    if (in.empty()) continue;
    double mx = 0, my = 0;
    for (const StageRow* row : in) {
      mx += row->stage;
      my += row->clearRate();
    }
    mx /= static_cast<double>(in.size());
    my /= static_cast<double>(in.size());
    double sxy = 0, sxx = 0;
    for (const StageRow* row : in) {
      sxy += (row->stage - mx) * (row->clearRate() - my);
      sxx += (row->stage - mx) * (row->stage - mx);
    }
    // Least-squares slope, the change of the clear rate per stage. A page with a single stage has
    // no spread, so sxx is 0 and the slope is set to 0.
    const double slope = sxx > 0 ? sxy / sxx : 0;
    // A rise across the page smaller than one run of a stage is not measurable.
    const double measurable = p.runs > 0 ? 1.0 / p.runs : 1.0;
    // With 20 runs, one run is 0.05 of the rate. A slope of 0.01 over stages 1 to 7 rises by 0.06
    // and is marked; 0.008 rises by 0.048 and is not.
    const double span = in.back()->stage - in.front()->stage;
    std::snprintf(buf, sizeof buf, "    page %2d (stages %3d-%3d): %4.0f%%, %+5.1f%% per stage%s\n",
                  page + 1, page * 7 + 1, page * 7 + 7, 100 * my, 100 * slope,
                  slope * span > measurable ? "  RISING" : "");
    out << buf;
  }
  std::string low, need;
  for (const StageRow& row : r.rows)
    if (lowClear(p, row)) {
      low += " " + std::to_string(row.stage);
      if (row.neededLevel >= 0)
        need += " " + std::to_string(row.stage) + " (level " + std::to_string(row.level) +
                " bought, " + std::to_string(row.neededLevel) + " needed)";
      else if (!p.noInput)
        need += " " + std::to_string(row.stage) + " (not at level " +
                std::to_string(row.level + kNeedStep * kNeedSteps) + ")";
    }
  out << "  clear rate " << (p.hard ? "0%" : "below 50%") << ":" << (low.empty() ? " none" : low)
      << "\n";
  // need is filled for any report with input, but its text speaks of levels bought, so it is
  // printed for the economy only.
  if (!p.noInput && p.fromEconomy)
    out << "  coins cannot buy the level needed:" << (need.empty() ? " none" : need) << "\n";
  // Each boss stage: how much of what the boss can show the cleared runs saw.
  std::string shown, fell;
  for (const StageRow& row : r.rows) {
    if (row.bossItems.empty()) continue;
    shown += " " + std::to_string(row.stage) + " (" +
             std::to_string(row.bossItems.size() - row.bossMissed.size()) + "/" +
             std::to_string(row.bossItems.size()) + ")";
    if (row.bossMissed.empty()) continue;
    fell += "\n    stage " + std::to_string(row.stage) + " " + row.ending + ":";
    for (const std::string& m : row.bossMissed) fell += " " + m + ";";
    // Takes off the semicolon after the last item; the list is not empty here, so there is one.
    fell.pop_back();
  }
  if (!shown.empty()) {
    out << "  boss phases and guns shown in the cleared runs:" << shown << "\n";
    out << "  bosses that fall before showing:" << (fell.empty() ? " none" : fell) << "\n";
  }
  std::snprintf(buf, sizeof buf, "  %.1f s on %d worker processes\n", r.seconds, r.jobs);
  out << buf;
  // Simulator speed per stage (each run on one core; meaningful when the cores are not shared).
  std::vector<const StageRow*> bySpeed;
  for (const StageRow& row : r.rows)
    if (row.speed > 0) bySpeed.push_back(&row);
  if (!bySpeed.empty()) {
    // Slowest first, so one order serves both the median and the list of the five slowest. With an
    // even count the median is the upper of the two middle ones: of 4 stages, the third.
    std::sort(bySpeed.begin(), bySpeed.end(),
              [](const StageRow* a, const StageRow* b) { return a->speed < b->speed; });
    std::snprintf(buf, sizeof buf, "  simulator: median %.0fx real time; slowest:",
                  bySpeed[bySpeed.size() / 2]->speed);
    out << buf;
    for (size_t i = 0; i < bySpeed.size() && i < 5; ++i) {
      std::snprintf(buf, sizeof buf, " %d (%.0fx)", bySpeed[i]->stage, bySpeed[i]->speed);
      out << buf;
    }
    out << "\n";
  }
}

// The values follow the order of the heading, so a new column has to go into both at the same
// place. A negative needed_level means that the row has none.
std::string reportCsv(const ReportResult& r) {
  std::ostringstream o;
  o << "stage,mode,ending,main_craft,wingman,level,runs,cleared,clear_rate,mean_time,coins_paid,"
       "star1,star2,star3,star4,energy_left,shot,rammed,time_over,escort_lost,stalled,failed,"
       "needed_level,kills,boss_shown,boss_missed\n";
  for (const StageRow& row : r.rows) {
    char buf[400];
    std::snprintf(buf, sizeof buf,
                  "%d,%s,%s,%d,%d,%d,%d,%d,%.3f,%.2f,%.1f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%d,%d,"
                  "%d,%d,%.1f,",
                  row.stage, r.plan.hard ? "hard" : "normal", row.ending.c_str(), row.mainCraft,
                  row.wingman, row.level, row.runs, row.cleared, row.clearRate(), row.meanTime,
                  row.coinsPaid, row.starRate[0], row.starRate[1], row.starRate[2], row.starRate[3],
                  row.energyLeft, row.shot, row.rammed, row.timeOver, row.escortLost, row.stalled,
                  row.failed, row.neededLevel, row.kills);
    o << buf << (row.bossItems.size() - row.bossMissed.size()) << ",";
    // Joined with semicolons, because a comma would start a new column.
    for (size_t i = 0; i < row.bossMissed.size(); ++i) o << (i ? "; " : "") << row.bossMissed[i];
    o << "\n";
  }
  return o.str();
}

// Holds the plan, the start values and the rows; speed is in here but not in the CSV. The JSON
// library makes an object of a braced list whose elements are all pairs that begin with a string,
// so stars, a list of plain numbers, becomes an array.
std::string reportJson(const ReportResult& r) {
  nlohmann::json j;
  j["mode"] = r.plan.hard ? "hard" : "normal";
  j["runs"] = r.plan.runs;
  j["seed"] = r.plan.seed;
  j["levels"] = r.plan.fromEconomy ? "economy" : "fixed";
  j["startCoins"] = r.startCoins;
  j["startLevel"] = r.startLevel;
  j["seconds"] = r.seconds;
  nlohmann::json rows = nlohmann::json::array();
  for (const StageRow& row : r.rows)
    rows.push_back({{"stage", row.stage},
                    {"ending", row.ending},
                    {"mainCraft", row.mainCraft},
                    {"wingman", row.wingman},
                    {"level", row.level},
                    {"runs", row.runs},
                    {"cleared", row.cleared},
                    {"clearRate", row.clearRate()},
                    {"meanTime", row.meanTime},
                    {"coinsPaid", row.coinsPaid},
                    {"stars", {row.starRate[0], row.starRate[1], row.starRate[2], row.starRate[3]}},
                    {"energyLeft", row.energyLeft},
                    {"boss", {{"items", row.bossItems}, {"missed", row.bossMissed}}},
                    {"losses",
                     {{"shot", row.shot},
                      {"rammed", row.rammed},
                      {"timeOver", row.timeOver},
                      {"escortLost", row.escortLost},
                      {"stalled", row.stalled}}},
                    {"failed", row.failed},
                    {"neededLevel", row.neededLevel},
                    {"kills", row.kills},
                    {"speed", row.speed}});
  j["stages"] = rows;
  return j.dump(1);
}

std::string reportSvg(const ReportResult& r) {
  // Two panels over the stages: clear rate with stars 3 and 4 (top), craft level bought and
  // needed (bottom). Pages are shaded in turn; boss stages are marked under the top panel.
  const int w = 1400, h = 770, left = 70, right = 70, top = 50;
  const int panelH = 280, gap = 70;
  const int first = r.plan.firstStage, last = r.plan.lastStage;
  const double span = std::max(1, last - first + 1);
  // Centre of a stage's slot. For stages 1 to 119 the 1260 units between the margins give slots of
  // about 10.6, and stage 1 sits at 75.3. Half stages fall on the edges of slots, which the page
  // shading uses.
  auto x = [&](double stage) { return left + (stage - first + 0.5) / span * (w - left - right); };
  const double slot = (w - left - right) / span;
  int maxLevel = 1;
  for (const StageRow& row : r.rows)
    maxLevel = std::max({maxLevel, row.level, row.neededLevel,
                         static_cast<int>(parityLevel(row.stage + (r.plan.hard ? 40 : 0)))});
  // Goes to the next ten even from a full ten, 31 to 40 and 40 to 50, so no level touches the
  // upper edge and the fraction that the cast cut off parityLevel still fits.
  maxLevel = (maxLevel / 10 + 1) * 10;
  std::ostringstream o;
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' "
                "font-family='sans-serif' font-size='13'>\n<rect width='%d' height='%d' "
                "fill='#ffffff'/>\n",
                w, h, w, h);
  o << buf;
  std::snprintf(buf, sizeof buf,
                "<text x='%d' y='28' font-size='18' font-weight='bold'>Skyfold balance: %s mode, "
                "%d runs per stage, %s</text>\n",
                left, r.plan.hard ? "hard" : "normal", r.plan.runs,
                r.plan.fromEconomy ? "levels bought with the coins paid"
                                   : ("craft level " + std::to_string(r.plan.level)).c_str());
  o << buf;
  const int top2 = top + panelH + gap;
  // SVG paints in document order, so the shading comes first and the bars and lines lie on top of
  // it.
  for (int panelTop : {top, top2}) {
    for (int page = (first - 1) / 7; page <= (last - 1) / 7; ++page) {
      // A page that the range cuts is shaded over its flown part only: for stages 10 to 12 the
      // page of 8 to 14 goes from 9.5 to 12.5, the full width of the panel.
      const double a = std::max(first, page * 7 + 1) - 0.5, b = std::min(last, page * 7 + 7) + 0.5;
      std::snprintf(buf, sizeof buf, "<rect x='%.1f' y='%d' width='%.1f' height='%d' fill='%s'/>\n",
                    x(a), panelTop, x(b) - x(a), panelH, page % 2 ? "#f0f0f4" : "#fafafc");
      o << buf;
      // The lower panel alone carries labels, each the first stage of its page.
      if (panelTop == top2) {
        std::snprintf(buf, sizeof buf,
                      "<text x='%.1f' y='%d' text-anchor='middle' fill='#555'>%d</text>\n",
                      (x(a) + x(b)) / 2, panelTop + panelH + 18, page * 7 + 1);
        o << buf;
      }
    }
    std::snprintf(buf, sizeof buf,
                  "<rect x='%d' y='%d' width='%d' height='%d' fill='none' stroke='#888'/>\n", left,
                  panelTop, w - left - right, panelH);
    o << buf;
  }
  // Top: clear rate bars, star lines, the 50 % line.
  for (int pct = 0; pct <= 100; pct += 25) {
    const double y = top + panelH * (1 - pct / 100.0);
    std::snprintf(buf, sizeof buf,
                  "<line x1='%d' y1='%.1f' x2='%d' y2='%.1f' stroke='%s'/><text x='%d' y='%.1f' "
                  "text-anchor='end'>%d%%</text>\n",
                  left, y, w - right, y, pct == 50 ? "#c66" : "#ddd", left - 6, y + 4, pct);
    o << buf;
  }
  for (const StageRow& row : r.rows) {
    // y grows downwards in SVG, so a bar begins at the lower edge of the panel less its height.
    const double bh = panelH * row.clearRate();
    const bool boss = row.ending != "END" && row.ending != "KILL" && row.ending != "PROTECT";
    const char* fill = row.ending == "KILL" ? "#e0a040" : boss ? "#c04848" : "#4a78c0";
    std::snprintf(buf, sizeof buf,
                  "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='%s'/>\n",
                  x(row.stage) - slot * 0.4, top + panelH - bh, slot * 0.8, bh, fill);
    o << buf;
  }
  // Draws one value of each row as a line; scale is the value at the panel's upper edge. A value
  // below 0 is left out, and the line then joins its neighbours directly. At scale 1 a rate of 0.5
  // in the top panel lands at y = 190.
  auto polyline = [&](auto value, double scale, int panelTop, const char* colour, double width,
                      const char* dash) {
    o << "<polyline fill='none' stroke='" << colour << "' stroke-width='" << width << "'"
      << (dash ? std::string(" stroke-dasharray='") + dash + "'" : "") << " points='";
    for (const StageRow& row : r.rows) {
      const double v = value(row);
      if (v < 0) continue;
      std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x(row.stage),
                    panelTop + panelH * (1 - v / scale));
      o << buf;
    }
    o << "'/>\n";
  };
  polyline([](const StageRow& s) { return s.starRate[2]; }, 1.0, top, "#2a9a4a", 2, nullptr);
  polyline([](const StageRow& s) { return s.starRate[3]; }, 1.0, top, "#8a4ac0", 2, "5,3");
  // Bottom: level bought, level needed where the clear rate was low, energy left.
  for (int l = 0; l <= maxLevel; l += 10) {
    const double y = top2 + panelH * (1 - double(l) / maxLevel);
    std::snprintf(buf, sizeof buf,
                  "<line x1='%d' y1='%.1f' x2='%d' y2='%.1f' stroke='#ddd'/><text x='%d' y='%.1f' "
                  "text-anchor='end'>%d</text>\n",
                  left, y, w - right, y, left - 6, y + 4, l);
    o << buf;
  }
  polyline([](const StageRow& s) { return double(s.level); }, maxLevel, top2, "#204080", 2.5,
           nullptr);
  // The same shift of 40 went into maxLevel above. The two must change together, or the curve
  // could leave the panel.
  const double offset = r.plan.hard ? 40 : 0;
  polyline([&](const StageRow& s) { return parityLevel(s.stage + offset); }, maxLevel, top2,
           "#999999", 1.5, "6,4");
  // Energy is a share from 0 to 1 and is drawn with a scale of its own over the level panel, so
  // its ends are marked on the right, while the left side counts levels.
  std::snprintf(buf, sizeof buf,
                "<text x='%d' y='%d' fill='#2a9a4a'>100%%</text><text x='%d' y='%d' "
                "fill='#2a9a4a'>0%%</text>\n",
                w - right + 6, top2 + 4, w - right + 6, top2 + panelH + 4);
  o << buf;
  for (const StageRow& row : r.rows)
    if (row.neededLevel >= 0) {
      std::snprintf(buf, sizeof buf, "<circle cx='%.1f' cy='%.1f' r='4' fill='#c04848'/>\n",
                    x(row.stage), top2 + panelH * (1 - double(row.neededLevel) / maxLevel));
      o << buf;
    }
  polyline([](const StageRow& s) { return s.energyLeft; }, 1.0, top2, "#2a9a4a", 1.5, "4,3");
  // Legends.
  auto legend = [&](int lx, int ly, const char* colour, const char* text, bool bar) {
    if (bar)
      std::snprintf(buf, sizeof buf,
                    "<rect x='%d' y='%d' width='14' height='10' fill='%s'/><text x='%d' y='%d'>%s"
                    "</text>\n",
                    lx, ly - 9, colour, lx + 19, ly, text);
    else
      std::snprintf(buf, sizeof buf,
                    "<line x1='%d' y1='%d' x2='%d' y2='%d' stroke='%s' stroke-width='3'/><text "
                    "x='%d' y='%d'>%s</text>\n",
                    lx, ly - 4, lx + 14, ly - 4, colour, lx + 19, ly, text);
    o << buf;
  };
  const int ly = top + panelH + 22;
  legend(left, ly, "#4a78c0", "clear rate: course", true);
  legend(left + 170, ly, "#c04848", "boss", true);
  legend(left + 240, ly, "#e0a040", "kill count", true);
  legend(left + 350, ly, "#2a9a4a", "star 3 (no damage)", false);
  legend(left + 520, ly, "#8a4ac0", "star 4 (featured craft)", false);
  const int ly2 = top2 + panelH + 40;
  legend(left, ly2, "#204080", "craft level flown", false);
  legend(left + 170, ly2, "#c04848", "level needed (low clear rate)", false);
  legend(left + 410, ly2, "#2a9a4a", "energy left when cleared (right scale)", false);
  legend(left + 690, ly2, "#999999", "level that grows as fast as the enemies", false);
  std::snprintf(buf, sizeof buf, "<text x='%d' y='%d' fill='#555'>stage (pages of seven)</text>\n",
                w - right - 150, ly2);
  o << buf;
  o << "</svg>\n";
  return o.str();
}

namespace {

bool writeText(const std::string& path, const std::string& text, std::ostream& out) {
  std::ofstream f(path);
  f << text;
  if (!f) {
    out << "skyfold: cannot write " << path << "\n";
    return false;
  }
  return true;
}

// Draws the picture from the same SVG text that the .svg file holds. In a build without the front
// end it prints a notice, writes no file and still returns true, so the report can end with
// success there.
bool writePng(const std::string& path, const std::string& svg, std::ostream& out) {
#ifdef SKY_HAVE_FRONTEND
  gfx::Image img;
  std::string err;
  if (!gfx::rasteriseSvg(svg, 1.f, img, err)) {
    out << "skyfold: cannot draw the plot: " << err << "\n";
    return false;
  }
  // Rows from the top in the file.
  const size_t stride = static_cast<size_t>(img.w) * 4;
  std::vector<uint8_t> rows(img.rgba.size());
  // The image has its lowest row first and the PNG writer takes the top row first, so row 0 of the
  // file comes from row h - 1.
  for (int y = 0; y < img.h; ++y)
    std::copy_n(&img.rgba[static_cast<size_t>(img.h - 1 - y) * stride], stride,
                &rows[static_cast<size_t>(y) * stride]);
  if (!stbi_write_png(path.c_str(), img.w, img.h, 4, rows.data(), static_cast<int>(stride))) {
    out << "skyfold: cannot write " << path << "\n";
    return false;
  }
  return true;
#else
  (void)path;
  (void)svg;
  out << "skyfold: built without the front end; the plot is written as SVG only\n";
  return true;
#endif
}

}  // namespace

bool writeReportPicture(const std::string& stem, const std::string& svg, std::ostream& out) {
  const bool ok = writeText(stem + ".svg", svg, out);
  // The PNG is tried even if the SVG could not be written: with ok first, && would skip the call.
  return writePng(stem + ".png", svg, out) && ok;
}

// Pilot and mode are part of the name, so a hard report with the person pilot, which ends in
// -person-hard, does not replace a normal one. A second report of the same kind in the same folder
// does replace the first.
std::string reportFileStem(const Options& opt) {
  const std::filesystem::path folder = opt.reportOut.empty() ? kDefaultReportFolder : opt.reportOut;
  std::string name = "skyfold-report";
  if (opt.personPilot) name += "-person";
  if (opt.hard) name += "-hard";
  return (folder / name).string();
}

int reportCommand(const Options& opt, const WorldSetup& setup, std::ostream& out) {
  const std::string stem = reportFileStem(opt);
  const std::filesystem::path folder = std::filesystem::path(stem).parent_path();
  std::error_code ec;
  // A folder that is there already is no error. The error code turns a failure into the message
  // below instead of an exception, and as this comes before the runs, a bad folder ends the
  // command at once.
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    out << "skyfold: cannot make the report folder " << folder.string()
        << (ec ? ": " + ec.message() : std::string()) << "\n";
    return 1;
  }
  ReportPlan plan;
  plan.firstStage = opt.reportFirst;
  plan.lastStage = opt.reportLast;
  plan.runs = opt.runs;
  plan.hard = opt.hard;
  // The -1 for no level given becomes level 0.
  plan.level = std::max(0, opt.level);
  plan.fromEconomy = opt.levelFromEconomy;
  plan.seed = opt.seed;
  plan.jobs = opt.jobs;
  plan.noInput = opt.noInput;
  plan.pilot = opt.personPilot ? PilotKind::Person : PilotKind::Perfect;
  // Progress goes to standard error and so stays apart from the report in out.
  const ReportResult r = runReport(plan, setup, contentFolder(opt), &std::cerr);
  printReport(r, out);
  const std::string svg = reportSvg(r);
  bool ok = writeText(stem + ".csv", reportCsv(r), out);
  // Each write stands before && ok, so one file that fails does not keep the later ones from being
  // tried.
  ok = writeText(stem + ".json", reportJson(r), out) && ok;
  ok = writeReportPicture(stem, svg, out) && ok;
  out << "written: " << stem << ".csv, .json, .svg, .png\n";
  int failed = 0;
  for (const StageRow& row : r.rows) failed += row.failed;
  if (failed) out << "skyfold: " << failed << " runs could not be made\n";
  // Zero needs both the files written and no failed run in the rows; with failed runs the report
  // is still written, but the command returns 1.
  return ok && failed == 0 ? 0 : 1;
}

}  // namespace sky::app
