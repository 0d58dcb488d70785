// The ending: ENDING_INGAME takes the craft out of the player's hand and flies it to the tree,
// which then grows; ENDING changes the scene behind a black screen.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// A trigger of the in-game ending. With SQ, any contact takes the craft over (it stops
/// following the finger, slow motion is off) and flies it to TREE_TR; with SQ_1, the craft's own
/// contact sends it on to TREE_TR_1, and 2 s later the tree grows to a scale just above 2.5.
/// One trigger may carry both flags: reached first by the start volume, then by the craft.
class ENDING_INGAME : public sky::Component {
  SKY_COMPONENT(ENDING_INGAME)
 public:
  bool SQ = false;              ///< Any contact takes the craft over.
  bool SQ_1 = false;            ///< The craft's contact sends it to the tree.
  bool SQ_2 = false;            ///< Not read.
  bool BOX_TOUCH = false;       ///< Flying to TREE_TR.
  bool TREE_TOUCH = false;      ///< Flying to TREE_TR_1.
  sky::ObjRef TREE;             ///< The tree that grows.
  bool TREE_BIG_START = false;  ///< The tree grows.
  sky::TransformRef TREE_TR;    ///< First destination.
  sky::TransformRef TREE_TR_1;  ///< Second destination.
  sky::TransformRef PP999;      ///< The craft body "PLAYER_PLANE".
  float Speed = 11;             ///< Flight speed, units per second.

  /// The tree grows while its local scale x is at most this.
  static constexpr float kTreeFullScale = 2.5f;
  /// The rig's Speed once the tree has grown.
  static constexpr float kRigSpeedAfter = 1.5f;

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
  /// Flies the craft and grows the tree.
  void update() override;

  /// Waits 2 s, grows the tree, waits 2 s, sets the rig's Speed to 1.5.
  sky::Routine Paten1();

 private:
  void flyToward(const sky::TransformRef& destination);
};

/// Before its first frame, when SCENE: waits 2 s, shows BLACK_SCREEN, waits TIME and loads
/// Stage_Scene. HIDE_WP1 and HIDE_WP2, when set, are hidden as soon as it is enabled, before the
/// frame is drawn (the buttons that would leave the scene another way).
class ENDING : public sky::Component {
  SKY_COMPONENT(ENDING)
 public:
  std::string Stage_Scene;   ///< The scene to load.
  bool SCENE = false;        ///< Change the scene.
  float TIME = 1;            ///< Seconds between the black screen and the load.
  sky::ObjRef BLACK_SCREEN;  ///< Shown before the load.
  bool SQ = false;           ///< Not read.
  sky::ObjRef HIDE_WP1;      ///< Hidden at start (optional).
  sky::ObjRef HIDE_WP2;      ///< Hidden at start (optional).

  /// Seconds before the black screen.
  static constexpr float kWait = 2.f;

  void fields(sky::FieldVisitor& v) override;
  /// Hides HIDE_WP1 and HIDE_WP2.
  void onEnable() override;
  void start() override;

  /// The closing: wait, black screen, wait, load.
  sky::Routine Paten1();
};
