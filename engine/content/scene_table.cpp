/*
 * Validates scene table columns and turns them into list fields on templates. goodColumnCheck
 * tests the form of a column's check, and checkTableRow relies on that form when it tests a row's
 * values. readRowLists ties each declared list to its column's kind and gathers one entry per row;
 * applyRowList later writes the finished array into the template's source JSON, which it accepts
 * only while the template is still Pending. Both paths judge values through columnKindMismatch, so
 * a wrong value gets the same message from either.
 */
#include "engine/content/scene_table.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "engine/content/limits.h"
#include "engine/content/plan.h"

namespace sky::content {

namespace {

// The kinds a scene table's column may be checked against ("check": column -> kind).
constexpr const char* kColumnKinds[] = {"number", "whole", "bool", "text", "color"};

// The sizes count the '#': "#FF8000" has 7 characters and passes, while the short form "#F80" has
// 4 and fails. The size test runs first, so s[0] is not read from an empty string.
bool isHexColor(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  return std::all_of(s.begin() + 1, s.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Whether a column check is well formed: a kind name, {"rule": "${...}", "says": "..."}, or a
// list of those (each must pass).
bool wellFormedCheck(const Json& check, bool inList) {
  if (check.is_string())
    return std::any_of(std::begin(kColumnKinds), std::end(kColumnKinds),
                       [&](const char* k) { return check == k; });
  // inList limits nesting to one level: a list inside a list is refused, and so is an empty list.
  if (check.is_array() && !inList)
    return !check.empty() && std::all_of(check.begin(), check.end(),
                                         [](const Json& c) { return wellFormedCheck(c, true); });
  // Exactly two keys are allowed, so a rule with an extra or misspelt key is refused here and
  // checkTableRow can read both without testing for them.
  return check.is_object() && check.size() == 2 && check.contains("rule") &&
         check["rule"].is_string() && check.contains("says") && check["says"].is_string();
}

// The kind a column check names (the first of a list), or nullptr.
const Json* checkKind(const Json& check) {
  // The result points into the check itself, so it is valid only as long as the table's JSON is. A
  // list such as [{rule}, "whole"] gives "whole"; a check made of rules alone gives nullptr.
  if (check.is_string()) return &check;
  if (check.is_array())
    for (const Json& c : check)
      if (c.is_string()) return &c;
  return nullptr;
}

// A value against its column's kind: an empty message when it fits.
std::string columnKindMismatch(const std::string& kind, const Json& v) {
  bool fits = false;
  const char* want = "";
  if (kind == "number") {
    fits = v.is_number() && std::isfinite(v.get<double>());
    want = "a number";
  } else if (kind == "whole") {
    // 3.0 is held as a floating-point number and does not fit. The comparison is made in 64 bits,
    // so 2147483648 is refused instead of wrapping.
    fits = v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    want = "a whole number";
  } else if (kind == "bool") {
    fits = v.is_boolean();
    want = "true or false";
  } else if (kind == "text") {
    fits = v.is_string();
    want = "a text";
  } else if (kind == "color") {
    // An array needs three or four numbers, but their range is not checked.
    fits = (v.is_string() && isHexColor(v.get<std::string>())) ||
           (v.is_array() && (v.size() == 3 || v.size() == 4) &&
            std::all_of(v.begin(), v.end(), [](const Json& c) { return c.is_number(); }));
    want = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)])";
  }
  return fits ? std::string() : std::string("expected ") + want + ", got " + describe(v);
}

// The value a per-row list holds where no row is (before the first row, or a gap).
Json listFiller(const std::string& kind) {
  // Number and whole fall through to 0. Fillers are written without a kind check, so an empty text
  // can stand for an absent colour.
  if (kind == "bool") return false;
  if (kind == "text" || kind == "color") return "";
  return 0;
}

std::string rowLabel(size_t row) {
  return "row " + std::to_string(row);
}

}  // namespace

bool goodColumnCheck(const Json& check) {
  return wellFormedCheck(check, false);
}

void checkTableRow(const Json& checks, const std::string& file, size_t rowNumber, const Scope& row,
                   Diagnostics& diag) {
  for (auto c = checks.begin(); c != checks.end(); ++c) {
    // A column the row does not bind is skipped without a message.
    const Json* v = row.find(c.key());
    if (!v) continue;
    // A single check is wrapped into a list of one so that both forms go through the same loop.
    const Json all = c->is_array() ? *c : Json::array({*c});
    for (const Json& check : all) {  // the first that fails is reported
      std::string wrong;
      if (check.is_string()) {
        wrong = columnKindMismatch(check.get<std::string>(), *v);
      } else {
        // A rule that cannot be evaluated reports the expression's error instead.
        Json ok;
        // Only a boolean true passes: a rule that evaluates to 1 is reported as well. When
        // substitute fails, the second test is skipped and the message it left in wrong is kept.
        if (substitute(check["rule"].get<std::string>(), row, ok, wrong) &&
            !(ok.is_boolean() && ok.get<bool>()))
          wrong = "expected " + check["says"].get<std::string>() + ", got " + describe(*v);
      }
      if (!wrong.empty()) {
        diag.add(file, rowLabel(rowNumber), c.key(), wrong);
        break;
      }
    }
  }
}

