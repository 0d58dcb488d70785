// Stage runs re-flown by skyfold-verifier before they count: genuine runs reach the stage and
// total boards, forged ones are refused with their reason, the queue hands each run to exactly
// one verifier, and a verifier killed mid-run leaves its run to another.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/game_watch.h"
#include "app/options.h"
#include "app/setup.h"
#include "app/simulate.h"
#include "app/stage_recorder.h"
#include "app/walk.h"
#include "engine/content/content_hash.h"
#include "engine/core/recording.h"
#include "engine/core/world.h"
#include "engine/display/text_table.h"
#include "engine/platform/base64.h"
#include "engine/platform/game_services.h"
#include "engine/platform/inflate.h"
#include "engine/platform/zlib_pack.h"
#include "game/core/touch_point.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"
#include "game/services/board_overlay.h"
#include "game/services/game_manager.h"
#include "game/services/run_verdict.h"
#include "server/verifier/recording_codec.h"
#include "tests/server/server_fixture.h"
#include "tests/support/services_fixture.h"

#ifdef SKY_VERIFIER_BIN

// Sends stage runs to a real server, lets real verifier processes judge them, and checks the
// outcome through the HTTP API, the database and the game's own panel. An autopilot flight is
// recorded, turned into a submission body and posted, where it waits as pending until a verifier
// is spawned and waited for. The tests share one database and one queue, so those that submit runs
// also have them judged before they end. Two tests, on the compression and on the panel's wording,
// need no server and run without PostgreSQL.
extern char** environ;
using nlohmann::json;

