// Expansion of a file's object lists: repeat nodes, "if" conditions and ${...} substitution.
#pragma once

#include <string>
#include <vector>

#include "engine/content/diagnostics.h"
#include "engine/content/expression.h"
#include "engine/content/json.h"

namespace sky::content {

/// Where an expansion reports its errors.
struct ExpandContext {
  Diagnostics& diag;
  std::string file;
  /// Objects and repeat copies expanded so far; past kMaxExpandedObjects the expansion reports
  /// once and stops.
  size_t steps = 0;
  bool tooMany = false;
};

/// One set of variables of an iteration (one repeat copy or one stage-table row).
using Binding = std::vector<std::pair<std::string, Json>>;

/// Reads an iteration ({"count"|"to", "from", "step", "var"} or {"each"} or {"columns","rows"})
/// into one binding per copy. False (with errors reported) when the iteration is malformed.
bool readIteration(const Json& spec, const Scope& scope, ExpandContext& ctx,
                   const std::string& path, std::vector<Binding>& out);

/// Expands a list of object nodes and repeat nodes into plain object nodes appended to `out`.
/// The key `nested` of each node holds a list expanded the same way (an object's children, a
/// model's parts).
void expandObjectList(const Json& list, const Scope& scope, ExpandContext& ctx,
                      const std::string& parentPath, Json& out, const char* nested = "children");

/// Substitutes ${...} in every string (and key) of a value.
Json expandValue(const Json& v, const Scope& scope, ExpandContext& ctx, const std::string& path,
                 const std::string& field);

/// Object path of a child: "PARENT/NAME" (or "NAME" at the top).
std::string childPath(const std::string& parent, const std::string& name);

}  // namespace sky::content
