// What one file gives another: a copy's inputs ("with"), a template's properties read by a
// scene, the per-row lists a scene table gives a template, and the table's column checks.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "tests/engine/content/test_components.h"

using namespace sky;
using namespace skytest;

namespace {

// A unit whose copies are wired through inputs: "goal" lands on the root and on a part,
// "count" on the part only, "none" nowhere (a unit that takes no such thing says so).
const char* kUnit = R"({"templates": [
  {"name": "UNIT",
   "inputs": {"goal": {".": {"TestKinds": "object"}, "PART": {"TestKinds": "object"}},
              "count": {"PART": {"TestKinds": ["count"]}},
              "none": {}},
   "components": {"TestKinds": {"label": "unit"}},
   "children": [{"name": "PART", "components": {"TestKinds": {"count": 2}}}]},
  {"name": "MANAGER", "components": {"TestKinds": {"label": "manager"}}}
]})";

std::shared_ptr<content::Library> libraryOf(const char* templates, const char* scenes) {
  auto lib = std::make_shared<content::Library>();
  lib->addFile("templates/t.json", templates);
  lib->addFile("scenes/s.json", scenes);
  lib->compileTemplates();
  return lib;
}

std::string validate(content::Library& lib) {
  content::Diagnostics all;
  lib.validateAll(all);
  std::ostringstream out;
  all.print(out);
  return out.str();
}

TEST(TemplateInputs, ACopySetsTheFieldsItsTemplateDeclares) {
  auto lib = libraryOf(kUnit, R"({"scene": "S", "objects": [
    {"name": "GOAL"},
    {"template": "UNIT", "name": "WIRED", "with": {"goal": "/GOAL", "count": 4, "none": "/GOAL"},
     "components": {"TestKinds": {"speed": 3}}},
    {"template": "UNIT", "name": "PLAIN"}
  ]})");
  EXPECT_EQ(validate(*lib), "");
  World w;
  content::install(w, lib);
  ASSERT_TRUE(w.loadSceneNow("S"));
  GameObject* goal = w.find("GOAL");
  const auto* root = w.find("WIRED")->get<TestKinds>();
  const auto* part = w.find("WIRED")->findChild("PART")->get<TestKinds>();
  EXPECT_EQ(root->object.get(), goal);
  EXPECT_EQ(part->object.get(), goal);
  EXPECT_EQ(part->count, 4);
  EXPECT_EQ(root->label, "unit");   // the template's own values stay
  EXPECT_FLOAT_EQ(root->speed, 3);  // and the copy's components still apply
  // A copy without inputs keeps the template's values.
  EXPECT_FALSE(w.find("PLAIN")->get<TestKinds>()->object.isSet());
  EXPECT_EQ(w.find("PLAIN")->findChild("PART")->get<TestKinds>()->count, 2);
}

// property() reads a template's value (or a default for one it lacks); && || and ?: only
// evaluate what they need, so a stage without a boss never asks for a boss's unit.
TEST(TemplateProperties, ScenesReadThemAndShortCircuitGuardsTheLookups) {
  auto lib =
      libraryOf(R"({"template": {"name": "UNIT", "properties": {"ahead": 27.5, "boss": true}}})",
                R"({
    "scenes": {"name": "S_${i}", "count": 2},
    "vars": {"UNIT": "${i == 1 ? 'UNIT' : ''}",
             "AHEAD": "${UNIT != '' ? property(UNIT, 'ahead') : 0}",
             "FAR": "${UNIT != '' ? property(UNIT, 'far', 41) : 1}",
             "BOSS": "${UNIT == '' || property(UNIT, 'boss')}"},
    "objects": [{"name": "O", "components": {"TestKinds": {
      "speed": "${AHEAD}", "count": "${FAR}", "flag": "${BOSS && hasTemplate('UNIT')}"}}}]
  })");
  EXPECT_EQ(validate(*lib), "");
  World w;
  content::install(w, lib);
  ASSERT_TRUE(w.loadSceneNow("S_1"));
  const auto* k = w.find("O")->get<TestKinds>();
  EXPECT_FLOAT_EQ(k->speed, 27.5f);
  EXPECT_EQ(k->count, 41);
  EXPECT_TRUE(k->flag);
  ASSERT_TRUE(w.loadSceneNow("S_0"));
  EXPECT_FLOAT_EQ(w.find("O")->get<TestKinds>()->speed, 0);
}

