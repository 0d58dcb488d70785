// The small catalogue that content inputs of the reliability suite are loaded beside (the fuzz
// target and the corpus test): two templates, one a copy inside the other.
#pragma once

namespace skytest {

inline constexpr const char* kSmallCatalogue = R"({
  "templates": [
    {"name": "PART", "components": {"MeshRenderer": {"mesh": "box"}, "BoxCollider": {}}},
    {"name": "LABEL", "components": {"TextMesh": {"text": "", "characterSize": 0.3}},
     "children": [{"template": "PART", "name": "PLATE", "position": [0, 0, 0.1]}]}
  ]
})";

}  // namespace skytest
