// What a scene table checks and gives beyond its rows: the kinds and rules of its columns
// ("check", every row checked when its scene is) and the per-row lists it gives templates
// ("lists", set on the template before it is compiled).
#pragma once

#include <string>
#include <vector>

#include "engine/content/diagnostics.h"
#include "engine/content/expand.h"
#include "engine/content/json.h"

namespace sky::content {

struct TemplateDef;

/// Whether a column check is well formed: a kind (number, whole, bool, text, color), a rule
/// {"rule": "${...}", "says": "..."} or a list of those.
bool goodColumnCheck(const Json& check);

/// Checks a row's values against the table's `checks` (column -> check) with the row's
/// variables in `row`; the first check a column fails is reported as `file: row N: column: ...`.
void checkTableRow(const Json& checks, const std::string& file, size_t rowNumber, const Scope& row,
                   Diagnostics& diag);

/// A list a scene table gives a template's field: one entry per row, at the row's variable.
struct RowList {
  std::string file, templateName, component, field, column;
  std::string kind;  // the column's kind: the zero of empty places
  struct Entry {
    size_t index;  // the row's table variable (N)
    Json value;
    std::string scene;
    size_t row;  // from 1
  };
  std::vector<Entry> entries;
  bool applied = false;
};

/// Reads the "lists" of a table file (template -> class -> field -> column) over the table's
/// rows and scene names; each well-formed list goes to `out`, problems to `diag`.
void readRowLists(const std::string& file, const Json& lists, const Json& table,
                  const std::vector<Binding>& rows, const std::vector<std::string>& scenes,
                  std::vector<RowList>& out, Diagnostics& diag);

/// Sets the list on the root component of the template's source (nullptr: no such template);
/// a value of the wrong kind is reported as the row's check reports it and left out.
void applyRowList(RowList& list, TemplateDef* def, Diagnostics& diag);

}  // namespace sky::content
