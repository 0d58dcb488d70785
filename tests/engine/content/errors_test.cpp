// Broken content: every kind of error names the file, the object path and the field, and a
// scene with errors builds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "tests/engine/content/test_components.h"

using namespace sky;

namespace {

// Templates the broken scenes may use.
const char* kTemplates = R"({
  "templates": [
    { "name": "T_OK", "children": [{ "name": "PART" }] },
    { "name": "T_IN", "inputs": {"goal": {".": {"TestKinds": "object"}}},
      "components": {"TestKinds": {"count": 2}} }
  ]
})";

// Texts the broken files may use.
const char* kTexts =
    R"({"texts": {"ui.ok": {"ko": "확인", "en": "OK", "ja": "OK", "zh-Hans": "确定",
                                             "zh-Hant": "確定"}}})";

// One row of the table: broken input plus the one error it must raise. Rows are filled by
// position, so a new or moved member shifts the meaning of the rows in kCases. All members point
// to string literals, which live as long as the program, so copies of a row stay valid.
struct BrokenCase {
  // Also becomes the test's name once characters other than letters and digits are replaced, so
  // two rows must still differ after that.
  const char* what;
  // The name the text is registered under, without touching the disk. The error must carry exactly
  // this name, and for scenes the log must contain it too.
  const char* file;
  // The whole file as text. A scene named "S" here also gets the build check at the end of the
  // test; another name, such as the "Q" of the table cases, skips it.
  const char* text;
  // Compared exactly. It runs from the root object down, "A/B" for ONE, or starts at the template,
  // model or text key. An object without a name shows as "?", and an error of the file as a whole
  // has an empty path.
  const char* path;
  // Compared exactly. A field of a component reads "TestKinds.count", and a list element adds its
  // index from 0: in [1, "x"] the bad entry is "TestKinds.numbers[1]". It is empty where no single
  // field is to blame, as with text that is not JSON.
  const char* field;
  // Only a part of the message, so a row can leave out wording it does not care about: "exactly 3"
  // is enough for the fixed array.
  const char* message;
};

// A scene of one object "A" with child "B" carrying the given components.
#define ONE(comps)                                                                              \
  R"({"scene": "S", "objects": [{"name": "A", "children": [{"name": "B", "components": )" comps \
  R"(}]}]})"