namespace {

const std::string& contentDir() {
  static const std::string dir = std::string(SKY_SOURCE_DIR) + "/content";
  return dir;
}
// Hashed once and kept, so the content folder must not change while the executable runs. The
// bodies carry this value, and a server started with the content option answers 409 to a different
// one.
const std::string& contentHash() {
  static const std::string h = sky::content::contentHash(contentDir());
  return h;
}

// A genuine run of a stage flown by the autopilot, as its recording.
const sky::Recording& genuineRun(const std::string& scene) {
  // One flight per stage for the whole executable. A std::map keeps its elements in place when
  // others are added, so the references handed out stay valid.
  static std::map<std::string, sky::Recording> runs;
  auto it = runs.find(scene);
  if (it != runs.end()) return it->second;
  // The process id in the name keeps test executables running side by side from overwriting each
  // other's recording.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("skyfold-run-" + scene + "-" + std::to_string(getpid()) + ".json"))
                               .string();
  sky::app::Options opt;
  opt.contentDir = contentDir();
  sky::app::RunSpec spec;
  spec.scene = scene;
  spec.seed = 7;
  spec.recordPath = path;
  const sky::app::RunRecord flown = sky::app::runStage(
      spec, [&](sky::World& w, std::string& e) { return sky::app::setupWorld(w, opt, e); });
  // ASSERT macros cannot be used in a function that returns a value, so a failed flight is
  // reported here but still goes on and is cached. Callers that index the frames check first that
  // there are some.
  EXPECT_TRUE(flown.error.empty()) << flown.error;
  sky::Recording rec;
  std::string error;
  EXPECT_TRUE(sky::Recording::readFile(path, rec, error)) << error;
  std::filesystem::remove(path);
  return runs[scene] = rec;
}

// What the autopilot's run paid, by re-flying it (the figures a genuine game sends).
struct Figures {
  std::string outcome;
  int64_t coins = 0, stars = 0;
};
// Flies the recording again through the replay option and takes the difference between the profile
// before and after, so what the player already owned does not count. The coin difference is
// rounded to a whole number, and an outcome other than Cleared is reported as died.
Figures figuresOf(const sky::Recording& rec) {
  sky::app::Options opt;
  opt.contentDir = contentDir();
  sky::app::RunSpec spec;
  spec.replay = &rec;
  const sky::app::RunRecord r = sky::app::runStage(
      spec, [&](sky::World& w, std::string& e) { return sky::app::setupWorld(w, opt, e); });
  return {r.outcome == RunOutcome::Cleared ? "cleared" : "died",
          std::llround(r.after.coins - r.before.coins), r.after.stars - r.before.stars};
}

// Builds the body an honest game would send; the forging tests then change one field of it. Each
// call re-flies the recording to get its figures, so the cost is a whole stage and not just some
// JSON.
json runBody(const sky::Recording& rec, const std::string& reportId) {
  const Figures f = figuresOf(rec);
  const std::string z = skyverify::compressRecording(rec.toJson());
  return {{"report_id", reportId},
          {"scene", rec.scene},
          {"mode", rec.hard ? "hard" : "normal"},
          {"content_hash", contentHash()},
          {"recording", sky::toBase64(sky::Bytes(z.begin(), z.end()))},
          {"outcome", f.outcome},
          {"coins", f.coins},
          {"stars", f.stars},
          {"state_hash", std::to_string(rec.finalHash)}};
}

// Expects 202, the answer to a new run. The same body sent a second time by the same player is
// answered with 200 and would fail here, so each submission needs its own report id.
int64_t submit(const std::string& token, const json& body) {
  sky::HttpResponse r = srv::call(srv::services().url(), "POST", "/v1/runs", body.dump(), token);
  EXPECT_EQ(r.status, 202) << r.body;
  return json::parse(r.body, nullptr, false).value("run_id", int64_t(0));
}

json runStatus(const std::string& token, int64_t id) {
  sky::HttpResponse r =
      srv::call(srv::services().url(), "GET", "/v1/runs/" + std::to_string(id), "", token);
  return json::parse(r.body, nullptr, false);
}

// A verifier process whose output goes to a file.
class Verifier {
 public:
  Verifier(const std::string& name, std::vector<std::string> extra) {
    // The log is named after the verifier and this process. Two verifiers alive at the same time
    // therefore need different names, or they would write over one file.
    log_ = (std::filesystem::temp_directory_path() /
            ("skyfold-verifier-" + name + "-" + std::to_string(getpid()) + ".log"))
               .string();
    std::vector<std::string> args = {SKY_VERIFIER_BIN,
                                     "--database-url",
                                     srv::services().databaseUrl,
                                     "--content-dir",
                                     contentDir(),
                                     "--name",
                                     name};
    args.insert(args.end(), extra.begin(), extra.end());
    // The argument array points into the strings of args, so args must not grow or change between
    // here and the spawn. The closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only descriptor 1 is redirected, so the log holds standard output, while error output still
    // goes where the test's own goes. Truncating drops what an earlier verifier of the same name
    // left.
    posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, SKY_VERIFIER_BIN, &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Verifier() {
    // The guard matters: kill with a pid of -1 signals every process the user may signal. After
    // wait() or a failed spawn pid_ is -1, and nothing is sent.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      wait();
    }
    std::filesystem::remove(log_);
  }
  // The exit status once it ends (-1 when it was killed).
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // SIGKILL cannot be caught, so the verifier gets no chance to hand its run back or to finish it,
  // which is the situation the takeover test needs.
  void killHard() {
    kill(pid_, SIGKILL);
    wait();
  }
  std::string output() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  pid_t pid_ = -1;
  std::string log_;
};

// Runs one verifier through the queue and waits for its end, so statuses read afterwards are
// final. It takes whatever is pending, not only the caller's runs. Its name, "once", is stored
// with the runs it verifies, and the takeover test compares against it. A failed ASSERT leaves
// only this helper; the calling test goes on.
void verifyAllPending() {
  Verifier v("once", {"--once"});
  ASSERT_EQ(v.wait(), 0) << v.output();
}

}  // namespace

