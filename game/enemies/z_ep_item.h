// Z_EP_ITEM: a stage object that releases a drop when the player's craft touches it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

/// On contact with "Player": spawns ZZ_EP here, FX on the craft, and hides itself.
class Z_EP_ITEM : public sky::Component {
  SKY_COMPONENT(Z_EP_ITEM)
 public:
  sky::TemplateRef ZZ_EP;  ///< The drop.
  sky::TemplateRef FX;     ///< Effect shown on the craft, as its child.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};
