// Platform services: the data folder's atomic file replace and the stored settings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/world.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

/// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "skyfold-test-XXXXXX").string();
    // mkdtemp fills in the six X characters in place and returns a pointer into the same buffer,
    // so the template has to be a writable string, and path_ copies the result before tmpl goes
    // out of scope.
    path_ = mkdtemp(tmpl.data());
  }
  ~TempFolder() {
    std::error_code ec;
    // Owner rights come back first because a test may have taken write permission away, and the
    // entries could not be deleted without it. The error_code overloads report failures without
    // throwing, which matters in a destructor.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(path_)) out.push_back(e.path().filename().string());
    // Directory iteration has no specified order, so sorting lets tests compare the whole list
    // exactly.
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::string path_;
};

sky::WorldConfig at(const std::string& folder) {
  sky::WorldConfig c;
  c.dataDir = folder;
  return c;
}

TEST(Storage, WriteReplacesAndReadsBack) {
  TempFolder dir;
  sky::World w(at(dir.path()));
  sky::Storage& s = w.platform().storage();
  EXPECT_FALSE(s.read("save").has_value());
  ASSERT_TRUE(s.write("save", "first"));
  // A long text between two short ones: if the last write left old bytes behind its ten
  // characters, the read below would return a tail of x's.
  ASSERT_TRUE(s.write("save", std::string(100000, 'x')));
  ASSERT_TRUE(s.write("save", "{\"COIN\":1}"));
  EXPECT_EQ(s.read("save"), "{\"COIN\":1}");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"save"})) << "no temporary file left";
}

TEST(Storage, NamesStayInsideTheFolder) {
  TempFolder dir;
  sky::World w(at(dir.path()));
  sky::Storage& s = w.platform().storage();
  for (const char* bad : {"../escape", "a/b", "..", ".", ""}) {
    SCOPED_TRACE(bad);
    std::string error;
    EXPECT_FALSE(s.write(bad, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(s.read(bad).has_value());
  }
  // From this folder "../escape" would resolve to a file beside it, so the parent is checked as
  // well as the return value.
  EXPECT_FALSE(fs::exists(fs::path(dir.path()).parent_path() / "escape"));
}

// A write that fails part way (disk full) leaves the old file whole and no temporary file behind.
TEST(Storage, FailedWriteKeepsTheOldFile) {
  TempFolder dir;
  sky::World w(at(dir.path()));
  sky::Storage& s = w.platform().storage();
  ASSERT_TRUE(s.write("save", "old profile"));
  std::string error;
  bool ok;
  {
    // The text is 64 KiB against a limit of 4096 bytes, so the write cannot complete. The block
    // confines the limit object to this one write.
    skytest::FileSizeLimit limit(4096);
    ok = s.write("save", std::string(64 * 1024, 'n'), &error);
  }
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(s.read("save"), "old profile");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"save"}));
}

TEST(Storage, WriteIntoReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempFolder dir;
  sky::World w(at(dir.path()));
  sky::Storage& s = w.platform().storage();
  ASSERT_TRUE(s.write("save", "old profile"));
  // Read and execute still allow listing the folder and opening its files, but no entry can be
  // created or renamed in it.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(s.write("save", "new profile", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(s.read("save"), "old profile");
}

// Settings written by one run are read by the next run on the same folder.
TEST(Settings, SurviveARestart) {
  TempFolder dir;
  {
    // This world is destroyed at the end of the block, before the second one opens the folder, so
    // the values checked below must have come through the disk.
    sky::World w(at(dir.path()));
    sky::Settings& s = w.platform().settings();
    s.setInt("PP_NUMBER", 7);
    s.setInt("MINI_PP_NUMBER", -3);
    s.setString("LABEL", "하늘 \"sky\"");
    s.setInt("AOUDIO_STOP", 1);
    // The later value wins, and a stored 0 still counts as present: has() tells it apart from a
    // missing key, which also reads as 0.
    s.setInt("AOUDIO_STOP", 0);
  }
  sky::World w(at(dir.path()));
  sky::Settings& s = w.platform().settings();
  EXPECT_EQ(s.getInt("PP_NUMBER"), 7);
  EXPECT_EQ(s.getInt("MINI_PP_NUMBER"), -3);
  EXPECT_EQ(s.getString("LABEL"), "하늘 \"sky\"");
  EXPECT_EQ(s.getInt("AOUDIO_STOP"), 0);
  EXPECT_TRUE(s.has("AOUDIO_STOP"));
  EXPECT_EQ(s.getInt("ABSENT"), 0);
  EXPECT_EQ(s.getString("ABSENT"), "");
  EXPECT_FALSE(s.has("ABSENT"));
}

// A damaged settings file is logged and set aside; the run goes on with defaults.
TEST(Settings, DamagedFileGivesDefaultsAndALogLine) {
  struct Case {
    const char* text;
    bool logged;
  };
  // Three kinds of damage: text that does not parse, valid JSON that is an array instead of an
  // object, and numbers far outside the int range.
  for (const Case& k : {Case{"{not json", true}, Case{"[1,2]", true},
                        Case{"{\"PP_NUMBER\": 1e30, \"MINI\": -1e30}", true}}) {
    const char* text = k.text;
    SCOPED_TRACE(text);
    TempFolder dir;
    {
      std::FILE* f = std::fopen((dir.path() + "/settings.json").c_str(), "w");
      std::fputs(text, f);
      std::fclose(f);
    }
    sky::World w(at(dir.path()));
    sky::Settings& s = w.platform().settings();
    EXPECT_EQ(w.platform().log().contains("settings"), k.logged);
    const int big = s.getInt("PP_NUMBER"), small = s.getInt("MINI");
    // Falling back to the default and clamping to the nearest int are both accepted; any other
    // value from the conversion fails.
    EXPECT_TRUE(big == 0 || big == INT32_MAX) << big;
    EXPECT_TRUE(small == 0 || small == INT32_MIN) << small;
    s.setInt("PP_NUMBER", 2);
    // The first world is still alive here, so the new value must reach the file without waiting
    // for its destruction.
    sky::World again(at(dir.path()));
    EXPECT_EQ(again.platform().settings().getInt("PP_NUMBER"), 2);
  }
}

}  // namespace
