// Hidden groups: EP_HIDE keeps an object hidden from its first frame; EP_HIDE_TRUE reveals a group
// when the start volume reaches it.
#pragma once

#include "engine/core/component.h"

/// Deactivates its own object before its first frame.
class HiddenAtStart : public sky::Component {
  SKY_COMPONENT(HiddenAtStart, "EP_HIDE")
 public:
  void start() override;
};

/// Activates ALL on contact with the start volume ("EP_START").
class RevealOnStart : public sky::Component {
  SKY_COMPONENT(RevealOnStart, "EP_HIDE_TRUE")
 public:
  sky::ObjRef group;  ///< The group it reveals.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};