TEST(VerifiedRuns, GenuineRunsReachTheBoardsAndForgedOnesAreRefusedWithTheirReason) {
  SKIP_WITHOUT_SERVICES();
  const std::string base = srv::services().url();
  srv::Session ann = srv::signInDevice(base, "Ann");
  const sky::Recording& rec = genuineRun("A_STAGE_1");
  // Further down the last frame is copied to lengthen the recording, and calling back() on an
  // empty list would be undefined.
  ASSERT_FALSE(rec.frames.empty());
  const json genuine = runBody(rec, "genuine-run-1");
  ASSERT_EQ(genuine["outcome"], "cleared");

  json coins = runBody(rec, "forged-coins");
  // Only the claim changes and the recording stays genuine: a run that paid 5 coins now claims
  // 505, which shows only when the flight is repeated.
  coins["coins"] = coins["coins"].get<int64_t>() + 500;
  json stars = runBody(rec, "forged-stars");
  stars["stars"] = stars["stars"].get<int64_t>() + 1;
  json otherStage = runBody(rec, "forged-stage");
  // The recording inside still names A_STAGE_1, so the claim and the recording disagree.
  otherStage["scene"] = "A_STAGE_2";
  sky::Recording edited = rec;  // the craft steered elsewhere for a while, the end hash kept
  // Changes the frames from one third up to one half of the run: of 900 frames, those from 300 to
  // 449. The copy keeps the final hash of the original, which the altered input should no longer
  // reach.
  for (size_t i = edited.frames.size() / 3; i < edited.frames.size() / 2; ++i) {
    edited.frames[i].pointer.pressed = true;
    edited.frames[i].pointer.position.x = 40;
  }
  json inputs = runBody(rec, "forged-inputs");
  const std::string ez = skyverify::compressRecording(edited.toJson());
  inputs["recording"] = sky::toBase64(sky::Bytes(ez.begin(), ez.end()));
  sky::Recording longer = rec;  // more frames than any stage takes: refused before flying
  // Pads the run to 90 * 60 * 21 = 113400 frames by repeating its last one.
  longer.frames.resize(90 * 60 * 21, rec.frames.back());
  json tooLong = runBody(rec, "forged-length");
  const std::string lz = skyverify::compressRecording(longer.toJson());
  tooLong["recording"] = sky::toBase64(sky::Bytes(lz.begin(), lz.end()));
  json garbage = runBody(rec, "forged-bytes");
  // Valid base64 around bytes that are no compressed data, so the submission is accepted and the
  // damage comes to light only when the verifier unpacks it.
  garbage["recording"] = sky::toBase64(sky::bytesOf("not a compressed recording"));

  const struct {
    json body;
    const char* reason;  // "" for a run that must verify
  } cases[] = {{genuine, ""},
               {coins, "the coins do not match"},
               {stars, "the stars do not match"},
               {otherStage, "the recording is of another stage"},
               {inputs, "the recorded input does not fly to the run's final state"},
               {tooLong, "the recording is too long"},
               {garbage, "the recording is damaged"}};
  // The ids follow the order of the cases, and the checks below rely on it: 0 is the genuine run,
  // 1 the forged coins and 5 the overlong recording. submit() expects 202 for the forged runs too,
  // since refusing them is the verifier's work.
  std::vector<int64_t> ids;
  for (const auto& c : cases) ids.push_back(submit(ann.token, c.body));
  // Has to be read before a verifier is started, as no run is pending after that.
  EXPECT_EQ(runStatus(ann.token, ids[0])["status"], "pending");
  verifyAllPending();

  for (size_t i = 0; i < ids.size(); ++i) {
    const json s = runStatus(ann.token, ids[i]);
    SCOPED_TRACE(cases[i].body["report_id"].get<std::string>());
    if (!*cases[i].reason) {
      EXPECT_EQ(s["status"], "verified") << s.dump();
      EXPECT_GT(s.value("clear_ms", 0), 0);
    } else {
      EXPECT_EQ(s["status"], "refused");
      EXPECT_NE(s.value("reason", "").find(cases[i].reason), std::string::npos) << s.dump();
      // The panel says it in the player's language.
      EXPECT_NE(refusalReasonKey(s.value("reason", "")), nullptr) << s.dump();
    }
  }
  // The too-long recording was refused without flying a frame.
  EXPECT_EQ(
      srv::services().sql("SELECT coins IS NULL FROM runs WHERE id = " + std::to_string(ids[5])),
      "t");

  // The genuine run is on the stage's boards, with its recording to watch, and its total score.
  sky::HttpResponse r = srv::call(base, "GET", "/v1/stages/A_STAGE_1/normal/time", "", ann.token);
  json board = json::parse(r.body);
  // The database is shared by the whole executable, so exactly one row is found only while no
  // earlier test has had another player's run verified on this stage.
  ASSERT_EQ(board["rows"].size(), 1u) << r.body;
  EXPECT_EQ(board["rows"][0]["run_id"], ids[0]);
  EXPECT_EQ(board["player"]["rank"], 1);
  r = srv::call(base, "GET", "/v1/stages/A_STAGE_1/normal/coins", "", ann.token);
  EXPECT_EQ(json::parse(r.body)["rows"][0]["value"], genuine["coins"]);
  r = srv::call(base, "GET", "/v1/runs/" + std::to_string(ids[0]) + "/recording", "",
                srv::signInDevice(base, "Watcher").token);
  ASSERT_EQ(r.status, 200);
  const auto z = sky::fromBase64(json::parse(r.body)["recording"].get<std::string>());
  // The limit is on the unpacked size, here 64 << 20 = 67108864 bytes. The text must come back
  // byte for byte, or a viewer would not replay the run that was verified.
  const auto text = skyverify::inflateRecording(std::string(z->begin(), z->end()), 64 << 20);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, rec.toJson());
  // A refused run has no recording to watch.
  EXPECT_EQ(
      srv::call(base, "GET", "/v1/runs/" + std::to_string(ids[1]) + "/recording", "", ann.token)
          .status,
      404);
  r = srv::call(base, "GET", "/v1/boards/skyfold_total_score/scores", "", ann.token);
  const int64_t total = json::parse(r.body)["player"]["value"];
  EXPECT_GT(total, 0);
  EXPECT_EQ(
      srv::services().sql("SELECT total_score FROM runs WHERE id = " + std::to_string(ids[0])),
      std::to_string(total));
}