// Each row runs in a library of its own, so rows can reuse names like "S", "A" and "M". Only the
// names in kTemplates and kTexts are shared: a row that defines T_OK or ui.ok again does so to
// raise a duplicate error.
const BrokenCase kCases[] = {
    {"unknown component", "scenes/s.json", ONE(R"({"NoSuchThing": {}})"), "A/B", "NoSuchThing",
     "unknown component \"NoSuchThing\""},
    {"unknown field", "scenes/s.json", ONE(R"({"TestTarget": {"valeu": 1}})"), "A/B",
     "TestTarget.valeu", "unknown field of TestTarget (did you mean \"value\"?)"},
    {"string for int", "scenes/s.json", ONE(R"({"TestKinds": {"count": "3"}})"), "A/B",
     "TestKinds.count", "expected a whole number, got string \"3\""},
    {"fraction for int", "scenes/s.json", ONE(R"({"TestKinds": {"count": 1.5}})"), "A/B",
     "TestKinds.count", "expected a whole number"},
    {"number for bool", "scenes/s.json", ONE(R"({"TestKinds": {"flag": 1}})"), "A/B",
     "TestKinds.flag", "expected true or false"},
    {"number for string", "scenes/s.json", ONE(R"({"TestKinds": {"label": 5}})"), "A/B",
     "TestKinds.label", "expected a string"},
    {"short vector", "scenes/s.json", ONE(R"({"TestKinds": {"point": [1, 2]}})"), "A/B",
     "TestKinds.point", "expected a list of 3 numbers"},
    {"bad colour", "scenes/s.json", ONE(R"({"TestKinds": {"tint": "#12"}})"), "A/B",
     "TestKinds.tint", "expected a colour"},
    {"unknown enum name", "scenes/s.json", ONE(R"({"TestKinds": {"mode": "Fly"}})"), "A/B",
     "TestKinds.mode", "expected Idle, Run or Hide, got string \"Fly\""},
    {"fixed array size", "scenes/s.json", ONE(R"({"TestKinds": {"switches": [true]}})"), "A/B",
     "TestKinds.switches", "exactly 3"},
    {"list element kind", "scenes/s.json", ONE(R"({"TestKinds": {"numbers": [1, "x"]}})"), "A/B",
     "TestKinds.numbers[1]", "expected a whole number"},
    {"int below range", "scenes/s.json", ONE(R"({"TestKinds": {"count": 0}})"), "A/B",
     "TestKinds.count", "0 is out of range: must be at least 1"},
    {"float above range", "scenes/s.json", ONE(R"({"TestKinds": {"speed": 101}})"), "A/B",
     "TestKinds.speed", "must be from 0 to 100"},
    {"list element range", "scenes/s.json", ONE(R"({"TestKinds": {"numbers": [3, -1]}})"), "A/B",
     "TestKinds.numbers[1]", "out of range"},
    {"dangling path", "scenes/s.json", ONE(R"({"TestKinds": {"object": "../NOPE"}})"), "A/B",
     "TestKinds.object", "no object \"NOPE\" under \"A\""},
    {"dangling id", "scenes/s.json", ONE(R"({"TestKinds": {"objects": ["#nope"]}})"), "A/B",
     "TestKinds.objects[0]", "no object with id \"nope\""},
    {"component reference to wrong class", "scenes/s.json",
     ONE(R"({"TestKinds": {"target": "/A"}})"), "A/B", "TestKinds.target",
     "has no TestTarget component"},
    {"reference of wrong kind", "scenes/s.json", ONE(R"({"TestKinds": {"object": 5}})"), "A/B",
     "TestKinds.object", "expected an object reference"},
    {"missing template field", "scenes/s.json", ONE(R"({"TestKinds": {"effect": "NOPE"}})"), "A/B",
     "TestKinds.effect", "missing template \"NOPE\""},
    {"bad $ key", "scenes/s.json", ONE(R"({"TestTarget": {"$enable": false}})"), "A/B",
     "TestTarget.$enable", "unknown key"},
    {"duplicate id", "scenes/s.json",
     R"({"scene": "S", "objects": [{"name": "A", "id": "x"}, {"name": "C", "id": "x"}]})", "C",
     "id", "duplicate id \"x\" (also on A)"},
    {"ambiguous path", "scenes/s.json",
     R"({"scene": "S", "objects": [{"name": "A", "components": {"TestKinds": {"object": "C"}},
         "children": [{"name": "C"}, {"name": "C"}]}]})",
     "A", "TestKinds.object", "2 objects are named \"C\""},
    {"missing template copy", "scenes/s.json",
     R"({"scene": "S", "objects": [{"name": "A", "children": [{"template": "NOPE"}]}]})", "A/NOPE",
     "template", "missing template \"NOPE\""},
    {"override of a missing object", "scenes/s.json",
     R"({"scene": "S", "objects": [{"template": "T_OK", "overrides": {"PRAT": {"active": false}}}]})",
     "T_OK", "overrides.PRAT", "no such object in the copy of \"T_OK\""},
    {"unknown object key", "scenes/s.json",
     R"({"scene": "S", "objects": [{"name": "A", "posiiton": [0, 0, 0]}]})", "A", "posiiton",
     "unknown key of an object"},
    {"layer out of range", "scenes/s.json",
     R"({"scene": "S", "objects": [{"name": "A", "layer": 40}]})", "A", "layer", "from 0 to 31"},
    {"unknown variable", "scenes/s.json",
     R"({"scene": "S", "objects": [{"name": "A", "children": [{"name": "E_${nope}"}]}]})", "A/?",
     "name", "unknown variable 'nope'"},
    {"object without a name", "scenes/s.json", R"({"scene": "S", "objects": [{"tag": "X"}]})", "?",
     "name", "an object needs a \"name\""},
    {"not JSON", "scenes/s.json", "{\"scene\": \"S\",\n \"objects\": [}", "", "",
     "not valid JSON at line 2"},
    {"neither scene nor template", "scenes/s.json", R"({"objects": []})", "", "",
     "needs \"template\", \"templates\", \"scene\", \"scenes\", \"meshes\" or \"texts\""},
    {"scene and models in one file", "scenes/s.json",
     R"({"scene": "S", "objects": [], "meshes": []})", "", "",
     "templates, scenes or models, only one of them"},
    {"unknown mesh of a renderer", "scenes/s.json", ONE(R"({"MeshRenderer": {"mesh": "TEAPOT"}})"),
     "A/B", "MeshRenderer.mesh", "no mesh \"TEAPOT\""},
    {"unknown part field", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"shape": "box", "bevl": 0.1}]}]})", "M",
     "part[0].bevl", "unknown field of part (did you mean \"bevel\"?)"},
    {"unknown shape", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"shape": "blob"}]}]})", "M", "part[0].shape",
     "expected box, wedge, cylinder"},
    {"part without a shape", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"size": 2}]}]})", "M", "part[0].shape",
     "a part needs a \"shape\""},
    {"bevel too wide", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"shape": "box", "size": [1, 0.2, 1], "bevel": 0.1}]}]})",
     "M", "part[0].bevel", "less than half the smallest extent"},
    {"short lathe profile", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"shape": "lathe", "points": [[1, 0]]}]}]})", "M",
     "part[0].points", "at least 2 points"},
    {"flat outline", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"shape": "extrude", "points": [[0, 0], [1, 1], [2, 2]]}]}]})",
     "M", "part[0].points", "the outline has no area"},
    {"points on a box", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"shape": "box", "points": [[0, 0]]}]}]})", "M",
     "part[0].points", "only a lathe or an extrusion has points"},
    {"segments out of range", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"shape": "cylinder", "segments": 2}]}]})", "M",
     "part[0].segments", "out of range"},
    {"missing placed model", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"shape": "mesh", "mesh": "GUN"}]}]})", "M",
     "part[0].mesh", "no model \"GUN\""},
    {"model placing itself", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"shape": "mesh", "mesh": "N"}]},
                    {"name": "N", "parts": [{"shape": "mesh", "mesh": "M"}]}]})",
     "M", "parts", "places itself"},
    {"duplicate model", "meshes/m.json",
     R"({"meshes": [{"name": "M", "parts": [{"shape": "box"}]}, {"name": "M", "parts": [{"shape": "box"}]}]})",
     "M", "name", "duplicate model \"M\""},
    {"model named as a kit shape", "meshes/m.json",
     R"({"meshes": [{"name": "box", "parts": [{"shape": "box"}]}]})", "box", "name",
     "is a shape of the mesh kit"},
    {"template with a bad field", "templates/t.json",
     R"({"template": {"name": "T_BAD", "children": [{"name": "P", "components": {"TestTarget": {"value": true}}}]}})",
     "T_BAD/P", "TestTarget.value", "expected a whole number"},
    {"template copy of itself", "templates/t.json",
     R"({"templates": [{"name": "T1", "children": [{"template": "T2"}]},
                       {"name": "T2", "children": [{"template": "T1"}]}]})",
     "T2/T1", "template", "contains a copy of itself"},
    {"unknown clip", "scenes/s.json", ONE(R"({"AudioSource": {"clip": "bom"}})"), "A/B",
     "AudioSource.clip", "unknown clip \"bom\" (no sounds/bom.json or music/bom.json)"},
    {"unknown clip in a template", "templates/t.json",
     R"({"template": {"name": "T_SND", "components": {"AudioSource": {"clip": "hum"}}}})", "T_SND",
     "AudioSource.clip", "unknown clip \"hum\""},
    {"duplicate template", "templates/t.json", R"({"template": {"name": "T_OK"}})", "T_OK", "name",
     "duplicate template \"T_OK\""},
    {"unknown text key", "scenes/s.json", ONE(R"({"UIText": {"textKey": "ui.nope"}})"), "A/B",
     "UIText.textKey", "unknown text key \"ui.nope\""},
    {"text missing a language", "texts/t.json",
     R"({"texts": {"ui.half": {"ko": "반", "en": "Half", "zh-Hans": "半", "zh-Hant": "半"}}})",
     "ui.half", "ja", "missing text in this language"},
    {"empty text", "texts/t.json",
     R"({"texts": {"ui.e": {"ko": "", "en": "E", "ja": "E", "zh-Hans": "E", "zh-Hant": "E"}}})",
     "ui.e", "ko", "empty text"},
    {"unknown language", "texts/t.json", R"({"texts": {"ui.f": {"fr": "Oui"}}})", "ui.f", "fr",
     "unknown language"},
    {"duplicate text key", "texts/t.json", R"({"texts": {"ui.ok": {"en": "OK"}}})", "ui.ok", "",
     "duplicate text key (also in texts/base.json)"},
    {"badly formed text key", "texts/t.json", R"({"texts": {"Result Coin": {"en": "x"}}})",
     "Result Coin", "", "a text key is lower-case"},
    {"slot in some languages", "texts/t.json",
     R"({"texts": {"ui.s": {"ko": "{0}", "en": "Stage {0}", "ja": "x", "zh-Hans": "{0}",
                            "zh-Hant": "{0}"}}})",
     "ui.s", "", "must appear in every language or in none"},
    {"undeclared input", "scenes/s.json",
     R"({"scene": "S", "objects": [{"template": "T_IN", "with": {"gaol": "/T_IN"}}]})", "T_IN",
     "with.gaol", "\"T_IN\" takes no input \"gaol\" (it takes goal)"},
    {"inputs of a plain object", "scenes/s.json",
     R"({"scene": "S", "objects": [{"name": "A", "with": {"goal": null}}]})", "A", "with",
     "only a template copy takes inputs"},
    {"input declared on a missing object", "templates/t.json",
     R"({"template": {"name": "T_W", "inputs": {"x": {"PRAT": {"TestKinds": "count"}}},
                      "children": [{"name": "PART"}]}})",
     "T_W", "inputs.x", "no object \"PRAT\" in the template"},
    {"input declared on an unknown field", "templates/t.json",
     R"({"template": {"name": "T_W", "inputs": {"x": {".": {"TestKinds": "cuont"}}},
                      "components": {"TestKinds": {}}}})",
     "T_W", "inputs.x.TestKinds", "unknown field TestKinds.cuont"},
    {"missing property", "scenes/s.json",
     ONE(R"({"TestKinds": {"count": "${property('T_OK', 'x')}"}})"), "A/B", "components",
     "template \"T_OK\" has no property \"x\""},
    {"property nothing reads", "templates/t.json",
     R"({"template": {"name": "T_P", "properties": {"ahaed": 1}}})", "T_P", "properties.ahaed",
     "no scene reads this property"},
    {"catalogue function in a template", "templates/t.json",
     R"({"template": {"name": "T_H", "components": {"TestKinds": {"flag": "${hasTemplate('T_OK')}"}}}})",
     "T_H", "components", "hasTemplate works only in scenes"},
    {"check of no column", "scenes/s.json",
     R"({"scenes": {"name": "Q", "columns": ["a"], "check": {"b": "whole"}, "rows": [[1]]},
         "objects": []})",
     "", "scenes.check.b", "no column \"b\" in the table"},
    {"listed column without a kind", "scenes/s.json",
     R"({"scenes": {"name": "Q${a}", "columns": ["a"], "rows": [[1]]},
         "lists": {"T_IN": {"TestKinds": {"numbers": "a"}}}, "objects": []})",
     "", "lists.T_IN.TestKinds.numbers", "needs a kind in \"check\""},
    {"list for a class the template lacks", "scenes/s.json",
     R"({"scenes": {"name": "Q${a}", "columns": ["a"], "check": {"a": "whole"}, "rows": [[1]]},
         "lists": {"T_OK": {"TestKinds": {"numbers": "a"}}}, "objects": []})",
     "", "lists.T_OK.TestKinds", "the root of \"T_OK\" has no (single) TestKinds"},
    {"list for a field the template sets", "scenes/s.json",
     R"({"scenes": {"name": "Q${a}", "columns": ["a"], "check": {"a": "whole"}, "rows": [[1]]},
         "lists": {"T_IN": {"TestKinds": {"count": "a"}}}, "objects": []})",
     "", "lists.T_IN.TestKinds.count", "also set in templates/base.json"},
};

