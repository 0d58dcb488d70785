// The campaign's boss fights as the campaign reaches them: every boss stage flown by the
// autopilot with the craft, wingman and level the campaign's coins buy by then (the rows of the
// balance report, docs/balance/normal.csv, `--report --level-from-economy`), counting what is
// alive each frame of the fight (from the boss's energy bar showing to the end): enemy shots,
// enemies, the craft's shots and every object. Prints one row per boss stage, densest first.
//
//   bench_simulator_boss_fights [--rows docs/balance/normal.csv] [--runs 3] [--stages A-B]
//
// With --write-profile DIR --stage N it instead writes, through the game's own save, the profile
// a player reaching stage N has (that craft and wingman chosen, both at that level) into the
// data folder DIR: what bench/web_frames.mjs puts in the page's save folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/setup.h"
#include "app/simulate.h"
#include "engine/content/components.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/components.h"
#include "game/core/data_manager.h"
#include "game/run/stage_session.h"

using namespace sky;

namespace {

// One stage as the balance report flew it.
struct CampaignRow {
  int stage = 0;
  std::string ending;
  int mainCraft = 1, wingman = 1, level = 0;
};

bool isBoss(const std::string& ending) {
  // Works by exclusion: any other non-empty ending is taken as a boss's name, so a new kind of
  // ending without a boss must be added here.
  return !ending.empty() && ending != "END" && ending != "KILL" && ending != "PROTECT" &&
         ending != "RESCUE";
}

// Finds columns by their header names, so their order in the file is free. Rows are keyed and
// later walked by stage number; a second normal row for a stage replaces the first.
std::map<int, CampaignRow> readRows(const std::string& path) {
  std::map<int, CampaignRow> rows;
  std::ifstream in(path);
  std::string line;
  std::vector<std::string> header;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string c; std::getline(s, c, ',');) cells.push_back(c);
    // The first line that yields cells becomes the header; blank lines before it leave the header
    // empty and are passed over.
    if (header.empty()) {
      header = cells;
      continue;
    }
    auto cell = [&](const char* name) -> std::string {
      const auto at = std::find(header.begin(), header.end(), name);
      const auto i = static_cast<size_t>(at - header.begin());
      // An unknown column or a row that is too short reads as an empty string, which atoi turns
      // into 0.
      return at != header.end() && i < cells.size() ? cells[i] : std::string();
    };
    CampaignRow r;
    r.stage = std::atoi(cell("stage").c_str());
    r.ending = cell("ending");
    r.mainCraft = std::atoi(cell("main_craft").c_str());
    r.wingman = std::atoi(cell("wingman").c_str());
    r.level = std::atoi(cell("level").c_str());
    // A stage cell that is missing or not a number gives 0 and drops the row.
    if (r.stage > 0 && cell("mode") == "normal") rows[r.stage] = r;
  }
  return rows;
}

// Puts the row's craft and levels in the profile before the scene loads.
void applyLoadout(World& w, const CampaignRow& row) {
  DataManager* dm = DataManager::instance(w);
  if (!dm) return;
  PlayerData& p = dm->nowPlayer;
  p.craftNumber = row.mainCraft;
  p.wingmanNumber = row.wingman;
  // A null pointer means there is no level to set for that number; the choice of craft above stays
  // in force.
  if (int32_t* lv = p.craftLevel(row.mainCraft)) *lv = row.level;
  if (int32_t* lv = p.miniCraftLevel(row.wingman)) *lv = row.level;
}

// What is alive in each frame of the fight.
class FightCounter : public app::RunProbe {
 public:
  explicit FightCounter(CampaignRow row) : row_(std::move(row)) {}

  void beforeScene(World& w) override { applyLoadout(w, row_); }