void readRowLists(const std::string& file, const Json& lists, const Json& table,
                  const std::vector<Binding>& rows, const std::vector<std::string>& scenes,
                  std::vector<RowList>& out, Diagnostics& diag) {
  const Json* checks = table.contains("check") ? &table["check"] : nullptr;
  // The binding with this name supplies each row's position in the lists; a table that names none
  // uses "i".
  const std::string var = table.value("var", std::string("i"));
  auto bad = [&](const std::string& field, const std::string& msg) {
    diag.add(file, "", field, msg);
  };
  // A wrong shape here ends the reading, while a wrong shape further down skips only its own
  // branch, so the other lists are still read.
  if (!lists.is_object()) {
    bad("lists",
        "expected an object of template -> class -> field -> column, got " + describe(lists));
    return;
  }
  for (auto t = lists.begin(); t != lists.end(); ++t) {
    if (!t->is_object()) {
      bad("lists." + t.key(), "expected an object of class -> field -> column");
      continue;
    }
    for (auto c = t->begin(); c != t->end(); ++c) {
      if (!c->is_object()) {
        bad("lists." + t.key() + "." + c.key(), "expected an object of field -> column");
        continue;
      }
      for (auto fl = c->begin(); fl != c->end(); ++fl) {
        const std::string where = "lists." + t.key() + "." + c.key() + "." + fl.key();
        if (!fl->is_string()) {
          bad(where, "expected a column name, got " + describe(*fl));
          continue;
        }
        const std::string column = fl->get<std::string>();
        // The kind is required because applyRowList picks the filler and tests the values by it. A
        // column checked by rules alone has none and cannot feed a list.
        const Json* kind =
            checks && checks->contains(column) ? checkKind((*checks)[column]) : nullptr;
        if (!kind) {
          bad(where, "the column \"" + column +
                         "\" needs a kind in \"check\" (number, whole, bool, text or color)");
          continue;
        }
        RowList list{file, t.key(), c.key(), fl.key(), column, kind->get<std::string>(), {}, false};
        bool ok = true;
        // The first bad row ends the loop and drops the whole list, so a list gives at most one
        // message here.
        for (size_t r = 0; r < rows.size() && ok; ++r) {
          const Json* index = nullptr;
          const Json* value = nullptr;
          // The scan does not stop at a match, so if a row binds a name twice the later binding
          // counts.
          for (const auto& [k, v] : rows[r]) {
            if (k == var) index = &v;
            if (k == column) value = &v;
          }
          if (!value) {
            bad(where, "no column \"" + column + "\" in the table");
            // applyRowList sizes its array by the largest index, so this bound also limits the
            // array to kMaxExpandedObjects places.
            ok = false;
          } else if (!index || !index->is_number_integer() || index->get<int64_t>() < 0 ||
                     index->get<int64_t>() >= static_cast<int64_t>(kMaxExpandedObjects)) {
            bad(where, "a list is indexed by the table's \"" + var +
                           "\", a whole number from 0 to " +
                           std::to_string(kMaxExpandedObjects - 1));
            ok = false;
          } else {
            // scenes runs parallel to rows and must have at least as many items. Rows are numbered
            // from 1 in messages, hence r + 1.
            list.entries.push_back(
                {static_cast<size_t>(index->get<int64_t>()), *value, scenes[r], r + 1});
          }
        }
        // A table without rows still yields a list with no entries, which becomes an empty array
        // on the template.
        if (ok) out.push_back(std::move(list));
      }
    }
  }
}

void applyRowList(RowList& list, TemplateDef* found, Diagnostics& diag) {
  // Set before the checks, so a list that is refused below also counts as applied.
  list.applied = true;
  const std::string where = "lists." + list.templateName;
  if (!found) {
    diag.add(list.file, "", where, "no template \"" + list.templateName + "\"");
    return;
  }
  TemplateDef& def = *found;
  // The list has to be in the source before the template is compiled from it, so every state other
  // than Pending is refused.
  if (def.state != TemplateDef::State::Pending) {
    diag.add(list.file, "", where,
             "\"" + list.templateName +
                 "\" was compiled before this table was read (add the table first)");
    return;
  }
  // The class must map to one object of field values, since the list needs a single component to
  // go to.
  auto comps = def.source.find("components");
  if (comps == def.source.end() || !comps->is_object() || !comps->contains(list.component) ||
      !(*comps)[list.component].is_object()) {
    diag.add(list.file, "", where + "." + list.component,
             "the root of \"" + list.templateName + "\" has no (single) " + list.component);
    return;
  }
  Json& values = (*comps)[list.component];
  // The table does not override the template's own value. A second list for the same field stops
  // here too, because the first has already set it.
  if (values.contains(list.field)) {
    diag.add(list.file, "", where + "." + list.component + "." + list.field,
             "also set in " + def.file + "; the table gives it");
    return;
  }
  const std::string& kind = list.kind;
  size_t length = 0;
  // Whole entries 5 at index 1 and 7 at index 3 give length 4 and the array [0, 5, 0, 7].
  for (const RowList::Entry& e : list.entries) length = std::max(length, e.index + 1);
  Json out = Json::array();
  for (size_t i = 0; i < length; ++i) out.push_back(listFiller(kind));
  for (const RowList::Entry& e : list.entries) {
    // A value of the wrong kind is reported as the row's check reports it and left out.
    const std::string wrong = columnKindMismatch(kind, e.value);
    // A refused value leaves the filler in its place, so later indices do not shift. If two rows
    // share an index, the later one wins.
    if (wrong.empty())
      out[e.index] = e.value;
    else
      diag.add(list.file + " [" + e.scene + "]", rowLabel(e.row), list.column, wrong);
  }
  values[list.field] = std::move(out);
}

}  // namespace sky::content