TEST(VerifiedRuns, AGameOnOtherContentIsToldToUpdate) {
  SKIP_WITHOUT_SERVICES();
  // A second server over the same database, this one given the content folder to compare hashes
  // with. Bob signs in and submits through its address rather than the shared one.
  srv::ServerProcess checking(srv::services().databaseUrl, {"--content", contentDir()});
  ASSERT_GT(checking.port(), 0) << checking.problem();
  srv::Session bob = srv::signInDevice(checking.url(), "Bob");
  json body = runBody(genuineRun("A_STAGE_1"), "old-content-1");
  body["content_hash"] = "0123456789abcdef";
  sky::HttpResponse r = srv::call(checking.url(), "POST", "/v1/runs", body.dump(), bob.token);
  EXPECT_EQ(r.status, 409);
  EXPECT_EQ(json::parse(r.body)["update"], true);
  EXPECT_NE(r.body.find("update"), std::string::npos);
  // With verification on, the total board takes no score sent directly.
  r = srv::call(checking.url(), "POST", "/v1/boards/skyfold_total_score/scores",
                json{{"score", 999999}, {"report_id", "direct-score"}}.dump(), bob.token);
  EXPECT_EQ(r.status, 403);
  // The report id is still the one the 409 was given for. Getting 202 now shows that a submission
  // turned away for its content does not use up its id, so the player can send the run again after
  // updating.
  body["content_hash"] = contentHash();
  r = srv::call(checking.url(), "POST", "/v1/runs", body.dump(), bob.token);
  EXPECT_EQ(r.status, 202) << r.body;
  // Sent again (an answer that was lost): the same run, not a second one.
  r = srv::call(checking.url(), "POST", "/v1/runs", body.dump(), bob.token);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(json::parse(r.body)["duplicate"], true);
  // Leaves no run behind in the shared queue for the tests that follow.
  verifyAllPending();
}

TEST(VerifiedRuns, TwoVerifiersOnOneQueueVerifyEachRunOnce) {
  SKIP_WITHOUT_SERVICES();
  // The last query finds this account by its name, so no other test may sign in a player called
  // Cat.
  srv::Session cat = srv::signInDevice(srv::services().url(), "Cat");
  const sky::Recording& rec = genuineRun("A_STAGE_1");
  std::vector<int64_t> ids;
  for (int i = 0; i < 8; ++i)
    ids.push_back(submit(cat.token, runBody(rec, "race-run-" + std::to_string(i))));
  {
    // Both processes are started before either is waited for, so they compete for the same eight
    // runs. A run flown by both would show a verification count other than 1.
    Verifier a("racer-a", {"--once"}), b("racer-b", {"--once"});
    EXPECT_EQ(a.wait(), 0) << a.output();
    EXPECT_EQ(b.wait(), 0) << b.output();
  }
  // BETWEEN includes both ends: ids 12 to 19 give "12 AND 19", which covers eight runs. Nothing
  // else submits while this loop runs, so the range holds Cat's runs only.
  const std::string list = std::to_string(ids.front()) + " AND " + std::to_string(ids.back());
  EXPECT_EQ(srv::services().sql("SELECT count(*) FROM runs WHERE id BETWEEN " + list +
                                " AND status = 'verified' AND verifications = 1"),
            "8");
  // The board keeps one row per player, however many of their runs verified.
  EXPECT_EQ(srv::services().sql("SELECT count(*) FROM stage_bests s JOIN accounts a ON a.id = "
                                "s.account_id WHERE a.name = 'Cat'"),
            "2");
}