// Carries no state; it exists so that each row of kCases becomes a test that passes or fails by
// itself.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

// Validates the broken text next to two sound base files, looks for the expected error among all
// that were reported, then tries to build the scene if there is one.
TEST_P(BrokenContent, ErrorNamesFilePathAndField) {
  const BrokenCase& c = GetParam();
  // Shared ownership, because the same library is later handed to a world by install.
  auto lib = std::make_shared<content::Library>();
  // The one known clip. The clip rows depend on "bom" and "hum" staying out of this list.
  lib->setClipNames({"boom"});
  // The name matters: the row "list for a field the template sets" expects its message to quote
  // templates/base.json.
  lib->addFile("templates/base.json", kTemplates);
  // The duplicate text key row quotes this file name in the same way, so renaming it breaks that
  // row.
  lib->addFile("texts/base.json", kTexts);
  // Comes after the base files: the duplicate rows expect the blame on this file, with the base
  // file as the earlier owner of the name.
  lib->addFile(c.file, c.text);
  content::Diagnostics all;
  // Collects errors instead of stopping at the first, so the search below does not depend on which
  // one comes first.
  lib->validateAll(all);
  // File, path, field and message must all match on the same error; four partial matches spread
  // over several errors do not count. Further errors are allowed, since one mistake may cause more
  // than one.
  bool found = false;
  for (const content::ContentError& e : all.errors())
    found = found || (e.file == c.file && e.path == c.path && e.field == c.field &&
                      e.message.find(c.message) != std::string::npos);
  // The full list goes into the failure text, so a changed path or wording can be read off and
  // compared with the row.
  std::ostringstream got;
  all.print(got);
  // An EXPECT and not an ASSERT: the build check below still runs when the error was not found.
  EXPECT_TRUE(found) << c.what << ": wanted " << c.file << ": " << c.path << ": " << c.field
                     << ": ..." << c.message << "...\ngot:\n"
                     << got.str();

  // Loading stops: a broken scene builds nothing and says why in the log.
  if (lib->hasScene("S")) {
    // A fresh world, so that an object count of 0 can only mean that this scene added nothing.
    World w;
    // The errors are expected here, so they are not echoed. The log still records them, which the
    // last check of this block needs.
    w.platform().log().setEcho(false);
    content::install(w, lib);
    // The call returns true even for a broken scene, so its result does not tell whether anything
    // was built. The object count and the log do.
    EXPECT_TRUE(w.loadSceneNow("S"));
    // Sound objects are held back as well: in the "duplicate id" row A comes first and only C is
    // reported, yet neither may exist.
    EXPECT_EQ(w.objectCount(), 0u) << c.what;
    EXPECT_TRUE(w.platform().log().contains(c.file)) << c.what;
  }
}

