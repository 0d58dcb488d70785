/*
 * Evaluates the small expression language of content files and puts the results into strings.
 * substitute finds the ${...} pieces and passes each to evaluate, which runs an Evaluator over the
 * text: one method per precedence level, from ternary down to primary, reading from the shared
 * position pos_ and returning a Json value. Values are computed while parsing, with no syntax
 * tree, so an operand that is not needed is still parsed, with skipping_ raised. Variables come
 * from a chain of Scopes. The first error is kept in error_, and run reports it at the end.
 */
#include "engine/content/expression.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/content/limits.h"

#include "engine/core/portable.h"  // floating-point to_chars/from_chars where the library lacks them

namespace sky::content {

// Replaces a variable of this scope or adds it; a parent's variable of that name is shadowed, not
// changed.
void Scope::set(std::string name, Json value) {
  for (auto& [k, v] : vars_)
    if (k == name) {
      v = std::move(value);
      return;
    }
  vars_.emplace_back(std::move(name), std::move(value));
}

// Searches from the innermost scope outwards. The pointer refers to the stored value, so it should
// be used before the scope is changed.
const Json* Scope::find(std::string_view name) const {
  for (const Scope* s = this; s; s = s->parent_)
    for (const auto& [k, v] : s->vars_)
      if (k == name) return &v;
  return nullptr;
}

const CatalogueQueries* Scope::catalogue() const {
  for (const Scope* s = this; s; s = s->parent_)
    if (s->catalogue_) return s->catalogue_;
  return nullptr;
}

std::string describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Json::value_t::string:
      return "string \"" + v.get<std::string>() + "\"";
    case Json::value_t::array:
      return "an array of " + std::to_string(v.size());
    case Json::value_t::object:
      return "an object";
    default:
      return "number " + valueText(v);
  }
}

std::string valueText(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return v.dump();
  if (v.is_number_float()) {
    // to_chars writes the shortest text that reads back as the same double, so 0.1 gives "0.1"; 32
    // bytes are enough for it.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v.get<double>());
    return std::string(buf, r.ptr);
  }
  return v.dump();
}

