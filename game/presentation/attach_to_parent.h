// Re-parenting: attaches its object to a chosen parent at start and on every activation.
#pragma once

#include "engine/core/component.h"

/// Makes FATHER its parent (keeping its world placement) before its first frame and whenever
/// enabled.
class AttachToParent : public sky::Component {
  SKY_COMPONENT(AttachToParent, "FATHER_LINK")
 public:
  sky::TransformRef newParent;  ///< The new parent.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;

 private:
  void link();
};