// The last argument turns a row into its test name. GoogleTest accepts only letters, digits and
// underscores there and refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.what;
  // Changes the copy in place, one underscore per character: "bad $ key" becomes "bad___key". The
  // cast matters because isalnum is undefined for negative char values.
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// Goes through real files in a folder, unlike the table above, and checks the count, the printed
// lines and the summary together.
TEST(Validator, ReportsEveryErrorOfEveryFile) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time from writing into, or deleting, each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("skyfold-validate-" + std::to_string(::getpid()));
  // The nested folder checks that files below scenes/ are found at any such depth and reported
  // with their path from the content root. The folders must exist before the writes, as ofstream
  // creates none.
  fs::create_directories(dir / "scenes" / "deep");
  fs::create_directories(dir / "templates");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the validator reads it.
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  // TestTarget has no field "x": the first error, and the reason why both scenes of b.json fail.
  write("templates/t.json",
        R"({"template": {"name": "T", "components": {"TestTarget": {"x": 1}}}})");
  // Two faults in two separate objects, so the second is reported only if validation goes on after
  // the first.
  write("scenes/a.json", R"({"scene": "A", "objects": [{"name": "O", "layer": -1},
                                                       {"name": "P", "components": {"Nope": {}}}]})");
  // A table of two scenes, each with a copy of the broken template T, so this one file adds two
  // errors.
  write("scenes/deep/b.json", R"({"scenes": {"name": "B_${i}", "count": 2},
                                  "objects": [{"template": "T"}]})");
  std::ostringstream out;
  // Returns the number of errors and prints them to the stream; the sum is 1 + 2 + 2 = 5.
  int n = content::validateContent(dir.string(), out);
  // Cleaned up before the checks, which need only the count and the printed text.
  fs::remove_all(dir);
  // One template error, two in scene A, one per row of the table (template T has errors).
  EXPECT_EQ(n, 5) << out.str();
  const std::string s = out.str();
  // The printed form is file, path, field and message, parted by colons, with the file relative to
  // the content folder.
  EXPECT_NE(s.find("templates/t.json: T: TestTarget.x: unknown field"), std::string::npos) << s;
  // Stops after the field, so the wording for a layer of -1 stays free to change.
  EXPECT_NE(s.find("scenes/a.json: O: layer:"), std::string::npos) << s;
  EXPECT_NE(s.find("scenes/a.json: P: Nope: unknown component"), std::string::npos) << s;
  // A scene made from a table row adds its own name in brackets, as the file alone would not tell
  // the rows apart. The error sits on the copy and says that T has errors, without repeating T's
  // own.
  EXPECT_NE(s.find("scenes/deep/b.json [B_1]: T: template: template \"T\" has errors"),
            std::string::npos)
      << s;
  // The printed summary must agree with the returned count.
  EXPECT_NE(s.find("5 errors"), std::string::npos) << s;
}

}  // namespace
