// Content files past the format's limits give a named error instead of a crash, a stack
// overflow or gigabytes of memory.
#include <gtest/gtest.h>

#include <sstream>

#include "app/options.h"
#include "app/setup.h"
#include "engine/content/library.h"
#include "tests/support/temp_folder.h"

namespace {

// Puts `depth` copies of `open` before `inner` and as many of `close` after it: depth 2 with "(",
// "1", ")" gives "((1))". It loops instead of recursing, so building a very deep input does not
// use up the test's own stack.
std::string nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// `objects` is pasted in as raw JSON text, so a literal such as 1e400 reaches the parser exactly
// as written.
std::string scene(const std::string& objects) {
  return R"({"scene": "S", "objects": [)" + objects + "]}";
}

}  // namespace

TEST(ContentLimits, HostileFilesGiveNamedErrors) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // Each variable names the one before it twice, so v1 is twice as long as v0 and v39 would be
  // 2^39 times as long, from a file of only a few kilobytes. The limit has to stop the expansion
  // while it is being built.
  std::string doubling = R"({"scene": "S", "vars": {"v0": "xxxxxxxxxxxxxxxx")";
  for (int k = 1; k < 40; ++k)
    doubling += ",\"v" + std::to_string(k) + "\": \"${v" + std::to_string(k - 1) + "}${v" +
                std::to_string(k - 1) + "}\"";
  doubling += R"(}, "objects": []})";
  // B0 holds 400 objects, and B1 holds 400 copies of B0, so B1 alone already comes to over 160,000
  // objects. B3 would pass 25 billion, which is why the count must be worked out without making
  // the copies.
  std::string bomb =
      R"({"templates": [{"name": "B0", "children": [{"repeat": 400, "object": {"name": "P"}}]})";
  for (int k = 1; k < 4; ++k)
    bomb += ",{\"name\": \"B" + std::to_string(k) +
            "\", \"children\": [{\"repeat\": 400, \"object\": {\"template\": \"B" +
            std::to_string(k - 1) + "\", \"name\": \"C\"}}]}";
  bomb += "]}";
  // D0 to D69 each add a single child, so the object count stays tiny and the depth limit is the
  // one that must catch this chain.
  std::string chain = R"({"templates": [{"name": "D0"})";
  for (int k = 1; k < 70; ++k)
    chain += ",{\"name\": \"D" + std::to_string(k) + "\", \"children\": [{\"template\": \"D" +
             std::to_string(k - 1) + "\"}]}";
  chain += "]}";

  // The first two numbers fail at different stages: 1e400 is past the largest double (about
  // 1.8e308), so parsing fails, while 1e300 parses as a double and is refused only when it has to
  // become a float (at most about 3.4e38).
  const Case cases[] = {
      {"a number beyond a double", scene(R"({"name": "A", "position": [1e400, 0, 0]})"),
       "number overflow"},
      {"a number beyond a float",
       scene(R"({"name": "A", "components": {"TextMesh": {"characterSize": 1e300}}})"),
       "does not fit a float"},
      {"an expression nested 10,000 deep",
       scene(R"({"name": "A", "components": {"TextMesh": {"text": "${)" +
             nested(10000, "(", "1", ")") + R"(}"}}})"),
       "nested more than 64 deep"},
      {"children nested 20,000 deep",
       scene(nested(20000, R"({"name": "a", "children": [)", R"({"name": "z"})", "]}")),
       "nested more than 128 levels deep"},
      {"three nested repeats of 1,000",
       scene(R"({"repeat": 1000, "objects": [{"repeat": 1000, "objects": [)"
             R"({"repeat": 1000, "object": {"name": "X"}}]}]})"),
       "expand to more than 100000 objects"},
      {"a text that doubles forty times", doubling, "builds a text longer than"},
      {"templates copied into each other 400 times a level", bomb,
       "more than 100000 objects (template copies counted in full)"},
      {"templates copied into each other 70 deep", chain, "objects nest more than 64 deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new library for each case keeps one hostile file's errors out of the next case's output.
    sky::content::Library lib;
    lib.addFile("scenes/hostile.json", c.text);
    lib.compileTemplates();
    sky::content::Diagnostics diag;
    lib.validateAll(diag);
    std::ostringstream errors;
    diag.print(errors);
    EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
    // Each reported error must name the file, as this is the only one in the library. The expected
    // message may come along with others.
    for (const sky::content::ContentError& e : diag.errors())
      EXPECT_EQ(e.file, "scenes/hostile.json") << e.text();
  }
}

// The validator reports such a file and exits non-zero.
TEST(ContentLimits, ValidateReportsInsteadOfAborting) {
  skytest::TempFolder folder;
  std::filesystem::create_directory(folder.file("scenes"));
  folder.write("scenes/big.json", scene(R"({"name": "A", "position": [1e400, 0, 0]})"));
  sky::app::Options o;
  o.contentDir = folder.path();
  std::ostringstream out;
  // The overflow from the table above now comes from a real folder and goes through the
  // validator's entry function, whose return value is the exit code.
  EXPECT_EQ(sky::app::validateContent(o, out), 1);
  EXPECT_NE(out.str().find("scenes/big.json: not usable JSON: number overflow"), std::string::npos)
      << out.str();
}