TEST(VerifiedRuns, AVerifierKilledMidRunLeavesTheRunToAnother) {
  SKIP_WITHOUT_SERVICES();
  srv::Session dan = srv::signInDevice(srv::services().url(), "Dan");
  const int64_t id = submit(dan.token, runBody(genuineRun("A_STAGE_1"), "killed-run-1"));
  // The frame rate option holds the flight back, so that the kill lands while the run is being
  // flown. Without --once the verifier is not expected to end by itself.
  Verifier slow("slow", {"--frames-per-second", "900"});
  // Waits until the log names this run as taken. Killing earlier could stop the verifier before it
  // holds the run, and the test would then show nothing about taking over.
  ASSERT_TRUE(srv::until(
      [&] { return slow.output().find("taken run " + std::to_string(id)) != std::string::npos; },
      [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }));
  slow.killHard();
  // The kill must leave no verdict, and the run must still be open to the next verifier. The count
  // of 1 checked at the end shows that the interrupted flight was not counted as a verification.
  EXPECT_EQ(runStatus(dan.token, id)["status"], "pending");
  verifyAllPending();
  EXPECT_EQ(runStatus(dan.token, id)["status"], "verified");
  EXPECT_EQ(srv::services().sql("SELECT verified_by || ' ' || verifications FROM runs WHERE id = " +
                                std::to_string(id)),
            "once 1");
}

TEST(VerifiedRuns, TheGameStoresRecordingsAnInflaterReads) {
  // The browser build has no zlib: its stored blocks must read back whole, across block bounds,
  // and its own inflater must read what zlib makes (fixed and dynamic blocks, long matches).
  const std::string recording = genuineRun("A_STAGE_1").toJson();
  // A stored block holds at most 65535 bytes, so the 200000 letters need at least four of them
  // (three hold 196605). The empty text covers a stream without content.
  for (const std::string& text :
       {std::string(), std::string("{}"), std::string(200000, 'x'), recording}) {
    const auto back = skyverify::inflateRecording(sky::zlibStore(text), 1 << 20);
    ASSERT_TRUE(back) << text.size();
    EXPECT_EQ(*back, text);
    EXPECT_EQ(*skyverify::inflateRecording(sky::zlibPack(text), 1 << 20), text);
    // Reads both the stored form and zlib's compressed form with the game's own inflater, then
    // compares that with zlib's result, so the two readers cannot drift apart.
    for (const std::string& packed : {sky::zlibStore(text), skyverify::compressRecording(text)}) {
      const auto own = sky::inflateZlibData(packed, 1 << 20);
      ASSERT_TRUE(own) << text.size();
      EXPECT_EQ(*own, text);
      EXPECT_EQ(sky::zlibUnpack(packed, 1 << 20), own);
    }
  }
  // Damaged, cut short, or larger than allowed: nothing, from either inflater.
  const std::string packed = skyverify::compressRecording(recording);
  std::string flipped = packed;
  // Flips a single bit in the middle of the stream. Even where the result still decodes, the
  // checksum at the end of zlib data no longer fits.
  flipped[flipped.size() / 2] ^= 0x10;
  // The zlib checksum takes the last 4 bytes, so cutting 9 also removes 5 bytes of the compressed
  // data itself.
  const std::string cut = packed.substr(0, packed.size() - 9);
  // The third pair is undamaged data with a limit one byte below its unpacked size, so only the
  // limit can make it fail.
  for (const auto& [data, limit] :
       {std::pair{flipped, size_t(1) << 20}, std::pair{cut, size_t(1) << 20},
        std::pair{packed, recording.size() - 1},
        std::pair{std::string("not zlib data"), size_t(1) << 20}}) {
    EXPECT_FALSE(sky::inflateZlibData(data, limit)) << data.size() << " " << limit;
    EXPECT_FALSE(sky::zlibUnpack(data, limit)) << data.size() << " " << limit;
  }
}