// A table's lists give a template one entry per row, indexed by the row's variable; entries
// before the first row (and a row of the wrong kind) hold the kind's zero.
TEST(SceneTable, ListsGiveATemplateOneEntryPerRow) {
  auto lib = libraryOf(kUnit, R"({
    "scenes": {"name": "ROW_${N}", "var": "N", "from": 2, "columns": ["stars", "tag"],
               "check": {"stars": "whole", "tag": "text"},
               "rows": [[5, "a"], [7, "b"], [9, "c"]]},
    "lists": {"MANAGER": {"TestKinds": {"numbers": "stars"}}},
    "objects": []
  })");
  EXPECT_EQ(validate(*lib), "");
  World w;
  content::install(w, lib);
  Template* t = w.findTemplate("MANAGER");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->root()->get<TestKinds>()->numbers, (std::vector<int32_t>{0, 0, 5, 7, 9}));
  EXPECT_EQ(t->root()->get<TestKinds>()->label, "manager");
}

// A repeat's rows (or each) may come from a variable, so that a table of tables (a row per ring
// tile, each with its own props) drives nested repeats.
TEST(SceneTable, RepeatsTakeTheirRowsFromAVariable) {
  auto lib = libraryOf(kUnit, R"({
    "scene": "S",
    "vars": {"KIND": {"TREE": {"count": 4}, "ROCK": {"count": 2}}},
    "objects": [{"repeat": {"var": "t", "each": [{"props": [["TREE", 1], ["ROCK", 2]]}, {"props": []}]},
                 "object": {"name": "TILE_${t}", "children": [
                   {"repeat": {"var": "k", "columns": ["kind", "x"], "rows": "${props}"},
                    "object": {"name": "${kind}_${k}", "position": ["${x}", 0, 0],
                               "components": {"TestKinds": {"count": "${KIND[kind].count}"}}}}]}}]
  })");
  EXPECT_EQ(validate(*lib), "");
  World w;
  content::install(w, lib);
  ASSERT_TRUE(w.loadSceneNow("S"));
  EXPECT_EQ(w.find("TILE_0")->childCount(), 2);
  EXPECT_EQ(w.find("TILE_1")->childCount(), 0);
  EXPECT_EQ(w.find("TILE_0")->findChild("ROCK_1")->get<TestKinds>()->count, 2);
  EXPECT_EQ(w.find("TILE_0")->findChild("ROCK_1")->localPosition(), Vec3(2, 0, 0));
}

// Each row's values are checked against their column's kind and rules; an error names the
// file, the row's scene, the row and the column, and only that row's scene is refused.
TEST(SceneTable, ChecksNameTheFileRowAndColumnOfABadValue) {
  auto lib = libraryOf(kUnit, R"({
    "scenes": {"name": "ROW_${N}", "var": "N", "from": 1,
               "columns": ["speed", "unit", "story", "ground"],
               "check": {"speed": "number",
                         "unit": {"rule": "${unit == 'END' || hasTemplate(unit)}",
                                  "says": "END or a unit template"},
                         "story": ["bool", {"rule": "${!story || N == 1}", "says": "true only on row 1"}],
                         "ground": "color"},
               "rows": [[4.5, "UNIT", true, "#2f5f3a"],
                        ["fast", "END", false, [0.1, 0.2, 0.3]],
                        [5, "UINT", false, "#2f5f3a"],
                        [5, "END", 1, "green"],
                        [5, "END", true, "#2f5f3a"]]},
    "objects": [{"name": "O"}]
  })");
  const std::string out = validate(*lib);
  for (const char* want :
       {"scenes/s.json [ROW_2]: row 2: speed: expected a number, got string \"fast\"",
        "scenes/s.json [ROW_3]: row 3: unit: expected END or a unit template, got string \"UINT\"",
        "scenes/s.json [ROW_4]: row 4: story: expected true or false, got number 1",
        "scenes/s.json [ROW_4]: row 4: ground: expected a colour",
        "scenes/s.json [ROW_5]: row 5: story: expected true only on row 1, got true"})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  EXPECT_EQ(out.find("[ROW_1]"), std::string::npos) << out;
  World w;
  w.platform().log().setEcho(false);
  content::install(w, lib);
  ASSERT_TRUE(w.loadSceneNow("ROW_1"));
  EXPECT_NE(w.find("O"), nullptr);
  ASSERT_TRUE(w.loadSceneNow("ROW_3"));
  EXPECT_EQ(w.find("O"), nullptr);
}

}  // namespace
