/*
 * Turns lists of object nodes that may hold repeats, conditions and ${...} text into plain nodes.
 * expandObjectList drives it: it tests a node's "if", then sends a repeat node to expandRepeat and
 * another node to expandObject, and both come back to expandObjectList for the lists inside.
 * readIteration yields the variables of each copy, which expandRepeat puts into a scope nested in
 * the outer one. One ExpandContext goes through the whole recursion, so the step count and the
 * tooMany stop apply across all levels.
 */
#include "engine/content/expand.h"

#include <cmath>

#include "engine/content/limits.h"

namespace sky::content {

std::string childPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// Rebuilds the value recursively; numbers, booleans and null are returned as they are. A string
// whose expression fails is reported and becomes null, so the caller gets a value in any case.
Json expandValue(const Json& v, const Scope& scope, ExpandContext& ctx, const std::string& path,
                 const std::string& field) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (!hasExpression(s)) return v;
    Json out;
    std::string error;
    if (!substitute(s, scope, out, error)) {
      ctx.diag.add(ctx.file, path, field, error);
      return nullptr;
    }
    return out;
  }
  if (v.is_array()) {
    Json out = Json::array();
    out.get_ref<Json::array_t&>().reserve(v.size());
    for (const Json& e : v) out.push_back(expandValue(e, scope, ctx, path, field));
    return out;
  }
  if (v.is_object()) {
    Json out = Json::object();
    // Keys of a parsed object are distinct, so until a key is computed every pair is appended
    // without looking for an earlier one (a search per key made large objects quadratic).
    auto& pairs = out.get_ref<Json::object_t&>();
    pairs.reserve(v.size());
    bool computedKeys = false;
    for (auto it = v.begin(); it != v.end(); ++it) {
      std::string key = it.key();
      if (hasExpression(key)) {
        Json k = expandValue(Json(key), scope, ctx, path, field);
        // A key must be text, so a computed number is written out: "${N}" with N = 3 gives the key
        // "3".
        key = k.is_string() ? k.get<std::string>() : valueText(k);
        computedKeys = true;
      }
      // At the outermost level the key becomes the field named in errors; deeper levels keep the
      // field they were given.
      Json value = expandValue(it.value(), scope, ctx, path, field.empty() ? key : field);
      // Once keys are computed two of them may come out equal, and indexing then lets the later
      // value replace the earlier one.
      if (computedKeys)
        out[key] = std::move(value);
      else
        pairs.emplace_back(std::move(key), std::move(value));
    }
    return out;
  }
  return v;
}

namespace {

bool readNumber(const Json& spec, const char* key, const Scope& scope, ExpandContext& ctx,
                const std::string& path, double& out) {
  auto it = spec.find(key);
  // An absent key is a success that leaves `out` at the caller's default.
  if (it == spec.end()) return true;
  Json v = expandValue(*it, scope, ctx, path, std::string("repeat.") + key);
  if (!v.is_number()) {
    ctx.diag.add(ctx.file, path, std::string("repeat.") + key,
                 "expected a number, got " + describe(v));
    return false;
  }
  out = v.get<double>();
  return true;
}

// True when the node passes its "if" condition (absent: always).
bool passes(const Json& node, const Scope& scope, ExpandContext& ctx, const std::string& path) {
  auto it = node.find("if");
  if (it == node.end()) return true;
  Json v;
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    std::string error;
    // A condition may be bare or wrapped: "N > 2" and "${N > 2}" give the same result.
    bool ok = hasExpression(s) ? substitute(s, scope, v, error) : evaluate(s, scope, v, error);
    if (!ok) {
      ctx.diag.add(ctx.file, path, "if", error);
      return false;
    }
  } else {
    v = *it;
  }
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  ctx.diag.add(ctx.file, path, "if", "expected a condition, got " + describe(v));
  return false;
}

Json expandObject(const Json& node, const Scope& scope, ExpandContext& ctx,
                  const std::string& parentPath, const char* nested);

// Counts one object or repeat copy; false (reported once) past the limit.
bool countStep(ExpandContext& ctx, const std::string& path) {
  if (ctx.tooMany) return false;
  // The limit itself is still allowed. Once tooMany is set both callers return at once, so the
  // recursion unwinds with one report.
  if (++ctx.steps <= kMaxExpandedObjects) return true;
  ctx.tooMany = true;
  ctx.diag.add(ctx.file, path, "",
               "the repeats expand to more than " + std::to_string(kMaxExpandedObjects) +
                   " objects or copies");
  return false;
}