  void afterFrame(World& w) override {
    // A latch: once the bar has been seen it is not looked up again, so hiding it later does not
    // end the count. The frame that first shows it is counted too.
    if (!fighting_) {
      const GameObject* bar = w.find("BOSS_HUD/BAR");
      fighting_ = bar && bar->activeInHierarchy();
      if (!fighting_) return;
    }
    if (currentOutcome(w) != RunOutcome::Running) return;
    // Shots under either tag go into one figure.
    const int shots = alive(w, "EP_MISSLE") + alive(w, "EP_MISSLE_HIDE");
    const int enemies = alive(w, "ENEMY_PLANE");
    const int own = alive(w, "PP_MISSLE");
    // Counts every active object, so the shots and enemies above are in this number again.
    int objects = 0;
    for (const GameObject* o : w.objects())
      if (o && o->activeInHierarchy()) ++objects;
    ++frames_;
    sum_[0] += shots;
    sum_[1] += enemies;
    sum_[2] += own;
    sum_[3] += objects;
    // Shots and enemies of the same frame together, not the sum of two peaks that may fall in
    // different frames.
    peak_ = std::max(peak_, shots + enemies);
  }

  // Hands the totals over as JSON text, which main parses from the run record's notes; the key
  // names must match there. Sums are passed rather than means so that runs of different lengths
  // can be combined.
  std::string finish(World& w) override {
    nlohmann::json j;
    j["frames"] = frames_;
    for (size_t i = 0; i < 4; ++i) j["sum"][i] = sum_[i];
    j["peak"] = peak_;
    j["cleared"] = currentOutcome(w) == RunOutcome::Cleared;
    return j.dump();
  }

 private:
  // The tag search may return inactive objects as well, so each one is tested before it counts.
  static int alive(World& w, const char* tag) {
    std::vector<GameObject*> found;
    w.findAllWithTag(tag, found);
    int n = 0;
    for (const GameObject* o : found)
      if (o->activeInHierarchy()) ++n;
    return n;
  }

  CampaignRow row_;
  bool fighting_ = false;
  int64_t frames_ = 0;
  // Per-frame counts added up, in the order enemy shots, enemies, own shots, all objects. The
  // means and the printed columns in main rely on these indexes.
  double sum_[4] = {};
  int peak_ = 0;
};

