// Hidden groups: EP_HIDE keeps an object hidden from its first frame; EP_HIDE_TRUE reveals a group
// when the start volume reaches it.
#pragma once

#include "engine/core/component.h"

/// Deactivates its own object before its first frame.
class EP_HIDE : public sky::Component {
  SKY_COMPONENT(EP_HIDE)
 public:
  void start() override;
};

/// Activates ALL on contact with the start volume ("EP_START").
class EP_HIDE_TRUE : public sky::Component {
  SKY_COMPONENT(EP_HIDE_TRUE)
 public:
  sky::ObjRef ALL;  ///< The group it reveals.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};
