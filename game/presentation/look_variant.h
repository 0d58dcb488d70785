// LOOK_VARIANT: one of several looks of a background piece. Its object holds one child per
// look; the stage names the one it shows, and the others stay off. What it holds is scenery
// only, so it is left out of the world's state hash: a stage's look never changes how it plays.
#pragma once

#include <string>

#include "engine/core/component.h"

/// Shows the child named `pick` and switches its other children off.
class LookVariant : public sky::Component {
  SKY_COMPONENT(LookVariant, "LOOK_VARIANT")
 public:
  std::string pick;  ///< Name of the child to show; empty shows none.

  void fields(sky::FieldVisitor& v) override;
  void prepare() override;
  void awake() override;
};
