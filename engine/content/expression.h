// Variables and ${...} expressions used to expand repeated layouts and stage tables.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/json.h"

namespace sky::content {

/// Variables visible while a file is expanded; an inner scope sees the outer ones.
class Scope {
 public:
  explicit Scope(const Scope* parent = nullptr) : parent_(parent) {}
  /// Sets (or replaces) a variable of this scope.
  void set(std::string name, Json value);
  /// The innermost variable of that name, or nullptr.
  const Json* find(std::string_view name) const;

 private:
  const Scope* parent_;
  std::vector<std::pair<std::string, Json>> vars_;
};

/// Evaluates an expression: numbers, 'strings', variables, + - * / %, comparisons, && || !,
/// c ? a : b, parentheses and floor/ceil/round/abs/min/max. False with a message on error.
bool evaluate(std::string_view expr, const Scope& scope, Json& out, std::string& error);

/// True when the string contains a ${...} part (a "$${" is a literal "${").
bool hasExpression(const std::string& s);

/// Replaces each ${expr} of `s`. A string that is exactly one ${expr} takes the expression's value
/// (a number stays a number, a variable holding an array stays an array); otherwise each part is
/// replaced by its text. False with a message on error.
bool substitute(const std::string& s, const Scope& scope, Json& out, std::string& error);

}  // namespace sky::content
