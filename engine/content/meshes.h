// The model catalogue: models described as shaped parts in content/meshes/*.json, checked like
// every other content file. MeshRenderers name them in `mesh`; the front end builds their meshes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/diagnostics.h"
#include "engine/content/json.h"
#include "engine/display/mesh_desc.h"

namespace sky::content {

/// Every model of the mesh files, by name, checked.
class MeshCatalogue {
 public:
  /// Reads the models of one parsed mesh file ({"vars", "meshes"}); problems go to `diag`.
  void addFile(const std::string& file, const Json& doc, Diagnostics& diag);
  /// Checks the models that place other models (missing ones, cycles); call after the last file.
  /// Models found broken are reported once and dropped.
  void resolve(Diagnostics& diag);

  /// A model or a shape of the kit ("box", ...).
  bool knows(std::string_view mesh) const;
  const MeshDesc* find(std::string_view name) const;
  std::vector<std::string> names() const;
  size_t size() const { return models_.size(); }
  /// The model's parts with every placed model inlined and every mirrored copy made, so that
  /// only basic shapes remain. False for an unknown model.
  bool flatten(std::string_view name, std::vector<MeshPartDesc>& out) const;

 private:
  struct Entry {
    MeshDesc desc;
    std::string file;
    enum class State { Pending, Resolving, Ready, Failed } state = State::Pending;
  };
  bool resolveEntry(Entry& e, Diagnostics& diag);
  void flattenInto(const MeshDesc& d, const Mat4& place, Color tint, Color glowAdd, float glow,
                   std::vector<MeshPartDesc>& out, int depth) const;

  std::map<std::string, Entry, std::less<>> models_;
};

}  // namespace sky::content
