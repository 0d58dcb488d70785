// ${...} expressions of repeated layouts and stage tables.
#include <gtest/gtest.h>

#include "engine/content/expression.h"

using sky::content::Json;
using sky::content::Scope;

namespace {

struct ExprCase {
  const char* text;
  Json want;  // null: the substitution must fail
};

TEST(Expression, SubstitutesValuesAndText) {
  Scope outer;
  outer.set("i", 3);
  outer.set("name", "EP");
  outer.set("pos", Json::array({1, 2, 3}));
  outer.set("kinds", Json::parse(R"({"TREE": {"y": 0.5, "scale": [4, 4, 4]}, "ROCK": {"y": -1}})"));
  Scope inner(&outer);
  inner.set("i", 4);  // shadows the outer i
  inner.set("half", 0.5);
  const ExprCase cases[] = {
      {"${i}", 4},
      {"${i * 2 + 1}", 9},
      {"${(i + 1) * 2}", 10},
      {"${i / 8}", 0.5},
      {"${i % 3}", 1},
      {"${-i + half}", -3.5},
      {"${half * 4}", 2},  // whole results stay whole numbers
      {"${floor(7 / 2)}", 3},
      {"${max(i, 10) - min(i, 10)}", 6},
      {"${i >= 4 && i < 5}", true},
      {"${i == 3 || !(half > 1)}", true},
      {"${i > 3 ? 'big' : 'small'}", "big"},
      {"${name == 'EP'}", true},
      {"${name + '_' + i}", "EP_4"},
      {"${pos}", Json::array({1, 2, 3})},  // a lone variable keeps its kind
      {"${name}_${i}_${i * 10}", "EP_4_40"},
      {"cost $${i}", "cost ${i}"},
      {"plain", "plain"},
      // && || and ?: leave out what they do not need, but not a malformed text.
      {"${i < 0 && nope > 1}", false},
      {"${i > 0 || nope(1)}", true},
      {"${i > 3 ? 'big' : half / 0}", "big"},
      {"${i > 3 ? 'big' : (1 + }", nullptr},
      {"${i < 0 && }", nullptr},
      // Lookups into lists and objects; a missing entry is an error, not null.
      {"${pos[i - 3]}", 2},
      {"${kinds.TREE.y + kinds['ROCK'].y}", -0.5},
      {"${kinds[name == 'EP' ? 'TREE' : 'ROCK'].scale}", Json::array({4, 4, 4})},
      {"${pos[3]}", nullptr},
      {"${kinds.BUSH}", nullptr},
      {"${i.x}", nullptr},
      {"${nope}", nullptr},
      {"${i / 0}", nullptr},
      {"${i +}", nullptr},
      {"${sqrt(i)}", nullptr},
      {"${name * 2}", nullptr},
      {"open ${i", nullptr},
  };
  for (const ExprCase& c : cases) {
    Json out;
    std::string error;
    bool ok = sky::content::substitute(c.text, inner, out, error);
    if (c.want.is_null()) {
      EXPECT_FALSE(ok) << c.text << " gave " << out.dump();
      EXPECT_FALSE(error.empty()) << c.text;
    } else {
      EXPECT_TRUE(ok) << c.text << ": " << error;
      EXPECT_EQ(out, c.want) << c.text;
      EXPECT_EQ(out.is_number_integer(), c.want.is_number_integer()) << c.text;
    }
  }
}

}  // namespace
