// The corrupt-input corpora (tests/reliability/corpus, written by make_corpus.py): every save
// file, content file and recording is read without a crash; a save that is not this game's
// profile is kept aside byte for byte and the game starts from the default record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/library.h"
#include "engine/core/recording.h"
#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "tests/fuzz/catalogue.h"
#include "tests/reliability/reliability_fixture.h"

using reltest::at;

namespace {

namespace fs = std::filesystem;

// The start of `name` ("ok-", "bad-", "whole-") tells the tests which result to expect for
// `bytes`.
struct CorpusFile {
  std::string name;
  std::string bytes;
};

std::vector<CorpusFile> corpus(const std::string& kind) {
  std::vector<CorpusFile> out;
  // The path starts at the source folder, so the tests do not depend on the working directory. If
  // the folder is missing, the iterator throws and the test fails.
  for (const auto& e :
       fs::directory_iterator(fs::path(SKY_SOURCE_DIR) / "tests/reliability/corpus" / kind)) {
    // Binary mode keeps the bytes unchanged, which the byte-for-byte comparisons below need.
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    out.push_back({e.path().filename().string(), ss.str()});
  }
  // Directory order is unspecified; sorting by name gives the same order of cases on every
  // machine.
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.name < b.name; });
  return out;
}

bool startsWith(const std::string& s, const char* prefix) {
  // Searching backwards from position 0 can match only at the start, so "bad-ok-" does not count
  // as starting with "ok-".
  return s.rfind(prefix, 0) == 0;
}

// Every counter and table of a loaded record lies in the range the game can work with.
void expectNormal(const PlayerData& p) {
  EXPECT_EQ(p.marker, kProfileMarker);
  // A NaN fails this check too, since every ordered comparison with NaN is false.
  EXPECT_GE(p.coin, 0.f);
  EXPECT_LE(p.coin, static_cast<float>(kMaxCounter));
  for (int32_t c : {p.totalScore, p.starTotal, p.highestCleared, p.startScreenStage}) {
    EXPECT_GE(c, 0);
    EXPECT_LE(c, kMaxCounter);
  }
  PlayerData copy = p;  // the level look-ups are not const
  for (int k = 1; k <= 11; ++k) {
    EXPECT_GE(*copy.craftLevel(k), 0);
    EXPECT_LE(*copy.craftLevel(k), kMaxCraftLevel);
    EXPECT_LE(*copy.miniCraftLevel(k), kMaxCraftLevel);
  }
  for (bool hard : {false, true})
    for (int k = 1; k <= 4; ++k) {
      // The lower bound keeps look-ups by stage inside the table even when the file held a shorter
      // one; the upper bound keeps a huge table from being carried along.
      EXPECT_GE(p.starArray(k, hard)->size(), static_cast<size_t>(kStageTableLength));
      EXPECT_LE(p.starArray(k, hard)->size(), static_cast<size_t>(kStageTableMaxLength));
    }
}

}  // namespace

TEST(SaveCorpus, EveryFileIsReadOrKeptAsideWhole) {
  const std::vector<CorpusFile> files = corpus("saves");
  // Without a minimum count, an empty or half-copied corpus would pass without testing much.
  ASSERT_GT(files.size(), 40u);
  for (const CorpusFile& f : files) {
    SCOPED_TRACE(f.name);
    skytest::TempFolder folder;
    folder.write("save", f.bytes);
    sky::World w(at(folder));
    w.platform().log().setEcho(false);
    // Adding the component reads the profile, so the file must be in the folder before this line
    // and the log can be checked right after it.
    DataManager* dm = w.create("DataManager")->add<DataManager>();
    const bool loaded = w.platform().log().contains("로드성공");
    // A file with neither prefix may load or be refused; the checks below then hold it to
    // whichever happened.
    if (startsWith(f.name, "ok-")) {
      EXPECT_TRUE(loaded);
    } else if (startsWith(f.name, "bad-")) {
      EXPECT_FALSE(loaded);
    }
    if (loaded) {
      expectNormal(dm->nowPlayer);
      EXPECT_EQ(folder.read("save"), f.bytes) << "a file that was read is left as it was";
    } else {
      EXPECT_EQ(dm->nowPlayer, defaultPlayerData());
      const std::vector<std::string> names = folder.names();
      // Exactly one name means that "save" itself is gone: the file was moved aside, not copied.
      ASSERT_EQ(names.size(), 1u);
      EXPECT_TRUE(startsWith(names[0], "save.corrupt-")) << names[0];
      EXPECT_EQ(folder.read(names[0]), f.bytes);
    }
    // Whatever happened, the next save point writes a profile that reads back the same.
    ASSERT_TRUE(dm->saveProfile());
    PlayerData back = defaultPlayerData();
    ASSERT_TRUE(playerDataFromJson(folder.read("save"), back));
    EXPECT_EQ(back, dm->nowPlayer);
  }
}

TEST(ContentCorpus, EveryFileLoadsOrGivesNamedErrors) {
  const std::vector<CorpusFile> files = corpus("content");
  ASSERT_GT(files.size(), 300u);
  for (const CorpusFile& f : files) {
    SCOPED_TRACE(f.name);
    sky::content::Library lib;
    lib.addFile("templates/catalogue.json", skytest::kSmallCatalogue);
    lib.addFile("scenes/" + f.name, f.bytes);
    // Templates are compiled once both files are in the library and before validation, so a scene
    // can use the catalogue's templates.
    lib.compileTemplates();
    sky::content::Diagnostics diag;
    lib.validateAll(diag);
    if (startsWith(f.name, "whole-")) {
      std::ostringstream errors;
      diag.print(errors);
      EXPECT_EQ(diag.count(), 0u) << errors.str();
    }
    for (const sky::content::ContentError& e : diag.errors()) {
      // Only the start has to match, so a location may follow the file name, but an error blamed
      // on the catalogue fails.
      EXPECT_EQ(e.file.rfind("scenes/" + f.name, 0), 0u) << e.text();
      EXPECT_FALSE(e.message.empty());
    }
    // A scene that checks cleanly builds and runs a frame.
    for (const std::string& scene : lib.sceneNames()) {
      sky::content::Diagnostics one;
      sky::World w;
      w.platform().log().setEcho(false);
      // The build gets its own diagnostics and world for each scene. A refused build is accepted
      // here; one that succeeds must also get through a tick.
      if (lib.buildScene(w, scene, &one)) w.tick();
    }
  }
}

TEST(RecordingCorpus, EveryFileIsReadOrRefusedWithAReason) {
  const std::vector<CorpusFile> files = corpus("recordings");
  ASSERT_GT(files.size(), 20u);
  for (const CorpusFile& f : files) {
    SCOPED_TRACE(f.name);
    sky::Recording r;
    std::string error;
    // Files without a known prefix may go either way, but an accepted recording must keep to the
    // frame limit and a refused one must give a reason.
    const bool ok = sky::Recording::fromJson(f.bytes, r, error);
    if (startsWith(f.name, "ok-")) {
      EXPECT_TRUE(ok) << error;
    } else if (startsWith(f.name, "bad-")) {
      EXPECT_FALSE(ok);
    }
    if (ok) {
      EXPECT_LE(r.frames.size(), sky::kMaxRecordedFrames);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}
