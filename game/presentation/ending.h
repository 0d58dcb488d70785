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
class EndingFlight : public sky::Component {
  SKY_COMPONENT(EndingFlight, "ENDING_INGAME")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<EndingFlight>> routines();
  bool takesOver = false;            ///< Any contact takes the craft over.
  bool toTree = false;               ///< The craft's contact sends it to the tree.
  bool unusedSecondTrigger = false;  ///< Not read.
  bool flyingToFirstStop = false;    ///< Flying to TREE_TR.
  bool flyingToSecondStop = false;   ///< Flying to TREE_TR_1.
  sky::ObjRef tree;                  ///< The tree that grows.
  bool treeGrowing = false;          ///< The tree grows.
  sky::TransformRef firstStop;       ///< First destination.
  sky::TransformRef secondStop;      ///< Second destination.
  sky::TransformRef craftBody;       ///< The craft body "PLAYER_PLANE".
  float speed = 11;                  ///< Flight speed, units per second.

  /// The tree grows while its local scale x is at most this.
  static constexpr float kTreeFullScale = 2.5f;
  /// The rig's Speed once the tree has grown.
  static constexpr float kRigSpeedAfter = 1.5f;

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
  /// Flies the craft and grows the tree.
  void update() override;

  /// Waits 2 s, grows the tree, waits 2 s, sets the rig's Speed to 1.5.
  sky::Routine phaseOne();

 private:
  void flyToward(const sky::TransformRef& destination);
};

/// Before its first frame, when SCENE: waits 2 s, shows BLACK_SCREEN, waits TIME and loads
/// Stage_Scene. HIDE_WP1 and HIDE_WP2, when set, are hidden as soon as it is enabled, before the
/// frame is drawn (the buttons that would leave the scene another way).
class EndingSceneChange : public sky::Component {
  SKY_COMPONENT(EndingSceneChange, "ENDING")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<EndingSceneChange>> routines();
  std::string stageScene;      ///< The scene to load.
  bool changeScene = false;    ///< Change the scene.
  float loadDelay = 1;         ///< Seconds between the black screen and the load.
  sky::ObjRef blackScreen;     ///< Shown before the load.
  bool takesOver = false;      ///< Not read.
  sky::ObjRef hiddenAtStart1;  ///< Hidden at start (optional).
  sky::ObjRef hiddenAtStart2;  ///< Hidden at start (optional).

  /// Seconds before the black screen.
  static constexpr float kWait = 2.f;

  void fields(sky::FieldVisitor& v) override;
  /// Hides HIDE_WP1 and HIDE_WP2.
  void onEnable() override;
  void start() override;

  /// The closing: wait, black screen, wait, load.
  sky::Routine phaseOne();
};
