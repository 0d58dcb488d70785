// The cache of content checks: a start skips the full check only for the exact content and
// program that passed it before.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/content_check_cache.h"
#include "app/options.h"
#include "app/setup.h"
#include "engine/core/world.h"
#include "tests/support/temp_folder.h"

namespace {

// The texts file is the same in every test, so the scene passed in alone decides whether the
// folder passes the full check.
void writeContent(const skytest::TempFolder& f, const char* scene) {
  f.write("content/scenes/s.json", scene);
  f.write("content/texts/t.json", R"({"texts": {}})");
}

constexpr const char* kCleanScene = R"({"scene": "S", "objects": [{"name": "A"}]})";
// A copy of a template nobody declares: only the scene's own compile (the full check) finds it.
constexpr const char* kBrokenScene =
    R"({"scene": "S", "objects": [{"template": "NOBODY", "name": "A"}]})";

}  // namespace

// Each case remembers a key in a fresh folder, applies its change and looks up the key the change
// returns. Only the untouched case may hit, and a miss must give a reason.
TEST(ContentCheckCache, AnyChangeOfContentProgramOrEntryChecksAgain) {
  struct Case {
    const char* what;
    // Changes the folder or the cache and returns the key of the next start.
    std::string (*change)(const skytest::TempFolder&, const std::string& key);
  };
  const Case cases[] = {
      {"nothing changed", [](const skytest::TempFolder&, const std::string& key) { return key; }},
      {"a content byte changed",
       [](const skytest::TempFolder& f, const std::string&) {
         // The trailing space leaves the JSON's meaning alone, so the miss shows that the key
         // follows the bytes and not the parsed scene.
         f.write("content/scenes/s.json", std::string(kCleanScene) + " ");
         return sky::app::contentCheckKey(f.file("content"), "0.1 100 7");
       }},
      {"a file added beside the loaded ones",
       [](const skytest::TempFolder& f, const std::string&) {
         f.write("content/art/a.svg", "<svg/>");
         return sky::app::contentCheckKey(f.file("content"), "0.1 100 7");
       }},
      {"another build of the program",
       [](const skytest::TempFolder& f, const std::string&) {
         return sky::app::contentCheckKey(f.file("content"), "0.1 100 8");
       }},
      {"the entry garbled",
       [](const skytest::TempFolder& f, const std::string& key) {
         // The key stays valid here, so the miss has to come from reading the entry. Cutting every
         // file in the folder avoids depending on how entries are named.
         for (const auto& e : std::filesystem::directory_iterator(f.file("cache")))
           std::filesystem::resize_file(e.path(), 10);
         return key;
       }},
      {"the cache removed",
       [](const skytest::TempFolder& f, const std::string& key) {
         std::filesystem::remove_all(f.file("cache"));
         return key;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    skytest::TempFolder f;
    writeContent(f, kCleanScene);
    const std::string key = sky::app::contentCheckKey(f.file("content"), "0.1 100 7");
    ASSERT_FALSE(key.empty());
    std::ostringstream log;
    // Without this assertion a failed write would let every case that expects a miss pass for the
    // wrong reason.
    ASSERT_TRUE(sky::app::rememberContentCheck(f.file("cache"), key, log));
    const std::string next = c.change(f, key);
    std::string why;
    // The label picks the expected result, so rewording the first case's text would turn its
    // expected hit into a miss.
    const bool same = std::string(c.what) == "nothing changed";
    EXPECT_EQ(sky::app::contentCheckRemembered(f.file("cache"), next, why), same) << why;
    if (!same) {
      EXPECT_FALSE(why.empty());
    }
  }
  // Without a program identity or a folder to read there is no key, and nothing is remembered.
  skytest::TempFolder f;
  EXPECT_TRUE(sky::app::contentCheckKey(f.file("none"), "0.1 100 7").empty());
  EXPECT_TRUE(sky::app::contentCheckKey(f.file(""), "").empty());
  std::string why;
  EXPECT_FALSE(sky::app::contentCheckRemembered(f.file("cache"), "", why));
}

TEST(ContentCheckCache, FoldersTakingTurnsKeepTheirChecksUntilSixteenNewerOnes) {
  skytest::TempFolder f;
  std::ostringstream log;
  std::string why;
  // The keys differ only in their final number, so entries must be told apart by the whole key.
  auto key = [](int n) { return "0123456789abcdef 0.1 100 " + std::to_string(n); };
  // Seventeen keys, 0 to 16, are one more than the cache keeps, so key 0 drops out as the oldest.
  for (int n = 0; n < 17; ++n)
    ASSERT_TRUE(sky::app::rememberContentCheck(f.file("cache"), key(n), log));
  // Key 1 is the oldest one left by now, and renewing it must not push out any of keys 2 to 16.
  ASSERT_TRUE(sky::app::rememberContentCheck(f.file("cache"), key(1), log));  // again: newest
  for (int n = 1; n < 17; ++n)
    EXPECT_TRUE(sky::app::contentCheckRemembered(f.file("cache"), key(n), why)) << n << why;
  EXPECT_FALSE(sky::app::contentCheckRemembered(f.file("cache"), key(0), why));
}

TEST(ContentCheckCache, OnlyACleanStartIsRemembered) {
  skytest::TempFolder clean, broken;
  writeContent(clean, kCleanScene);
  writeContent(broken, kBrokenScene);
  // The lookups below must build their key from the same identity that setup uses, or the last one
  // would miss.
  const std::string program = sky::app::programIdentity();
  ASSERT_FALSE(program.empty());
  sky::app::Options opt;
  // The cache lies beside the content folder, since an entry written inside it would count as an
  // added file and change the key.
  opt.cacheDir = clean.file("cache");
  std::string error, why;

  opt.contentDir = broken.file("content");
  {
    sky::World world;
    EXPECT_FALSE(sky::app::setupWorld(world, opt, error));
    // Finding the template's name shows that the scene's compile failed, and not some earlier step
    // of the setup.
    EXPECT_NE(error.find("NOBODY"), std::string::npos) << error;
  }
  EXPECT_FALSE(sky::app::contentCheckRemembered(
      opt.cacheDir, sky::app::contentCheckKey(opt.contentDir, program), why));

  opt.contentDir = clean.file("content");
  sky::World world;
  EXPECT_TRUE(sky::app::setupWorld(world, opt, error)) << error;
  // This hit also backs the miss above: a key built this way does find what a start remembered.
  EXPECT_TRUE(sky::app::contentCheckRemembered(
      opt.cacheDir, sky::app::contentCheckKey(opt.contentDir, program), why))
      << why;
}