bool isFloatNumber(const Json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Accepts what a float can hold: 1e39 is a valid double but lies past the float maximum.
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Whole results become integers, so that 4 / 2 can index a list, which lookup allows for integer
// values alone. Below 9.0e15, which is under 2^53, a double holds whole numbers exactly and the
// cast fits int64_t.
Json numberValue(double d) {
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
    return Json(static_cast<int64_t>(d));
  return Json(d);
}

namespace {

// Besides false itself, zero, the empty string and null are false; the string '0' and an empty
// list are true.
bool truthy(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return !v.get<std::string>().empty();
  return !v.is_null();
}

// Recursive-descent evaluator over a short expression string.
class Evaluator {
 public:
  Evaluator(std::string_view s, const Scope& scope) : s_(s), scope_(scope) {}

  bool run(Json& out, std::string& error) {
    out = ternary();
    skipSpace();
    // Text left over after a full expression is an error: "1 2" stops at '2'.
    if (error_.empty() && pos_ < s_.size()) fail("unexpected '" + std::string(1, s_[pos_]) + "'");
    if (!error_.empty()) {
      error = "in ${" + std::string(s_) + "}: " + error_;
      return false;
    }
    return true;
  }

 private:
  // A malformed expression is always an error.
  void fail(std::string m) {
    // The first message is kept, since parsing goes on after an error and may fail again as a
    // result.
    if (error_.empty()) error_ = std::move(m);
  }
  // An operand that && || or ?: does not need is parsed with skipping_ set: what its values
  // would do (an unknown variable, a wrong kind, a function's complaint) is no error and no
  // function runs, so that "BOSS && property(UNIT, 'x')" asks nothing of a stage without a boss.
  void failValue(std::string m) {
    if (skipping_ == 0) fail(std::move(m));
  }
  // Raises a counter and not a flag, because skipped operands nest: leaving an inner one must not
  // end the outer.
  struct Skip {
    Skip(Evaluator& e, bool on) : e_(e), on_(on) { e_.skipping_ += on_ ? 1 : 0; }
    ~Skip() { e_.skipping_ -= on_ ? 1 : 0; }
    Evaluator& e_;
    bool on_;
  };
  // Every nested level enters through ternary() or unary(); past the limit the rest of the text
  // is skipped so that the recursion unwinds at once.
  struct Nest {
    explicit Nest(Evaluator& e) : e_(e) { ++e_.depth_; }
    ~Nest() { --e_.depth_; }
    Evaluator& e_;
  };
  bool tooDeep() {
    if (depth_ <= kMaxExpressionDepth) return false;
    fail("nested more than " + std::to_string(kMaxExpressionDepth) + " deep");
    pos_ = s_.size();
    return true;
  }
  void skipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  bool accept(std::string_view op) {
    skipSpace();
    // pos_ stays at most s_.size(), as substr throws beyond that. Matching is by prefix, so longer
    // operators have to be tried first.
    if (s_.substr(pos_, op.size()) != op) return false;
    pos_ += op.size();
    return true;
  }
  bool number(const Json& v, double& d) {
    if (skipping_) {  // a skipped operand's value is never used; keep parsing
      d = v.is_number() ? v.get<double>() : 0;
      return true;
    }
    if (v.is_number()) {
      d = v.get<double>();
      return true;
    }
    if (v.is_boolean()) {
      d = v.get<bool>() ? 1 : 0;
      return true;
    }
    failValue("expected a number, got " + describe(v));
    return false;
  }

  // Both branches are parsed to move pos_ past them, with the unused one skipped. The branches
  // recurse into ternary, so A ? 1 : B ? 2 : 3 groups to the right.
  Json ternary() {
    Nest nest(*this);
    if (tooDeep()) return nullptr;
    Json c = orExpr();
    if (!accept("?")) return c;
    const bool first = truthy(c);
    Json a, b;
    {
      Skip skip(*this, !first);
      a = ternary();
    }
    if (!accept(":")) fail("expected ':'");
    {
      Skip skip(*this, first);
      b = ternary();
    }
    return first ? a : b;
  }
  // With || present the result is a boolean, not an operand: 0 || 5 gives true. A lone operand
  // passes through with its kind unchanged.
  Json orExpr() {
    Json a = andExpr();
    while (accept("||")) {
      const bool known = truthy(a);
      Skip skip(*this, known);
      Json b = andExpr();
      a = known || truthy(b);
    }
    return a;
  }
  Json andExpr() {
    Json a = comparison();
    while (accept("&&")) {
      // A false left side settles the result, so the right side is parsed without effect.
      const bool known = !truthy(a);
      Skip skip(*this, known);
      Json b = comparison();
      a = !known && truthy(b);
    }
    return a;
  }
  Json comparison() {
    Json a = additive();
    // "<=" and ">=" stand before "<" and ">", or "<" would match first and leave the "=". One
    // comparison is read per level, so 1 < 2 < 3 is a syntax error.
    static constexpr std::string_view ops[] = {"==", "!=", "<=", ">=", "<", ">"};
    for (std::string_view op : ops) {
      if (!accept(op)) continue;
      Json b = additive();
      if (op == "==" || op == "!=") {
        bool eq;
        // A string can equal nothing but another string, so '3' == 3 is false without an error.
        // Other operands must be numbers or booleans, with true counting as 1.
        if (a.is_string() || b.is_string())
          eq = a == b;
        else {
          double x = 0, y = 0;
          if (!number(a, x) || !number(b, y)) return false;
          eq = x == y;
        }
        return op == "==" ? eq : !eq;
      }
      double x = 0, y = 0;
      if (!number(a, x) || !number(b, y)) return false;
      if (op == "<=") return x <= y;
      if (op == ">=") return x >= y;
      if (op == "<") return x < y;
      return x > y;
    }
    return a;
  }
  // Works from left to right: 1 + 2 + 'A' gives "3A", while 'A' + 1 + 2 gives "A12".
  Json additive() {
    Json a = multiplicative();
    for (;;) {
      bool plus = accept("+");
      if (!plus && !accept("-")) return a;
      Json b = multiplicative();
      if (plus && (a.is_string() || b.is_string())) {
        std::string joined = valueText(a) + valueText(b);
        if (joined.size() > kMaxExpressionText) {
          failValue("builds a text longer than " + std::to_string(kMaxExpressionText) + " bytes");
          return a;
        }
        a = std::move(joined);
        continue;
      }
      double x = 0, y = 0;
      if (!number(a, x) || !number(b, y)) return a;
      a = numberValue(plus ? x + y : x - y);
    }
  }
  Json multiplicative() {
    Json a = unary();
    for (;;) {
      char op = 0;
      if (accept("*"))
        op = '*';
      else if (accept("/"))
        op = '/';
      else if (accept("%"))
        op = '%';
      else
        return a;
      Json b = unary();
      double x = 0, y = 0;
      if (!number(a, x) || !number(b, y)) return a;
      if (op != '*' && y == 0) {
        failValue("division by zero");
        if (!skipping_) return a;
        y = 1;  // a skipped operand's value is never used
      }
      // Division keeps fractions, so 7 / 2 gives 3.5, and fmod takes the sign of the left operand,
      // so -7 % 3 gives -1.
      a = numberValue(op == '*' ? x * y : op == '/' ? x / y : std::fmod(x, y));
    }
  }
  Json unary() {
    Nest nest(*this);
    if (tooDeep()) return nullptr;
    // Lookups bind tighter than a sign, so -LIST[0] negates the entry.
    if (accept("-")) {
      double x = 0;
      Json v = unary();
      if (!number(v, x)) return v;
      return numberValue(-x);
    }
    if (accept("!")) return !truthy(unary());
    return postfix(primary());
  }
  // Lookups into a value: LIST[i] (a whole number from 0), OBJECT['key'] or OBJECT.key. A key or
  // index the value lacks is an error.
  Json postfix(Json v) {
    for (;;) {
      Json key;
      if (accept("[")) {
        key = ternary();
        if (!accept("]")) fail("expected ']'");
      } else if (skipSpace(), pos_ < s_.size() && s_[pos_] == '.') {
        // A name after '.' is looked up as text, so LIST.0 fails on a list; list entries need [0].
        ++pos_;
        const size_t start = pos_;
        while (pos_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
          ++pos_;
        if (pos_ == start) {
          fail("expected a name after '.'");
          return nullptr;
        }
        key = std::string(s_.substr(start, pos_ - start));
      } else {
        return v;
      }
      v = lookup(v, key);
    }
  }
  Json lookup(const Json& v, const Json& key) {
    if (skipping_) return nullptr;
    if (v.is_array()) {
      if (!key.is_number_integer() || key.get<int64_t>() < 0 ||
          key.get<int64_t>() >= static_cast<int64_t>(v.size())) {
        failValue("no entry " + valueText(key) + " in " + describe(v));
        return nullptr;
      }
      return v[static_cast<size_t>(key.get<int64_t>())];
    }
    if (v.is_object()) {
      // Object keys are text, so OBJECT[3] finds the key "3".
      const std::string k = key.is_string() ? key.get<std::string>() : valueText(key);
      auto it = v.find(k);
      if (it == v.end()) {
        std::string keys;
        for (auto e = v.begin(); e != v.end(); ++e) keys += (keys.empty() ? "" : ", ") + e.key();
        failValue("no key '" + k + "' (the keys: " + keys + ")");
        return nullptr;
      }
      return *it;
    }
    failValue("cannot look up " + valueText(key) + " in " + describe(v));
    return nullptr;
  }
  Json primary() {
    skipSpace();
    if (pos_ >= s_.size()) {
      fail("unexpected end");
      return nullptr;
    }
    char c = s_[pos_];
    if (c == '(') {
      ++pos_;
      Json v = ternary();
      if (!accept(")")) fail("expected ')'");
      return v;
    }
    if (c == '\'') {
      // There is no escape, so a quoted string cannot contain a single quote.
      size_t end = s_.find('\'', pos_ + 1);
      if (end == std::string_view::npos) {
        fail("unterminated string");
        return nullptr;
      }
      Json v = std::string(s_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = end + 1;
      return v;
    }
    // Signs are left to unary. from_chars also reads exponents, so 1e3 is 1000, and does not
    // depend on the locale.
    if ((c >= '0' && c <= '9') || c == '.') {
      double d = 0;
      auto r = std::from_chars(s_.data() + pos_, s_.data() + s_.size(), d);
      if (r.ec != std::errc()) {
        fail("bad number");
        return nullptr;
      }
      pos_ = r.ptr - s_.data();
      return numberValue(d);
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = pos_;
      while (pos_ < s_.size() &&
             (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
        ++pos_;
      std::string_view id = s_.substr(start, pos_ - start);
      // The parenthesis is tested first, so a variable may share a function's name. true and false
      // come before the scope and cannot be redefined.
      if (accept("(")) return call(id);
      if (id == "true") return true;
      if (id == "false") return false;
      const Json* v = scope_.find(id);
      if (!v) {
        failValue("unknown variable '" + std::string(id) + "'");
        return nullptr;
      }
      return *v;
    }
    fail("unexpected '" + std::string(1, c) + "'");
    return nullptr;
  }
  Json call(std::string_view fn) {
    std::vector<Json> args;
    if (!accept(")")) {
      do args.push_back(ternary());
      while (accept(","));
      if (!accept(")")) fail("expected ')'");
    }
    // The arguments had to be parsed first to move pos_ past them; in a skipped operand the call
    // ends here.
    if (skipping_) return nullptr;
    auto need = [&](size_t lo, size_t hi) {
      if (args.size() >= lo && args.size() <= hi) return true;
      failValue(std::string(fn) + " takes " + std::to_string(lo) +
                (hi > lo ? " or " + std::to_string(hi) : std::string()) + " argument(s)");
      return false;
    };
    if (fn == "hasTemplate" || fn == "property") return catalogueCall(fn, args, need);
    static constexpr std::string_view kMaths[] = {"floor", "ceil", "round", "abs", "min", "max"};
    if (std::find(std::begin(kMaths), std::end(kMaths), fn) == std::end(kMaths)) {
      failValue("unknown function '" + std::string(fn) + "'");
      return nullptr;
    }
    const bool two = fn == "min" || fn == "max";
    // This check must come before the loop, which writes one entry per argument into an array of
    // two.
    if (!need(two ? 2 : 1, two ? 2 : 1)) return nullptr;
    double x[2] = {0, 0};
    for (size_t i = 0; i < args.size(); ++i)
      if (!number(args[i], x[i])) return nullptr;
    if (fn == "floor") return numberValue(std::floor(x[0]));
    if (fn == "ceil") return numberValue(std::ceil(x[0]));
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (fn == "round") return numberValue(std::round(x[0]));
    if (fn == "abs") return numberValue(std::fabs(x[0]));
    if (fn == "min") return numberValue(std::min(x[0], x[1]));
    return numberValue(std::max(x[0], x[1]));
  }
  // hasTemplate('NAME'); property('TEMPLATE', 'key') (an error when either is missing) and
  // property('TEMPLATE', 'key', default) (the default when the template has no such property).
  template <class Need>
  Json catalogueCall(std::string_view fn, const std::vector<Json>& args, Need& need) {
    const CatalogueQueries* cat = scope_.catalogue();
    if (!cat) {
      failValue(std::string(fn) + " works only in scenes");
      return nullptr;
    }
    const bool prop = fn == "property";
    if (!need(prop ? 2 : 1, prop ? 3 : 1)) return nullptr;
    // get_ref below throws on a value that is not a string, so the names are checked first.
    for (size_t i = 0; i < (prop ? 2u : 1u); ++i)
      if (!args[i].is_string()) {
        failValue(std::string(fn) + " takes names ('...'), got " + describe(args[i]));
        return nullptr;
      }
    const std::string& name = args[0].get_ref<const std::string&>();
    if (!prop) return cat->templateExists(name);
    const std::string& key = args[1].get_ref<const std::string&>();
    bool found = false;
    // A null result has two meanings: without found the template is missing, with it just the
    // property is. The default helps in the second case, and its expression is evaluated even if
    // unused.
    if (const Json* v = cat->templateProperty(name, key, found)) return *v;
    if (!found) {
      failValue("no template \"" + name + "\"");
      return nullptr;
    }
    if (args.size() == 3) return args[2];
    failValue("template \"" + name + "\" has no property \"" + key + "\"");
    return nullptr;
  }

  std::string_view s_;
  const Scope& scope_;
  size_t pos_ = 0;
  std::string error_;
  int depth_ = 0;
  int skipping_ = 0;
};

}  // namespace

bool evaluate(std::string_view expr, const Scope& scope, Json& out, std::string& error) {
  return Evaluator(expr, scope).run(out, error);
}

bool hasExpression(const std::string& s) {
  // Also true for the escape "$${", which has to go through substitute to become "${".
  return s.find("${") != std::string::npos;
}

// A string that is a single expression can yield a number: "${N}" with N = 5 gives 5, while
// "A${N}" gives the text "A5". "${A}${B}" has an earlier '}' and is built as text.
bool substitute(const std::string& s, const Scope& scope, Json& out, std::string& error) {
  // Exactly one ${...} covering the whole string: keep the value's own kind.
  if (s.size() > 3 && s.compare(0, 2, "${") == 0 && s.back() == '}' && s.find('}') == s.size() - 1)
    return evaluate(std::string_view(s).substr(2, s.size() - 3), scope, out, error);
  std::string text;
  text.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    // Tested before "${": otherwise the first $ would be copied and the rest taken as an
    // expression.
    if (s.compare(i, 3, "$${") == 0) {
      text += "${";
      i += 3;
      continue;
    }
    if (s.compare(i, 2, "${") != 0) {
      text += s[i++];
      continue;
    }
    // The first '}' ends the expression, even inside quotes.
    size_t end = s.find('}', i + 2);
    if (end == std::string::npos) {
      error = "unterminated ${ in \"" + s + "\"";
      return false;
    }
    Json v;
    if (!evaluate(std::string_view(s).substr(i + 2, end - i - 2), scope, v, error)) return false;
    text += valueText(v);
    if (text.size() > kMaxExpressionText) {
      error = "\"" + s.substr(0, 40) + "...\" builds a text longer than " +
              std::to_string(kMaxExpressionText) + " bytes";
      return false;
    }
    i = end + 1;
  }
  out = std::move(text);
  return true;
}

}  // namespace sky::content
