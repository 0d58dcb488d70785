// A world without a data folder of its own makes a scratch folder and removes only that.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "tests/support/temp_folder.h"

namespace {

/// Sets an environment variable for the object's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

}  // namespace

// When the scratch folder cannot be made, the world says so and saves nothing; it must never
// take the temporary folder itself for its own and remove it, with everything in it.
TEST(ScratchFolder, AFailedScratchFolderLeavesTheTemporaryFolderAlone) {
  skytest::TempFolder folder;
  // A temporary folder whose path is so long that no "skyfold-XXXXXX" fits inside it
  // (ENAMETOOLONG): a failure of mkdtemp that root cannot get past either.
  std::filesystem::path tmp = folder.path();
  while (tmp.string().size() < 3800) tmp /= std::string(200, 'd');
  tmp /= std::string(4085 - tmp.string().size() - 1, 't');  // a path of 4085 bytes
  std::filesystem::create_directories(tmp);
  for (int i = 0; i < 7; ++i) std::ofstream(tmp / ("u" + std::to_string(i))) << i;

  {
    ScopedEnv env("TMPDIR", tmp.string());
    sky::World w;
    w.platform().log().setEcho(false);
    EXPECT_TRUE(w.platform().log().contains("cannot create a scratch data folder"));
    std::string error;
    EXPECT_FALSE(w.platform().storage().write("save", "x", &error));
    EXPECT_NE(error.find("no data folder"), std::string::npos) << error;
  }
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(std::filesystem::exists(tmp / ("u" + std::to_string(i)))) << i;
}

TEST(ScratchFolder, AScratchFolderGoesWithItsWorld) {
  std::string dir;
  {
    sky::World w;
    dir = w.platform().storage().folder();
    ASSERT_TRUE(w.platform().storage().write("save", "x"));
    EXPECT_TRUE(std::filesystem::exists(dir));
  }
  EXPECT_FALSE(std::filesystem::exists(dir));
}
