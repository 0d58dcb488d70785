// The balance report: the economy's level rule, a small report of real runs in its three forms,
// and its command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.h"
#include "app/report.h"
#include "app/report_curves.h"
#include "app/setup.h"
#include "engine/platform/platform.h"
#include "game/lobby/hangar_rules.h"

using namespace sky;

namespace {

app::Options reportOptions() {
  app::Options o;
  o.contentDir = sky::defaultContentFolder();
  return o;
}

app::WorldSetup setupFor(const app::Options& o) {
  return [o](World& w, std::string& err) { return app::setupWorld(w, o, err); };
}

}  // namespace

// A level of both craft costs the main price plus the wingman price of the level left; the
// economy buys the highest level the coins pay for, never one more.
TEST(BalanceReport, EconomyBuysTheLevelsTheCoinsPay) {
  EXPECT_DOUBLE_EQ(app::coinsForLevel(0), 0);
  EXPECT_NEAR(app::coinsForLevel(1), 270, 1e-3);
  EXPECT_NEAR(app::coinsForLevel(2), 270 + 270 * 8.0 / 7.0, 1e-2);
  struct Case {
    double coins;
    int level;
  };
  for (const Case& c : {Case{0, 0}, Case{269, 0}, Case{270, 1}, Case{578, 1}, Case{579, 2},
                        Case{app::coinsForLevel(30), 30}, Case{app::coinsForLevel(30) - 1, 29}})
    EXPECT_EQ(app::levelForCoins(c.coins), c.level) << c.coins;
}

// Two stages, two runs each, at a fixed level: one row per stage with its figures, and the CSV,
// JSON and picture forms carry the same rows.
TEST(BalanceReport, ASmallReportHasARowPerStageInEveryForm) {
  const app::Options o = reportOptions();
  app::ReportPlan plan;
  plan.firstStage = 3;
  plan.lastStage = 4;
  plan.runs = 2;
  plan.level = 3;
  plan.jobs = 2;
  const app::ReportResult r = app::runReport(plan, setupFor(o), o.contentDir, nullptr);
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].ending, "BOSS_CRYSTAL");
  EXPECT_EQ(r.rows[1].ending, "KILL");
  for (const app::StageRow& row : r.rows) {
    SCOPED_TRACE(row.stage);
    EXPECT_EQ(row.runs, 2);
    EXPECT_EQ(row.failed, 0);
    EXPECT_EQ(row.level, 3);
    EXPECT_EQ(row.cleared + row.shot + row.rammed + row.timeOver + row.escortLost + row.stalled,
              row.runs);
    EXPECT_GT(row.meanTime, 20);
    EXPECT_GT(row.coinsPaid, 0);
    if (row.cleared) {
      EXPECT_DOUBLE_EQ(row.starRate[0], row.clearRate());
      EXPECT_GT(row.energyLeft, 0);
    }
  }
  std::ostringstream table;
  app::printReport(r, table);
  EXPECT_NE(table.str().find("BOSS_CRYSTAL"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("page  1 (stages   1-  7)"), std::string::npos) << table.str();

  std::istringstream csv(app::reportCsv(r));
  std::string line;
  int lines = 0;
  while (std::getline(csv, line)) ++lines;
  EXPECT_EQ(lines, 3);
  const nlohmann::json j = nlohmann::json::parse(app::reportJson(r));
  ASSERT_EQ(j["stages"].size(), 2u);
  EXPECT_EQ(j["stages"][1]["stage"], 4);
  EXPECT_EQ(j["stages"][1]["runs"], 2);
  EXPECT_NE(app::reportSvg(r).find("<svg"), std::string::npos);
}

// With no input nobody flies: the report's no-input runs clear nothing (the stage waits in slow
// motion for the first touch).
TEST(BalanceReport, NoInputRunsClearNothing) {
  const app::Options o = reportOptions();
  app::ReportPlan plan;
  plan.firstStage = plan.lastStage = 4;
  plan.runs = 1;
  plan.noInput = true;
  plan.jobs = 1;
  const app::ReportResult r = app::runReport(plan, setupFor(o), o.contentDir, nullptr);
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].cleared, 0);
}

// A boss flown at a level far above its stage falls during its opening idle: the report lists
// what the boss can show (from its reference run) and flags the attack states and side guns it
// never reached, but not the idle it was beaten in; the printed summary names them.
TEST(BalanceReport, FlagsABossThatFallsBeforeItsAttacks) {
  const app::Options o = reportOptions();
  app::ReportPlan plan;
  plan.firstStage = plan.lastStage = 14;  // BOSS_005: 17 s of idle, then left and right attacks
  plan.runs = 2;
  plan.level = 30;
  plan.jobs = 2;
  const app::ReportResult r = app::runReport(plan, setupFor(o), o.contentDir, nullptr);
  ASSERT_EQ(r.rows.size(), 1u);
  const app::StageRow& row = r.rows[0];
  ASSERT_EQ(row.cleared, 2);
  auto has = [](const std::vector<std::string>& v, const char* item) {
    return std::find(v.begin(), v.end(), item) != v.end();
  };
  for (const char* item : {"state IDLE", "state RIGHT", "state LEFT", "guns RIGHT_GUNS",
                           "guns LEFT_GUNS", "guns IDLE_GUNS"})
    EXPECT_TRUE(has(row.bossItems, item)) << item << " is one of the boss's phases or guns";
  for (const char* item : {"state RIGHT", "state LEFT", "guns RIGHT_GUNS", "guns LEFT_GUNS"})
    EXPECT_TRUE(has(row.bossMissed, item)) << item << " comes after the boss fell";
  for (const char* item : {"state IDLE", "guns IDLE_GUNS"})
    EXPECT_FALSE(has(row.bossMissed, item)) << item << " was shown";
  std::ostringstream text;
  app::printReport(r, text);
  EXPECT_NE(text.str().find("stage 14 BOSS_005: guns LEFT_GUNS"), std::string::npos) << text.str();
}

