// The debug dump of a running world: it lists every object, component and field, and it loads
// back as a scene with the same state hash.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/dump.h"
#include "engine/content/library.h"
#include "engine/core/world.h"
#include "tests/engine/content/test_components.h"

using namespace sky;

namespace {

std::string text(const World& w) {
  std::ostringstream out;
  content::dumpWorld(w, out);
  return out.str();
}

TEST(Dump, RoundTripKeepsTheStateHash) {
  auto lib = content::loadLibrary(skytest::fixtureDir("good"));
  ASSERT_TRUE(lib->errors().empty());
  World first;
  content::install(first, lib);
  ASSERT_TRUE(first.loadSceneNow("KINDS"));
  // Change values at run time so the dump shows live state, not the file.
  first.find("HOLDER")->get<skytest::TestKinds>()->label = "changed \"quoted\"";
  first.find("WORLD/FAR")->setLocalPosition(Vec3(0.1f, -3.25f, 7));
  first.find("WORLD/FAR")->rotate(Vec3(10, 20, 30));

  std::string dumped = text(first);
  EXPECT_NE(dumped.find("\"TestKinds\""), std::string::npos);
  EXPECT_NE(dumped.find("\"label\": \"changed \\\"quoted\\\"\""), std::string::npos);
  EXPECT_NE(dumped.find("\"effect\": \"FX_HIT\""), std::string::npos);
  EXPECT_NE(dumped.find("\"PLACED_SHOT\""), std::string::npos);

  // Load the dump as a scene of its own next to the same templates.
  auto json = content::Json::parse(dumped);
  json["scene"] = "RELOADED";
  auto lib2 = std::make_shared<content::Library>();
  lib2->loadDirectory(skytest::fixtureDir("good"));
  lib2->addFile("dump.json", json.dump());
  content::Diagnostics diag;
  World second;
  content::install(second, lib2);
  ASSERT_TRUE(lib2->buildScene(second, "RELOADED", &diag));
  for (const auto& e : diag.errors()) ADD_FAILURE() << e.text();

  EXPECT_EQ(first.stateHash(true), second.stateHash(true));
  EXPECT_EQ(first.stateHash(false), second.stateHash(false));
  auto reloaded = content::Json::parse(text(second));
  reloaded["scene"] = "KINDS";
  // Object ids in the dump come from slots, which both worlds fill alike.
  EXPECT_EQ(reloaded, content::Json::parse(dumped));
}

TEST(Dump, FieldHashSeesFieldValuesAndReferenceTargets) {
  auto lib = content::loadLibrary(skytest::fixtureDir("good"));
  World w;
  content::install(w, lib);
  ASSERT_TRUE(w.loadSceneNow("KINDS"));
  auto* k = w.find("HOLDER")->get<skytest::TestKinds>();
  const uint64_t base = w.stateHash(true);
  EXPECT_EQ(w.stateHash(true), base);

  k->numbers.push_back(1);
  EXPECT_NE(w.stateHash(true), base);
  EXPECT_EQ(w.stateHash(false), w.stateHash(false));
  k->numbers.pop_back();
  EXPECT_EQ(w.stateHash(true), base);

  k->object = w.find("WORLD/PIVOT");
  EXPECT_NE(w.stateHash(true), base);
  k->object = w.find("WORLD/FAR");
  EXPECT_EQ(w.stateHash(true), base);

  k->setEnabled(false);
  EXPECT_NE(w.stateHash(true), base);
}

}  // namespace