// The copies are appended to the parent's own list and keep parentPath, so they become siblings of
// the node's neighbours. The caller has checked that "repeat" exists, which the lookup on a const
// object relies on.
void expandRepeat(const Json& node, const Scope& scope, ExpandContext& ctx,
                  const std::string& parentPath, Json& out, const char* nested) {
  if (ctx.tooMany) return;
  std::string path = childPath(parentPath, "(repeat)");
  for (auto it = node.begin(); it != node.end(); ++it)
    if (it.key() != "repeat" && it.key() != "object" && it.key() != "objects" && it.key() != "if")
      ctx.diag.add(ctx.file, path, it.key(), "unknown key of a repeat node");
  auto body = node.find("objects");
  // "objects" takes precedence when both keys are present.
  bool list = body != node.end();
  if (!list) body = node.find("object");
  if (body == node.end() || (list ? !body->is_array() : !body->is_object())) {
    ctx.diag.add(ctx.file, path, list ? "objects" : "object",
                 "a repeat node needs \"object\" (an object) or \"objects\" (a list)");
    return;
  }
  std::vector<Binding> copies;
  if (!readIteration(node["repeat"], scope, ctx, path, copies)) return;
  // A single object is expanded as a list of one, made once for every copy.
  const Json single = list ? Json() : Json::array({*body});
  const Json& objects = list ? *body : single;
  for (const Binding& b : copies) {
    // A copy costs a step besides its objects: 3 copies of 2 childless objects use 3 + 6 = 9
    // steps. This bounds a repeat whose list is empty as well.
    if (!countStep(ctx, path)) return;
    Scope inner(&scope);
    for (const auto& [k, v] : b) inner.set(k, v);
    expandObjectList(objects, inner, ctx, parentPath, out, nested);
  }
}

Json expandObject(const Json& node, const Scope& scope, ExpandContext& ctx,
                  const std::string& parentPath, const char* nested) {
  Json out = Json::object();
  std::string path = parentPath;
  // The name is expanded here to label errors and again with the other keys below. A failing name
  // yields the same path and field both times, so Diagnostics keeps one report.
  if (auto n = node.find("name"); n != node.end()) {
    Json name = expandValue(*n, scope, ctx, childPath(parentPath, "?"), "name");
    path = childPath(parentPath, name.is_string() ? name.get<std::string>() : "?");
  } else if (auto t = node.find("template"); t != node.end() && t->is_string()) {
    path = childPath(parentPath, t->get<std::string>());
  } else {
    path = childPath(parentPath, "?");
  }
  // The node's keys are distinct: each pair is appended without a search.
  auto& pairs = out.get_ref<Json::object_t&>();
  pairs.reserve(node.size());
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    // expandObjectList has already decided the condition, so it is left out of the result.
    if (key == "if") continue;
    if (key == nested) {
      Json kids = Json::array();
      if (!it->is_array())
        ctx.diag.add(ctx.file, path, key, "expected a list, got " + describe(*it));
      else
        expandObjectList(*it, scope, ctx, path, kids, nested);
      pairs.emplace_back(key, std::move(kids));
    } else {
      pairs.emplace_back(key, expandValue(*it, scope, ctx, path, key));
    }
  }
  return out;
}

}  // namespace

