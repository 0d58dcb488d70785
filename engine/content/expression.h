// Variables and ${...} expressions used to expand repeated layouts and stage tables.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/json.h"

namespace sky::content {

/// What a scene's expressions may ask of the content catalogue: hasTemplate('NAME') and
/// property('TEMPLATE', 'key'[, default]).
class CatalogueQueries {
 public:
  virtual ~CatalogueQueries() = default;
  virtual bool templateExists(const std::string& name) const = 0;
  /// The value of a template's property, or nullptr; `templateFound` says whether the template
  /// itself exists.
  virtual const Json* templateProperty(const std::string& name, const std::string& key,
                                       bool& templateFound) const = 0;
};

/// Variables visible while a file is expanded; an inner scope sees the outer ones.
class Scope {
 public:
  explicit Scope(const Scope* parent = nullptr) : parent_(parent) {}
  /// Sets (or replaces) a variable of this scope.
  void set(std::string name, Json value);
  /// The innermost variable of that name, or nullptr.
  const Json* find(std::string_view name) const;
  /// Lets the expressions of this scope (and of the scopes inside it) ask the catalogue.
  void setCatalogue(const CatalogueQueries* catalogue) { catalogue_ = catalogue; }
  /// The innermost catalogue set, or nullptr (the catalogue functions are then errors).
  const CatalogueQueries* catalogue() const;

 private:
  const Scope* parent_;
  const CatalogueQueries* catalogue_ = nullptr;
  std::vector<std::pair<std::string, Json>> vars_;
};

/// Evaluates an expression: numbers, 'strings', variables, + - * / %, comparisons, && || !,
/// c ? a : b, parentheses, floor/ceil/round/abs/min/max and, where the scope has a catalogue,
/// hasTemplate/property. && || and ?: evaluate only the operand they need. False with a message
/// on error.
bool evaluate(std::string_view expr, const Scope& scope, Json& out, std::string& error);

/// True when the string contains a ${...} part (a "$${" is a literal "${").
bool hasExpression(const std::string& s);

/// Replaces each ${expr} of `s`. A string that is exactly one ${expr} takes the expression's value
/// (a number stays a number, a variable holding an array stays an array); otherwise each part is
/// replaced by its text. False with a message on error.
bool substitute(const std::string& s, const Scope& scope, Json& out, std::string& error);

}  // namespace sky::content