// Prepares a lobby world on the given folder, with the loadout applied through the probe, and
// saves without flying a stage. Returns the process's exit code.
int writeProfile(const app::WorldSetup& setup, const CampaignRow& row, const std::string& dir) {
  app::RunSpec spec;
  spec.scene = "LOBBY";
  spec.dataDir = dir;
  spec.autoplay = false;
  app::RunRecord r;
  // Declared before the world, so it is destroyed after it; the run is given only a pointer to it.
  struct Loadout : app::RunProbe {
    CampaignRow row;
    void beforeScene(World& w) override { applyLoadout(w, row); }
  } probe;
  probe.row = row;
  std::unique_ptr<World> w = app::prepareRun(spec, setup, r, &probe);
  DataManager* dm = w ? DataManager::instance(*w) : nullptr;
  if (!dm || !dm->saveProfile()) {
    std::cerr << "boss fights: the profile was not written to " << dir << ": "
              << (dm ? dm->saveFailure() : r.error) << "\n";
    return 1;
  }
  std::printf("boss fights: %s/%s: craft %d, wingman %d, level %d (stage %d)\n", dir.c_str(),
              kSaveFileName, row.mainCraft, row.wingman, row.level, row.stage);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  registerEngineComponents();
  registerGameComponents();
  std::string rowsPath = "docs/balance/normal.csv", profileDir;
  int runs = 3, first = 1, last = 119, profileStage = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--rows") {
      rowsPath = v;
    } else if (a == "--runs") {
      // At least one run, because the fight time is divided by this number.
      runs = std::max(1, std::atoi(v.c_str()));
    } else if (a == "--stages") {
      first = std::atoi(v.c_str());
      const size_t dash = v.find('-');
      // "5-10" gives stages 5 to 10; "7" alone has no dash and gives just stage 7.
      last = dash == std::string::npos ? first : std::atoi(v.c_str() + dash + 1);
    } else if (a == "--write-profile") {
      profileDir = v;
    } else if (a == "--stage") {
      profileStage = std::atoi(v.c_str());
    } else {
      std::cerr << "boss fights: unknown option " << a << " (see the top of the source)\n";
      return 2;
    }
  }
  const std::map<int, CampaignRow> rows = readRows(rowsPath);
  if (rows.empty()) {
    std::cerr << "boss fights: no rows in " << rowsPath << " (scripts/balance.sh writes it)\n";
    return 2;
  }
  app::Options opt;
  // Holds the options by reference, so they must outlive every run that uses this setup.
  const app::WorldSetup setup = [&](World& w, std::string& err) {
    return app::setupWorld(w, opt, err);
  };
  // Writing a profile ends the program here; no fight is flown.
  if (!profileDir.empty()) {
    const auto row = rows.find(profileStage);
    if (row == rows.end()) {
      std::cerr << "boss fights: --write-profile needs --stage N, a stage of " << rowsPath << "\n";
      return 2;
    }
    return writeProfile(setup, row->second, profileDir);
  }

  std::vector<app::RunSpec> specs;
  std::vector<CampaignRow> flown;
  for (const auto& [n, row] : rows) {
    if (n < first || n > last || !isBoss(row.ending)) continue;
    // The runs of a stage are pushed next to each other, with seeds 1 to the number of runs, the
    // same for each stage. The results are found again by this layout.
    for (int k = 0; k < runs; ++k) {
      app::RunSpec s;
      s.scene = "A_STAGE_" + std::to_string(n);
      s.seed = 1 + static_cast<uint64_t>(k);
      // A plain copy for the lambda to own: each run then builds a counter of its own, independent
      // of the map.
      const CampaignRow copy = row;
      s.probe = [copy] { return std::make_unique<FightCounter>(copy); };
      specs.push_back(std::move(s));
    }
    flown.push_back(row);
  }
  const std::vector<app::RunRecord> recs = app::runStages(specs, setup);

  struct Fight {
    CampaignRow row;
    double frames = 0, mean[4] = {}, peak = 0;
    int cleared = 0;
  };
  std::vector<Fight> fights;
  for (size_t f = 0; f < flown.size(); ++f) {
    Fight fight{flown[f]};
    double sum[4] = {};
    for (int k = 0; k < runs; ++k) {
      // Relies on the records keeping the order of the specs: with 3 runs, the third stage's
      // second run is at 2 * 3 + 1 = 7.
      const app::RunRecord& r = recs[f * static_cast<size_t>(runs) + static_cast<size_t>(k)];
      // With exceptions off, unreadable notes give a value that is not an object, so the check
      // below reports that run and leaves it out of the sums.
      const nlohmann::json j = nlohmann::json::parse(r.notes, nullptr, false);
      if (r.failed || !j.is_object()) {
        std::cerr << "boss fights: stage " << fight.row.stage << " failed: " << r.error << "\n";
        continue;
      }
      fight.frames += j["frames"].get<double>();
      for (size_t i = 0; i < 4; ++i) sum[i] += j["sum"][i].get<double>();
      fight.peak = std::max(fight.peak, j["peak"].get<double>());
      fight.cleared += j["cleared"].get<bool>() ? 1 : 0;
    }
    // Weighted by frames, not by runs: 100 frames averaging 10 shots and 300 averaging 20 give
    // 7000 / 400 = 17.5, not 15. If the bar never showed there are no frames, and the mean is 0.
    for (size_t i = 0; i < 4; ++i) fight.mean[i] = fight.frames > 0 ? sum[i] / fight.frames : 0;
    fights.push_back(fight);
  }
  // Density here is mean enemy shots plus mean enemies; the craft's own shots and the other
  // objects do not affect the order.
  std::sort(fights.begin(), fights.end(), [](const Fight& a, const Fight& b) {
    return a.mean[0] + a.mean[1] > b.mean[0] + b.mean[1];
  });
  std::printf("%d runs a stage; per frame of the fight (boss bar shown to the result):\n", runs);
  std::printf(
      "stage boss            craft wing level  fight_s  shots enemies  peak  own_shots "
      "objects cleared\n");
  // The peak is printed between the enemies and the own shots, so the columns do not follow the
  // order of the mean array.
  for (const Fight& f : fights)
    std::printf("%5d %-15s %5d %4d %5d %8.1f %6.1f %7.1f %5.0f %10.1f %7.0f %4d/%d\n", f.row.stage,
                f.row.ending.c_str(), f.row.mainCraft, f.row.wingman, f.row.level,
                f.frames / runs * kFrameTick, f.mean[0], f.mean[1], f.peak, f.mean[2], f.mean[3],
                f.cleared, runs);
  return 0;
}
