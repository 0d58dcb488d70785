// The content stamp: the start skips the full content check only while the stamp holds the hash
// of the content as loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/content_stamp.h"
#include "app/options.h"
#include "app/setup.h"
#include "engine/core/world.h"
#include "tests/support/temp_folder.h"

namespace {

// A content folder whose one scene copies a template nobody declares: only the scene's own
// compile (the full check) finds that.
void writeBrokenContent(const skytest::TempFolder& f) {
  f.write("content/scenes/s.json",
          R"({"scene": "S", "objects": [{"template": "NOBODY", "name": "A"}]})");
  f.write("content/texts/t.json", R"({"texts": {}})");
}

}  // namespace

TEST(ContentStamp, AnyChangeToTheFolderMakesTheStampStale) {
  struct Case {
    const char* what;
    void (*change)(const skytest::TempFolder&);
  };
  const Case cases[] = {
      {"a byte changed",
       [](const skytest::TempFolder& f) {
         f.write("content/scenes/s.json", R"({"scene": "S", "objects": []} )");
       }},
      {"a file added",
       [](const skytest::TempFolder& f) { f.write("content/art/a.svg", "<svg/>"); }},
      {"a file renamed",
       [](const skytest::TempFolder& f) {
         std::filesystem::rename(f.file("content/texts/t.json"), f.file("content/texts/u.json"));
       }},
      {"the stamp broken", [](const skytest::TempFolder& f) { f.write("stamp", "12345\n"); }},
      {"the stamp missing",
       [](const skytest::TempFolder& f) { std::filesystem::remove(f.file("stamp")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    skytest::TempFolder f;
    writeBrokenContent(f);
    std::ostringstream log;
    ASSERT_TRUE(sky::app::writeContentStamp(f.file("stamp"), f.file("content"), log));
    std::string why;
    EXPECT_TRUE(sky::app::contentStampMatches(f.file("stamp"), f.file("content"), why)) << why;
    c.change(f);
    EXPECT_FALSE(sky::app::contentStampMatches(f.file("stamp"), f.file("content"), why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(ContentStamp, StartChecksInFullUnlessTheStampIsCurrent) {
  skytest::TempFolder stamped, other;
  writeBrokenContent(stamped);
  writeBrokenContent(other);
  other.write("content/texts/t.json", R"({"texts": {"K": ["a", "b", "c", "d", "e"]}})");
  std::ostringstream log;
  ASSERT_TRUE(sky::app::writeContentStamp(stamped.file("stamp"), stamped.file("content"), log));

  // The stamp stands for the check: the scene's fault is not looked for.
  sky::app::Options opt;
  opt.contentDir = stamped.file("content");
  opt.contentStamp = stamped.file("stamp");
  std::string error;
  {
    sky::World world;
    EXPECT_TRUE(sky::app::setupWorld(world, opt, error)) << error;
  }
  // Another folder's stamp is stale: the full check runs and finds it.
  opt.contentDir = other.file("content");
  error.clear();
  sky::World world;
  EXPECT_FALSE(sky::app::setupWorld(world, opt, error));
  EXPECT_NE(error.find("NOBODY"), std::string::npos) << error;
}
