// The people of the rescue town: CITY_NPC shows a panel while the craft is near, NPC_ANI_CTRL
// starts a person's animation, NPC_COIN fills a rescue bar while the craft hovers near and marks
// the person as saved once it is full. FILL_BAR is the bar drawn in the world over a person.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// Shows `pannel` while an object tagged "Player" touches its volume.
class TownPanel : public sky::Component {
  SKY_COMPONENT(TownPanel, "CITY_NPC")
 public:
  sky::ObjRef panel;  ///< The panel shown while the craft is near.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
  void onContactExit(sky::GameObject& other) override;
};

/// Before its first frame, fires the triggers of the set flags on its own animation player, in
/// the order "IDLE", "SWIM", "WALK", "RUN".
class PersonAnimation : public sky::Component {
  SKY_COMPONENT(PersonAnimation, "NPC_ANI_CTRL")
 public:
  bool idle = false;                 ///< Fire "IDLE".
  bool swim = false;                 ///< Fire "SWIM".
  bool walk = false;                 ///< Fire "WALK".
  bool run = false;                  ///< Fire "RUN".
  sky::Ref<sky::Animator> animator;  ///< Its own animation player, taken at start.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};

/// A bar in the world: its `FILL` child is scaled along x to `fillAmount` of its full width and
/// kept flush with the bar's left end.
class WorldFillBar : public sky::Component {
  SKY_COMPONENT(WorldFillBar, "FILL_BAR")
 public:
  sky::ObjRef fill;      ///< The filled part, a child whose full size spans the bar.
  float fillAmount = 0;  ///< Filled fraction, 0 .. 1 (drawn clamped).

  void fields(sky::FieldVisitor& v) override;
  /// Remembers the filled part's full width and place.
  void start() override;
  /// Sets the fraction and resizes the filled part.
  void setFill(float fraction);

 private:
  void apply();
  bool measured_ = false;
  sky::Vec3 fullScale_{1};
  sky::Vec3 fullPosition_{0};
};

/// The rescue of one person: while the craft hovers near, the bar fills at LoadingBar_speed per
/// second up to COOL_TIME; leaving before that loses the progress. A full bar hides BAR, shows
/// GREEN and hides WATHER for good.
class Rescue : public sky::Component {
  SKY_COMPONENT(Rescue, "NPC_COIN")
 public:
  sky::Ref<sky::UIText> barText;   ///< Not used.
  sky::Ref<WorldFillBar> fillBar;  ///< The bar, filled to currentValue ÷ COOL_TIME.
  float currentValue = 0;          ///< Progress of the rescue.
  float fillSpeed = 0;             ///< Progress per second while the craft is near.
  float fullProgress = 100;        ///< Progress of a full bar (at least 1).
  bool near = false;               ///< The craft is near.
  bool rescued = false;            ///< The rescue is done.
  sky::ObjRef bar;                 ///< The bar's group, hidden once the rescue is done.
  sky::ObjRef green;               ///< Shown once the rescue is done.
  sky::ObjRef water;               ///< Hidden once the rescue is done.
  sky::ObjRef razer;               ///< The lifting beam, shown while the craft is near.
  sky::ObjRef target;              ///< The craft that came near.
  float speed = 5;                 ///< Not read.
  float flightSpeed = 5;           ///< Not read.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
  void onContactExit(sky::GameObject& other) override;
  /// Fills the bar while the craft is near; completes the rescue when it is full.
  void update() override;

 private:
  void setBar(float fraction);
};
