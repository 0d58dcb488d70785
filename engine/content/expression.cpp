#include "engine/content/expression.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/content/limits.h"

#include "engine/core/portable.h"  // floating-point to_chars/from_chars where the library lacks them

namespace sky::content {

void Scope::set(std::string name, Json value) {
  for (auto& [k, v] : vars_)
    if (k == name) {
      v = std::move(value);
      return;
    }
  vars_.emplace_back(std::move(name), std::move(value));
}

const Json* Scope::find(std::string_view name) const {
  for (const Scope* s = this; s; s = s->parent_)
    for (const auto& [k, v] : s->vars_)
      if (k == name) return &v;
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
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v.get<double>());
    return std::string(buf, r.ptr);
  }
  return v.dump();
}

bool isFloatNumber(const Json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

Json numberValue(double d) {
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
    return Json(static_cast<int64_t>(d));
  return Json(d);
}

namespace {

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
    if (error_.empty() && pos_ < s_.size()) fail("unexpected '" + std::string(1, s_[pos_]) + "'");
    if (!error_.empty()) {
      error = "in ${" + std::string(s_) + "}: " + error_;
      return false;
    }
    return true;
  }

 private:
  void fail(std::string m) {
    if (error_.empty()) error_ = std::move(m);
  }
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
    if (s_.substr(pos_, op.size()) != op) return false;
    pos_ += op.size();
    return true;
  }
  bool number(const Json& v, double& d) {
    if (v.is_number()) {
      d = v.get<double>();
      return true;
    }
    if (v.is_boolean()) {
      d = v.get<bool>() ? 1 : 0;
      return true;
    }
    fail("expected a number, got " + describe(v));
    return false;
  }

  Json ternary() {
    Nest nest(*this);
    if (tooDeep()) return nullptr;
    Json c = orExpr();
    if (!accept("?")) return c;
    Json a = ternary();
    if (!accept(":")) fail("expected ':'");
    Json b = ternary();
    return truthy(c) ? a : b;
  }
  Json orExpr() {
    Json a = andExpr();
    while (accept("||")) {
      Json b = andExpr();
      a = truthy(a) || truthy(b);
    }
    return a;
  }
  Json andExpr() {
    Json a = comparison();
    while (accept("&&")) {
      Json b = comparison();
      a = truthy(a) && truthy(b);
    }
    return a;
  }
  Json comparison() {
    Json a = additive();
    static constexpr std::string_view ops[] = {"==", "!=", "<=", ">=", "<", ">"};
    for (std::string_view op : ops) {
      if (!accept(op)) continue;
      Json b = additive();
      if (op == "==" || op == "!=") {
        bool eq;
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
  Json additive() {
    Json a = multiplicative();
    for (;;) {
      bool plus = accept("+");
      if (!plus && !accept("-")) return a;
      Json b = multiplicative();
      if (plus && (a.is_string() || b.is_string())) {
        std::string joined = valueText(a) + valueText(b);
        if (joined.size() > kMaxExpressionText) {
          fail("builds a text longer than " + std::to_string(kMaxExpressionText) + " bytes");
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
        fail("division by zero");
        return a;
      }
      a = numberValue(op == '*' ? x * y : op == '/' ? x / y : std::fmod(x, y));
    }
  }
  Json unary() {
    Nest nest(*this);
    if (tooDeep()) return nullptr;
    if (accept("-")) {
      double x = 0;
      Json v = unary();
      if (!number(v, x)) return v;
      return numberValue(-x);
    }
    if (accept("!")) return !truthy(unary());
    return primary();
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
      size_t end = s_.find('\'', pos_ + 1);
      if (end == std::string_view::npos) {
        fail("unterminated string");
        return nullptr;
      }
      Json v = std::string(s_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = end + 1;
      return v;
    }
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
      if (accept("(")) return call(id);
      if (id == "true") return true;
      if (id == "false") return false;
      const Json* v = scope_.find(id);
      if (!v) {
        fail("unknown variable '" + std::string(id) + "'");
        return nullptr;
      }
      return *v;
    }
    fail("unexpected '" + std::string(1, c) + "'");
    return nullptr;
  }
  Json call(std::string_view fn) {
    std::vector<double> args;
    if (!accept(")")) {
      do {
        double d = 0;
        Json v = ternary();
        if (!number(v, d)) return nullptr;
        args.push_back(d);
      } while (accept(","));
      if (!accept(")")) fail("expected ')'");
    }
    auto need = [&](size_t n) {
      if (args.size() == n) return true;
      fail(std::string(fn) + " takes " + std::to_string(n) + " argument(s)");
      return false;
    };
    if (fn == "floor" && need(1)) return numberValue(std::floor(args[0]));
    if (fn == "ceil" && need(1)) return numberValue(std::ceil(args[0]));
    if (fn == "round" && need(1)) return numberValue(std::round(args[0]));
    if (fn == "abs" && need(1)) return numberValue(std::fabs(args[0]));
    if (fn == "min" && need(2)) return numberValue(std::min(args[0], args[1]));
    if (fn == "max" && need(2)) return numberValue(std::max(args[0], args[1]));
    if (fn != "floor" && fn != "ceil" && fn != "round" && fn != "abs" && fn != "min" && fn != "max")
      fail("unknown function '" + std::string(fn) + "'");
    return nullptr;
  }

  std::string_view s_;
  const Scope& scope_;
  size_t pos_ = 0;
  std::string error_;
  int depth_ = 0;
};

}  // namespace

bool evaluate(std::string_view expr, const Scope& scope, Json& out, std::string& error) {
  return Evaluator(expr, scope).run(out, error);
}

bool hasExpression(const std::string& s) {
  return s.find("${") != std::string::npos;
}

bool substitute(const std::string& s, const Scope& scope, Json& out, std::string& error) {
  // Exactly one ${...} covering the whole string: keep the value's own kind.
  if (s.size() > 3 && s.compare(0, 2, "${") == 0 && s.back() == '}' && s.find('}') == s.size() - 1)
    return evaluate(std::string_view(s).substr(2, s.size() - 3), scope, out, error);
  std::string text;
  text.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 3, "$${") == 0) {
      text += "${";
      i += 3;
      continue;
    }
    if (s.compare(i, 2, "${") != 0) {
      text += s[i++];
      continue;
    }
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