TEST(BalanceReport, CommandLine) {
  auto parse = [](std::vector<const char*> args, app::Options& o, std::string& err) {
    args.insert(args.begin(), "skyfold");
    return app::parseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), o,
                             err);
  };
  app::Options o;
  std::string err;
  ASSERT_TRUE(parse({"--report", "--stages", "8-14", "--level", "5"}, o, err)) << err;
  EXPECT_TRUE(o.report);
  EXPECT_EQ(o.runs, 20);
  EXPECT_EQ(o.reportFirst, 8);
  EXPECT_EQ(o.reportLast, 14);
  EXPECT_EQ(o.level, 5);
  app::Options one;
  ASSERT_TRUE(parse({"--report", "--stages", "119", "--runs", "3"}, one, err)) << err;
  EXPECT_EQ(one.reportFirst, 119);
  EXPECT_EQ(one.reportLast, 119);
  EXPECT_EQ(one.runs, 3);
  for (std::vector<const char*> bad : {std::vector<const char*>{"--report", "--stages", "0-3"},
                                       {"--report", "--stages", "9-4"},
                                       {"--report", "--stages", "1-120"},
                                       {"--report", "--level", "3", "--level-from-economy"}}) {
    app::Options b;
    EXPECT_FALSE(parse(bad, b, err)) << bad[2];
  }
}

// The report's files go into the folder --out names (made when missing, default reports/), never
// into the current folder; a folder that cannot be made stops the report before anything flies.
TEST(BalanceReport, FilesGoIntoTheReportFolder) {
  namespace fs = std::filesystem;
  const fs::path scratch = fs::temp_directory_path() / "skyfold-report-folder-test";
  fs::remove_all(scratch);
  fs::create_directories(scratch);

  app::Options o = reportOptions();
  EXPECT_EQ(app::reportFileStem(o), (fs::path("reports") / "skyfold-report").string());
  o.hard = true;
  EXPECT_EQ(app::reportFileStem(o), (fs::path("reports") / "skyfold-report-hard").string());
  o.hard = false;

  o.report = true;
  o.reportFirst = o.reportLast = 4;
  o.runs = 1;
  o.jobs = 1;
  o.noInput = true;
  o.reportOut = (scratch / "new" / "folder").string();
  std::ostringstream out;
  app::reportCommand(o, setupFor(o), out);
  for (const char* ext : {".csv", ".json", ".svg"})
    EXPECT_TRUE(
        fs::is_regular_file(scratch / "new" / "folder" / (std::string("skyfold-report") + ext)))
        << ext << "\n"
        << out.str();
  EXPECT_FALSE(fs::exists("skyfold-report.csv"));

  std::ofstream(scratch / "a-file") << "in the way";
  o.reportOut = (scratch / "a-file").string();
  std::ostringstream refused;
  EXPECT_EQ(app::reportCommand(o, setupFor(o), refused), 1);
  EXPECT_NE(refused.str().find("cannot make the report folder"), std::string::npos)
      << refused.str();
  EXPECT_EQ(refused.str().find("page"), std::string::npos) << "nothing is flown";
  fs::remove_all(scratch);
}

// The curves page reads report CSVs: a page's rate is the mean of its stages present, a page
// without rows is left out, and a file that is not a report is refused with its reason.
TEST(BalanceReport, CurvesReadReportFilesAndRefuseOthers) {
  namespace fs = std::filesystem;
  const fs::path scratch = fs::temp_directory_path() / "skyfold-curves-test";
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  auto write = [&](const char* name, const char* text) {
    std::ofstream(scratch / name) << text;
    return (scratch / name).string();
  };
  const std::string good = write("person-hard.csv",
                                 "stage,mode,clear_rate\n1,hard,1.000\n2,hard,0.500\n"
                                 "8,hard,0.250\n");
  app::CurveSeries s;
  std::string err;
  ASSERT_TRUE(app::readReportCurve(good, s, err)) << err;
  EXPECT_DOUBLE_EQ(s.pageRate[0], 0.75);
  EXPECT_DOUBLE_EQ(s.pageRate[1], 0.25);
  EXPECT_EQ(s.pageRate[2], -1);
  EXPECT_EQ(s.stageRate[2], -1);

  const std::pair<std::string, const char*> bad[] = {
      {(scratch / "missing.csv").string(), "cannot read"},
      {write("other.csv", "name,value\nx,1\n"), "not a report CSV"},
      {write("rate.csv", "stage,clear_rate\n3,1.5\n"), "line 2"},
      {write("stage.csv", "stage,clear_rate\n120,0.5\n"), "line 2"},
  };
  for (const auto& [path, why] : bad) {
    app::CurveSeries b;
    EXPECT_FALSE(app::readReportCurve(path, b, err)) << path;
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }

  app::Options o;
  o.curves = {good, good};
  o.reportOut = (scratch / "out").string();
  std::ostringstream out;
  EXPECT_EQ(app::curvesCommand(o, out), 0) << out.str();
  std::ifstream svg(scratch / "out" / "skyfold-curves.svg");
  std::stringstream text;
  text << svg.rdbuf();
  EXPECT_NE(text.str().find(">person-hard<"), std::string::npos) << "the series is named";
  o.curves = {good, (scratch / "missing.csv").string()};
  std::ostringstream refused;
  EXPECT_EQ(app::curvesCommand(o, refused), 1);
  fs::remove_all(scratch);
}
