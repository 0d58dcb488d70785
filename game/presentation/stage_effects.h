// Stage effects: the drop shadow that stages without one switch off, and a mesh pinned to a
// drawing layer by name.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

/// Deactivates its own object before the first frame on the stages drawn without a drop shadow.
class DropShadow : public sky::Component {
  SKY_COMPONENT(DropShadow, "SHADOW")
 public:
  void start() override;
};

/// True when stage scene `stage` (the scene name without "A_STAGE_") has no drop shadow.
bool stageWithoutShadow(const std::string& stage);

/// Keeps its own mesh drawable on the drawing layer sortingLayerName at sortingOrder.
class MeshSortingLayer : public sky::Component {
  SKY_COMPONENT(MeshSortingLayer, "SortingLayerInMeshRenderer")
 public:
  std::string sortingLayerName;  ///< Layer name (see sorting_layers.h).
  int32_t sortingOrder = 0;      ///< Order within the layer.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;

 private:
  void apply();
};
