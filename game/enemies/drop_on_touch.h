// Z_EP_ITEM: a stage object that releases a drop when the player's craft touches it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

/// On contact with "Player": spawns ZZ_EP here, FX on the craft, and hides itself.
class DropOnTouch : public sky::Component {
  SKY_COMPONENT(DropOnTouch, "Z_EP_ITEM")
 public:
  sky::TemplateRef chanceDrop;  ///< The drop.
  sky::TemplateRef effect;      ///< Effect shown on the craft, as its child.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};