TEST(VerifiedRuns, ThePanelSaysWhereTheLastRunStandsInThePlayersLanguage) {
  svc::ServicesWorld w(svc::Clients::Fakes, nullptr, "", true);
  using State = sky::RunCheck::State;
  const struct {
    int language;
    State state;
    const char* reason;
    const char* shown;  // "" for no line
  } cases[] = {
      {1, State::None, "", ""},
      {1, State::Checking, "", "Last run: checking…"},
      {1, State::Counted, "", "Last run: counted"},
      {1, State::UpdateNeeded, "", "A new version of the game is needed"},
      {1, State::Refused, "the coins do not match (505 claimed, 5 flown)",
       "This run could not be checked: the coins do not match"},
      {2, State::Refused, "the coins do not match (505 claimed, 5 flown)",
       "この飛行は確認できませんでした：コインが一致しません"},
      {1, State::Refused, "the run stopped the checker 3 times",
       "This run could not be checked: checking it failed too many times"},
      // A reason this build does not know is shown as the server sent it.
      {3, State::Refused, "a reason of a newer server",
       "无法核对这次飞行：a reason of a newer server"},
  };
  for (const auto& c : cases) {
    // The language is set before the verdict is looked up, since both the line and its text are
    // read through this world. The refusals with figures in brackets must be shown without them.
    w.profile().language = c.language;
    sky::RunCheck check;
    check.state = c.state;
    check.reason = c.reason;
    const VerdictLine line = verdictLine(w.world(), check);
    // An empty key stands for no line at all. Otherwise the slot is filled into the translated
    // text, which is how a reason without a translation reaches the player unchanged.
    const std::string shown =
        line.key.empty() ? "" : sky::fillTextSlot(sky::localText(w.world(), line.key), line.slot);
    EXPECT_EQ(shown, c.shown) << c.reason;
  }
}