// The forms are tried in the order each, rows, count, to, and the first one present wins. On a bad
// row `out` may already hold the bindings of earlier rows, so a caller must discard it when this
// returns false.
bool readIteration(const Json& spec, const Scope& scope, ExpandContext& ctx,
                   const std::string& path, std::vector<Binding>& out) {
  // Shorthand: 3 becomes {"count": 3}, giving i = 0, 1, 2.
  if (spec.is_number_integer()) return readIteration(Json{{"count", spec}}, scope, ctx, path, out);
  if (!spec.is_object()) {
    ctx.diag.add(
        ctx.file, path, "repeat",
        "expected a count or an object with count, to, each or rows; got " + describe(spec));
    return false;
  }
  static constexpr const char* kKeys[] = {"var",  "count", "from",    "to",  "step",
                                          "each", "rows",  "columns", "name"};
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) ctx.diag.add(ctx.file, path, "repeat." + it.key(), "unknown key of a repetition");
  }
  std::string var = "i";
  if (auto v = spec.find("var"); v != spec.end()) {
    if (!v->is_string() || v->get<std::string>().empty()) {
      ctx.diag.add(ctx.file, path, "repeat.var", "expected a variable name, got " + describe(*v));
      return false;
    }
    var = v->get<std::string>();
  }
  double from = 0, step = 1;
  if (!readNumber(spec, "from", scope, ctx, path, from) ||
      !readNumber(spec, "step", scope, ctx, path, step))
    return false;
  // Computed from k each time, so fractional steps do not accumulate rounding: from 10, step 5
  // gives 10, 15, 20. The each and rows forms number their copies with it too.
  auto indexValue = [&](size_t k) { return numberValue(from + static_cast<double>(k) * step); };
  // "each" and "rows" may be written out or come from a variable ("${TILES}").
  Json listed = Json::object();
  for (const char* key : {"each", "rows"})
    if (auto it = spec.find(key); it != spec.end() && it->is_string())
      listed[key] = expandValue(*it, scope, ctx, path, std::string("repeat.") + key);
  // The expanded list goes first; the pointer refers into `listed` or `spec`, which both last
  // until the function returns.
  auto listOf = [&](const char* key) -> const Json* {
    if (listed.contains(key)) return &listed[key];
    auto it = spec.find(key);
    return it == spec.end() ? nullptr : &*it;
  };
  if (const Json* each = listOf("each")) {
    if (!each->is_array()) {
      ctx.diag.add(ctx.file, path, "repeat.each", "expected a list of objects");
      return false;
    }
    for (size_t k = 0; k < each->size(); ++k) {
      const Json& row = (*each)[k];
      if (!row.is_object()) {
        ctx.diag.add(ctx.file, path, "repeat.each[" + std::to_string(k) + "]",
                     "expected an object of variables, got " + describe(row));
        return false;
      }
      // The index goes in first, so a row key of the same name replaces it when expandRepeat sets
      // the variables.
      Binding b{{var, indexValue(k)}};
      for (auto it = row.begin(); it != row.end(); ++it)
        b.emplace_back(it.key(), expandValue(it.value(), scope, ctx, path, "repeat.each"));
      out.push_back(std::move(b));
    }
    return true;
  }
  if (const Json* rows = listOf("rows")) {
    auto cols = spec.find("columns");
    if (cols == spec.end() || !cols->is_array() || !rows->is_array()) {
      ctx.diag.add(ctx.file, path, "repeat.rows", "a table needs \"columns\" and \"rows\" lists");
      return false;
    }
    for (size_t k = 0; k < rows->size(); ++k) {
      const Json& row = (*rows)[k];
      if (!row.is_array() || row.size() != cols->size()) {
        ctx.diag.add(ctx.file, path, "repeat.rows[" + std::to_string(k) + "]",
                     "expected " + std::to_string(cols->size()) + " values, got " + describe(row));
        return false;
      }
      Binding b{{var, indexValue(k)}};
      for (size_t c = 0; c < cols->size(); ++c) {
        if (!(*cols)[c].is_string()) {
          ctx.diag.add(ctx.file, path, "repeat.columns", "column names must be strings");
          return false;
        }
        b.emplace_back((*cols)[c].get<std::string>(),
                       expandValue(row[c], scope, ctx, path, "repeat.rows"));
      }
      out.push_back(std::move(b));
    }
    return true;
  }
  double count = 0;
  if (spec.contains("count")) {
    if (!readNumber(spec, "count", scope, ctx, path, count)) return false;
  } else if (spec.contains("to")) {
    double to = 0;
    if (!readNumber(spec, "to", scope, ctx, path, to)) return false;
    if (step == 0) {
      ctx.diag.add(ctx.file, path, "repeat.step", "step must not be 0");
      return false;
    }
    // The end is included: from 0 to 10 by 4 gives floor(2.5) + 1 = 3 copies, 0, 4 and 8. An end
    // one step before the start gives 0 copies, and one further back a negative count, which is
    // rejected below.
    count = std::floor((to - from) / step) + 1;
  } else {
    ctx.diag.add(ctx.file, path, "repeat", "needs count, to, each or rows");
    return false;
  }
  // Checked before the cast to size_t, which is undefined for values out of range. NaN is caught
  // by the last test, since it differs from its own floor.
  if (count < 0 || count > static_cast<double>(kMaxExpandedObjects) || count != std::floor(count)) {
    ctx.diag.add(ctx.file, path, "repeat.count",
                 "expected a whole count from 0 to " + std::to_string(kMaxExpandedObjects) +
                     ", got " + valueText(count));
    return false;
  }
  for (size_t k = 0; k < static_cast<size_t>(count); ++k) out.push_back({{var, indexValue(k)}});
  return true;
}

void expandObjectList(const Json& list, const Scope& scope, ExpandContext& ctx,
                      const std::string& parentPath, Json& out, const char* nested) {
  for (const Json& node : list) {
    if (ctx.tooMany) return;
    if (!node.is_object()) {
      ctx.diag.add(ctx.file, parentPath, "", "expected an object node, got " + describe(node));
      continue;
    }
    std::string here = childPath(parentPath, node.contains("repeat") ? "(repeat)" : "?");
    if (auto n = node.find("name");
        n != node.end() && n->is_string() && !hasExpression(n->get<std::string>()))
      here = childPath(parentPath, n->get<std::string>());
    // Evaluated in the surrounding scope before any counting: a dropped node costs no step, and
    // the "if" of a repeat node is tested once, without the copy's variables. An "if" on an object
    // inside the repeat sees them.
    if (!passes(node, scope, ctx, here)) continue;
    if (node.contains("repeat")) {
      expandRepeat(node, scope, ctx, parentPath, out, nested);
      continue;
    }
    if (!countStep(ctx, here)) return;
    out.push_back(expandObject(node, scope, ctx, parentPath, nested));
  }
}

}  // namespace sky::content