TEST(VerifiedRuns, AStageWalkedFromTheLobbyIsSentAndCounted) {
  SKIP_WITHOUT_SERVICES();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skyfold-walked-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Written before the world is set up on this folder, because these settings point the game at
  // the test's server and name the player the board rows are checked for.
  std::ofstream(dir / "settings.json") << json{
      {"services_backend", "online"},
      {"server_url", srv::services().url()},
      {"player_name", "Walker"}}.dump();
  sky::app::Options opt;
  opt.contentDir = contentDir();
  const sky::app::WorldSetup setup = [&](sky::World& w, std::string& e) {
    return sky::app::setupWorld(w, opt, e);
  };
  sky::WorldConfig cfg;
  cfg.seed = 3;
  cfg.dataDir = dir.string();
  sky::World world(cfg);
  world.platform().log().setEcho(false);
  world.platform().setPreferredLocales({"en-US"});
  std::string err;
  ASSERT_TRUE(setup(world, err)) << err;
  sky::app::StageRecorder recorder(contentDir(), 3);
  world.platform().runWatch().setAvailable(true);
  sky::app::GameWatch watch(recorder, setup);
  // Passed to the walk and also called by tick below, so the recorder sees the frames of both. A
  // frame it missed would be absent from the recording, and the replay would end in another state.
  auto after = [&](sky::World& w) {
    recorder.afterTick(w);
    watch.afterTick(w);
  };
  std::vector<sky::app::WalkStep> steps;
  ASSERT_TRUE(sky::app::parseWalk("start", steps, err));
  std::ostringstream walkLog;
  ASSERT_TRUE(sky::app::walk(world, steps, walkLog, after).completed) << walkLog.str();
  GameManager* gm = GameManager::instance(world);
  ASSERT_TRUE(gm);
  sky::GameServicesClient& client = gm->client();
  auto tick = [&] {
    world.tick();
    after(world);
  };
  // The recording ends a few seconds after the result; then the run goes out.
  ASSERT_TRUE(srv::until(
      [&] { return client.lastRunCheck().state == sky::RunCheck::State::Checking; }, tick, 60))
      << int(client.lastRunCheck().state) << " " << client.lastRunCheck().reason;
  EXPECT_EQ(client.lastRunCheck().scene, "A_STAGE_1");
  verifyAllPending();
  sky::RunCheck seen;
  // Asked once, and only after the verifier has ended. The wait below stops at the first state
  // other than None, so asking earlier could bring back Checking and fail the test.
  client.refreshRunCheck([&](sky::RunCheck c) { seen = c; });
  ASSERT_TRUE(srv::until([&] { return seen.state != sky::RunCheck::State::None; }, tick, 20));
  EXPECT_EQ(seen.state, sky::RunCheck::State::Counted) << seen.reason;

  // The leaderboard panel says so, and its tabs show the stage's boards with the run on them.
  client.showLeaderboard(gm->leaderboard());
  BoardOverlay* panel = nullptr;
  ASSERT_TRUE(srv::until(
      [&] {
        sky::GameObject* o = world.find("SERVICES_BOARD(Clone)");
        // Looked up again on each frame, as the panel appears some time after it is asked for. The
        // pointer found last is the one used below.
        panel = o ? o->get<BoardOverlay>() : nullptr;
        return panel != nullptr;
      },
      tick, 20));
  ASSERT_TRUE(panel->statusText);
  EXPECT_EQ(panel->statusText->textKey, "services.run.counted");
  EXPECT_EQ(panel->statusText->shownText(), "Last run: counted");
  ASSERT_EQ(panel->tabs.size(), 3u);
  EXPECT_TRUE(panel->tabs[1]->activeSelf());
  for (BoardOverlay::Tab tab : {BoardOverlay::Tab::FastestClear, BoardOverlay::Tab::MostCoins}) {
    panel->selectTab(tab);
    ASSERT_TRUE(srv::until(
        [&] { return !panel->shown().empty() && panel->title->textKey != "services.board.scores"; },
        tick, 20));
    // Other tests' players fly the same stage: the walker's row is marked among them.
    const auto& rows = panel->shown();
    auto it = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.mine; });
    ASSERT_NE(it, rows.end());
    const BoardOverlay::Row& row = *it;
    EXPECT_EQ(row.name, "Walker");
    EXPECT_FALSE(row.rank.empty());
    EXPECT_FALSE(row.date.empty());
    if (tab == BoardOverlay::Tab::FastestClear) {  // m:ss.cc of game time
      // For example "1:23.45" has 7 characters with the dot at index 4, the third from the end;
      // longer times only add digits in front.
      EXPECT_TRUE(row.value.size() >= 7 && row.value[row.value.size() - 3] == '.') << row.value;
    }
    // Going back to the total board resets the title. Otherwise the next turn's wait, which only
    // asks for a title other than the total's, would be met at once by the board just checked.
    panel->selectTab(BoardOverlay::Tab::Total);
    ASSERT_TRUE(srv::until([&] { return panel->title->textKey == "services.board.scores"; }, tick));
  }

  // WATCH on the walker's row downloads its verified run, and the viewer plays it to the state
  // hash the verifier accepted.
  panel->selectTab(BoardOverlay::Tab::MostCoins);
  ASSERT_TRUE(srv::until(
      [&] { return !panel->shown().empty() && panel->title->textKey == "services.board.coins"; },
      tick, 20));
  const auto& rows = panel->shown();
  // The position is needed as well as the row: the panel's row objects are looked up with the same
  // index to find the button beside the walker's entry.
  const size_t mine = static_cast<size_t>(
      std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.mine; }) - rows.begin());
  ASSERT_LT(mine, rows.size());
  const std::string runId = rows[mine].runId;
  ASSERT_FALSE(runId.empty());
  sky::GameObject* watchButton = panel->rows[mine]->findChild("WATCH");
  ASSERT_TRUE(watchButton && watchButton->activeInHierarchy());
  const std::optional<sky::Vec2> at = touchPointOf(world, *watchButton);
  ASSERT_TRUE(at);
  // Press and release each get a tick of their own, so the game sees the pointer go down and come
  // up at the same point.
  world.input().setPointer(true, *at);
  tick();
  world.input().setPointer(false, *at);
  tick();
  ASSERT_TRUE(srv::until([&] { return watch.watching(); }, tick, 20));
  EXPECT_TRUE(world.find("SERVICES_BOARD(Clone)")) << "the board closed on WATCH";
  sky::app::ReplayViewer& viewer = *watch.viewer();
  EXPECT_EQ(viewer.recording().scene, "A_STAGE_1");
  viewer.setSpeedIndex(static_cast<int>(sky::app::ReplayViewer::kSpeeds.size()) - 1);
  while (!viewer.finished()) viewer.advance(10);
  // The query gives a hash only for a verified run, so an unverified one would fail the comparison
  // too.
  EXPECT_EQ(std::to_string(viewer.stateHash()),
            srv::services().sql(
                "SELECT claimed_hash FROM runs WHERE status = 'verified' AND id = " + runId));
  watch.stop();
  std::filesystem::remove_all(dir);
}

TEST(VerifiedRuns, AStageStartedStraightAwayAndFastForwardedIsCounted) {
  // The game started in a stage (the command line's --scene, the page's address), flown by the
  // autopilot with the developer fast-forward (D) pressed: its coins go on flying to the craft
  // after the result, and the run still verifies to what the result paid.
  SKIP_WITHOUT_SERVICES();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skyfold-straight-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.json") << json{
      {"services_backend", "online"},
      {"server_url", srv::services().url()},
      {"player_name", "Racer"}}.dump();
  sky::app::Options opt;
  opt.contentDir = contentDir();
  opt.dataDir = dir.string();
  opt.scene = "A_STAGE_1";
  opt.dev = true;
  opt.language = 1;
  sky::World world(sky::app::worldConfig(opt));
  std::string err;
  ASSERT_TRUE(sky::app::startWorld(world, opt, err)) << err;
  world.platform().log().setEcho(false);
  sky::app::StageRecorder recorder(contentDir(), opt.seed);
  // Started once the stage is set up and before the first tick, so the recording begins with the
  // first frame the autopilot flies.
  recorder.start(world);
  Autopilot pilot(opt.seed);
  GameManager* gm = GameManager::instance(world);
  ASSERT_TRUE(gm);
  sky::GameServicesClient& client = gm->client();
  // D held down: the key repeats, and each press sets the time scale to 9 again (the result
  // panel stops the game's time, a press restarts it).
  int64_t frame = 0, resultFrame = -1;
  float scoreAtResult = -1;
  auto tick = [&] {
    pilot.drive(world);
    ++frame;
    // The key is down on frames 20, 40, 60 and so on and up on those between, so each of them
    // counts as a new press.
    world.input().setKey(sky::Key::Developer, frame % 20 == 0);
    world.tick();
    recorder.afterTick(world);
    // Catches only the first frame with a result. The score is kept from that moment so that coins
    // arriving later can be told apart.
    if (resultFrame < 0 && currentOutcome(world) != RunOutcome::Running) {
      resultFrame = frame;
      scoreAtResult = currentFigures(world).coinScore;
    }
  };
  ASSERT_TRUE(srv::until(
      [&] { return client.lastRunCheck().state == sky::RunCheck::State::Checking; }, tick, 120))
      << int(client.lastRunCheck().state) << " " << client.lastRunCheck().reason;
  // Makes sure the case really occurred: without a coin landing after the result, the comparison
  // of flown and claimed coins below would prove little.
  EXPECT_GT(currentFigures(world).coinScore, scoreAtResult) << "no coin arrived after the result";
  verifyAllPending();
  sky::RunCheck seen;
  client.refreshRunCheck([&](sky::RunCheck c) { seen = c; });
  ASSERT_TRUE(srv::until([&] { return seen.state != sky::RunCheck::State::None; }, tick, 20));
  EXPECT_EQ(seen.state, sky::RunCheck::State::Counted) << seen.reason;
  EXPECT_EQ(srv::services().sql("SELECT coins = claimed_coins FROM runs WHERE id = " + seen.runId),
            "t");
  std::filesystem::remove_all(dir);
}

TEST(VerifiedRuns, ARunThatCrashesTheVerifierIsRefusedAfterItsAttempts) {
  SKIP_WITHOUT_SERVICES();
  srv::Session eve = srv::signInDevice(srv::services().url(), "Eve");
  const int64_t id = submit(eve.token, runBody(genuineRun("A_STAGE_1"), "crashing-run-1"));
  const std::string abortOn = std::to_string(id);
  // Each round is a fresh process that takes the run, aborts on it and leaves it pending, which
  // uses up the two attempts allowed.
  for (int i = 0; i < 2; ++i) {
    Verifier crash("crash", {"--once", "--max-attempts", "2", "--abort-on-run", abortOn});
    EXPECT_EQ(crash.wait(), -1) << crash.output();  // aborted: no verdict
    EXPECT_EQ(runStatus(eve.token, id)["status"], "pending");
  }
  // The third taker does not fly it again.
  Verifier next("next", {"--once", "--max-attempts", "2", "--abort-on-run", abortOn});
  // It carries the same abort option, so flying the run would end it by a signal and give -1. An
  // exit status of 0 shows that it refused without flying. Taking the run still counts, so the
  // stored attempts are 3 while the reason speaks of 2 stops.
  ASSERT_EQ(next.wait(), 0) << next.output();
  const json s = runStatus(eve.token, id);
  EXPECT_EQ(s["status"], "refused");
  EXPECT_EQ(s.value("reason", ""), "the run stopped the checker 2 times; it is not counted");
  EXPECT_EQ(srv::services().sql("SELECT attempts FROM run_attempts WHERE run_id = " + abortOn),
            "3");
}

#endif
