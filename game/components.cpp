/*
 * Fills sky::ComponentRegistry with the game's own classes, then adds one rule for scenes, in a
 * single function that runs straight through with no branch or loop. Each add call names a class
 * as its template argument and passes nothing else, so what the registry needs must come from the
 * class itself, as BackKey gives its data name through SKY_COMPONENT. The long run of includes is
 * there because a template argument has to be a declared type at this point. Nothing is kept here:
 * the result lives in the registry, which has to be filled before content that names these classes
 * is turned into objects.
 */
#include "game/components.h"

#include "engine/core/component.h"
#include "game/bosses/animation_state_toggle.h"
#include "game/bosses/barrier_boss.h"
#include "game/bosses/blinking_eye.h"
#include "game/bosses/boss_anchor.h"
#include "game/bosses/boss_energy_bar.h"
#include "game/bosses/boss_gun.h"
#include "game/bosses/chain_bosses.h"
#include "game/bosses/chain_segment.h"
#include "game/bosses/circling_gunship.h"
#include "game/bosses/clam_boss.h"
#include "game/bosses/cycling_head_boss.h"
#include "game/bosses/energy_body_boss.h"
#include "game/bosses/escort_energy.h"
#include "game/bosses/escort_path.h"
#include "game/bosses/first_boss.h"
#include "game/bosses/flying_walker_boss.h"
#include "game/bosses/fortress_boss.h"
#include "game/bosses/ground_walker_boss.h"
#include "game/bosses/guarded_animated_boss.h"
#include "game/bosses/guns_arms_core_boss.h"
#include "game/bosses/guns_then_body_boss.h"
#include "game/bosses/hive_boss.h"
#include "game/bosses/king_boss.h"
#include "game/bosses/leader_group_boss.h"
#include "game/bosses/light_circling_gunship.h"
#include "game/bosses/moon_boss.h"
#include "game/bosses/parts_only_boss.h"
#include "game/bosses/queen_head_boss.h"
#include "game/bosses/rig_halt.h"
#include "game/bosses/sea_boss.h"
#include "game/bosses/sides_then_centre_boss.h"
#include "game/bosses/speed_recording_boss.h"
#include "game/bosses/squadron_caller_boss.h"
#include "game/bosses/survival_crystal.h"
#include "game/bosses/swing_arm_boss.h"
#include "game/bosses/three_part_boss.h"
#include "game/bosses/three_wave_boss.h"
#include "game/bosses/twelve_part_boss.h"
#include "game/bosses/two_core_boss.h"
#include "game/bosses/two_wave_boss.h"
#include "game/core/back_key.h"
#include "game/core/data_manager.h"
#include "game/core/fade.h"
#include "game/core/language_button.h"
#include "game/core/profile_label.h"
#include "game/core/quit_button.h"
#include "game/core/save_notice.h"
#include "game/core/scene_fog.h"
#include "game/core/scrolling_rig.h"
#include "game/core/shared_audio.h"
#include "game/core/stage_context.h"
#include "game/core/startup_controller.h"
#include "game/enemies/drop_on_touch.h"
#include "game/enemies/end_volume.h"
#include "game/enemies/endless_spawner.h"
#include "game/enemies/enemy_dip_volume.h"
#include "game/enemies/enemy_energy.h"
#include "game/enemies/enemy_guns.h"
#include "game/enemies/enemy_shot.h"
#include "game/enemies/enemy_turners.h"
#include "game/enemies/enemy_waker.h"
#include "game/enemies/energy_setting_shot.h"
#include "game/enemies/formation.h"
#include "game/enemies/hidden_groups.h"
#include "game/enemies/hit_colours.h"
#include "game/enemies/homing_mover.h"
#include "game/enemies/mini_boss.h"
#include "game/enemies/random_placers.h"
#include "game/enemies/rising_emplacement.h"
#include "game/enemies/timed_presence.h"
#include "game/enemies/waypoint_flyers.h"
#include "game/lobby/button_feedback.h"
#include "game/lobby/developer_button.h"
#include "game/lobby/hangar_lock.h"
#include "game/lobby/hangar_panel.h"
#include "game/lobby/joystick.h"
#include "game/lobby/joystick_mover.h"
#include "game/lobby/lobby_fly_past.h"
#include "game/lobby/lobby_navigation.h"
#include "game/lobby/lobby_pose.h"
#include "game/lobby/mission_panel.h"
#include "game/lobby/next_goal.h"
#include "game/lobby/practice_offer.h"
#include "game/lobby/selection_frames.h"
#include "game/lobby/settings_buttons.h"
#include "game/lobby/sight_page.h"
#include "game/lobby/stage_button.h"
#include "game/lobby/stage_choice.h"
#include "game/lobby/stage_pages.h"
#include "game/lobby/stage_slot.h"
#include "game/lobby/volume_button.h"
#include "game/player/banking.h"
#include "game/player/beam_points.h"
#include "game/player/beam_width.h"
#include "game/player/bounce_off_ends.h"
#include "game/player/capture_zone.h"
#include "game/player/coin.h"
#include "game/player/coin_magnet.h"
#include "game/player/craft_energy.h"
#include "game/player/craft_loader.h"
#include "game/player/craft_pickup.h"
#include "game/player/craft_two_shot.h"
#include "game/player/curved_beam.h"
#include "game/player/face_ahead.h"
#include "game/player/guided_missile.h"
#include "game/player/guided_shot.h"
#include "game/player/life_pickup.h"
#include "game/player/missile_launchers.h"
#include "game/player/player_guns.h"
#include "game/player/player_shot.h"
#include "game/player/player_shot_emitter.h"
#include "game/player/player_shot_eraser.h"
#include "game/player/power_pickup.h"
#include "game/player/second_missile_on_hit.h"
#include "game/player/special_craft_damage.h"
#include "game/player/stage_clock.h"
#include "game/player/steering.h"
#include "game/player/straight_beam.h"
#include "game/player/strike_marker.h"
#include "game/player/weapon_parts_blink.h"
#include "game/player/zigzag_shot.h"
#include "game/presentation/aerial_explosion.h"
#include "game/presentation/attach_to_parent.h"
#include "game/presentation/background_pieces.h"
#include "game/presentation/boss_entrance.h"
#include "game/presentation/chained_explosion.h"
#include "game/presentation/clearing_sweep.h"
#include "game/presentation/credits_roll.h"
#include "game/presentation/drifting.h"
#include "game/presentation/ending.h"
#include "game/presentation/facing.h"
#include "game/presentation/jittering_beam.h"
#include "game/presentation/lobby_drags.h"
#include "game/presentation/look_variant.h"
#include "game/presentation/pop_in.h"
#include "game/presentation/rescue_town.h"
#include "game/presentation/self_deactivation.h"
#include "game/presentation/sky_settings.h"
#include "game/presentation/spin.h"
#include "game/presentation/stage_effects.h"
#include "game/presentation/talk.h"
#include "game/presentation/tile_animation.h"
#include "game/presentation/ui_follow.h"
#include "game/run/game_over_panel.h"
#include "game/run/hud_coins.h"
#include "game/run/hud_side_swap.h"
#include "game/run/pause.h"
#include "game/run/practice_run.h"
#include "game/run/result_button.h"
#include "game/run/result_watch.h"
#include "game/run/stage_camera.h"
#include "game/run/stage_clear.h"
#include "game/run/stage_director.h"
#include "game/run/touch_to_start.h"
#include "game/services/account_row.h"
#include "game/services/ad_button.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_overlay.h"
#include "game/services/board_overlay.h"
#include "game/services/cloud_buttons.h"
#include "game/services/dev_aids.h"
#include "game/services/game_manager.h"
#include "game/services/leaderboard.h"
#include "game/services/test_panel.h"

// Registering makes a type creatable by name; it creates no component and touches no world, so the
// function takes no world and can run before one exists. The engine's own components are not in
// this list, which is why their registration is a separate call that has to come first. The class
// entries take no arguments and do not refer to each other, and each class appears once. The
// closing call is of another kind: it adds a check on scenes, not a class.
void registerGameComponents() {
  // A new component class needs two edits here: its header among the includes and one add line in
  // this list. If the header is left out, the compiler complains at the add line. If the add line
  // is left out, the program still builds, and the gap shows only when content asks for the class
  // by name.
  sky::ComponentRegistry::add<AnimationStateToggle>();
  sky::ComponentRegistry::add<FirstBoss>();
  sky::ComponentRegistry::add<GunsArmsCoreBoss>();
  sky::ComponentRegistry::add<CyclingHeadBoss>();
  sky::ComponentRegistry::add<QueenHeadBoss>();
  sky::ComponentRegistry::add<GunsThenBodyBoss>();
  // No include is named after SwingingGunPlatform, so its declaration arrives through a header
  // with another name. Search for the class, not for a matching header, before moving or removing
  // an include that looks unused. HiveCounter further down is the same case.
  sky::ComponentRegistry::add<SwingingGunPlatform>();
  sky::ComponentRegistry::add<TwoWaveBoss>();
  sky::ComponentRegistry::add<CirclingGunship>();
  sky::ComponentRegistry::add<EnergyBodyBoss>();
  sky::ComponentRegistry::add<SwingArmBoss>();
  sky::ComponentRegistry::add<SidesThenCentreBoss>();
  sky::ComponentRegistry::add<BarrierBoss>();
  sky::ComponentRegistry::add<ChainSegment>();
  sky::ComponentRegistry::add<LightCirclingGunship>();
  sky::ComponentRegistry::add<SquadronCallerBoss>();
  sky::ComponentRegistry::add<TwelvePartBoss>();
  sky::ComponentRegistry::add<PartsOnlyBoss>();
  sky::ComponentRegistry::add<BlinkingEye>();
  sky::ComponentRegistry::add<GuardedAnimatedBoss>();
  // The long and the short chain boss each need an entry of their own. An add call covers exactly
  // the type between its angle brackets, so registering one class never brings in a sibling, a
  // base or a derived class with it.
  sky::ComponentRegistry::add<LongChainBoss>();
  sky::ComponentRegistry::add<ShortChainBoss>();
  sky::ComponentRegistry::add<TwoCoreBoss>();
  sky::ComponentRegistry::add<HiveBoss>();
  sky::ComponentRegistry::add<HiveCounter>();
  sky::ComponentRegistry::add<SpeedRecordingBoss>();
  sky::ComponentRegistry::add<ClamBoss>();
  sky::ComponentRegistry::add<ThreePartBoss>();
  sky::ComponentRegistry::add<FlyingWalkerBoss>();
  sky::ComponentRegistry::add<LeaderGroupBoss>();
  sky::ComponentRegistry::add<GroundWalkerBoss>();
  sky::ComponentRegistry::add<ThreeWaveBoss>();
  sky::ComponentRegistry::add<FortressBoss>();
  sky::ComponentRegistry::add<SeaBoss>();
  sky::ComponentRegistry::add<BossAnchor>();
  sky::ComponentRegistry::add<SurvivalCrystal>();
  sky::ComponentRegistry::add<BossEnergyBar>();
  sky::ComponentRegistry::add<BossGun>();
  sky::ComponentRegistry::add<MoonBoss>();
  sky::ComponentRegistry::add<RigHalt>();
  sky::ComponentRegistry::add<EscortPath>();
  sky::ComponentRegistry::add<EscortEnergy>();
  sky::ComponentRegistry::add<KingBoss>();
  // The entries for the core folder start here with eight sound classes, SharedAudio to SoloMusic.
  // Of these only SharedAudio has an include of its own name; the other seven depend on headers
  // named for something else.
  sky::ComponentRegistry::add<SharedAudio>();
  sky::ComponentRegistry::add<PlayTrackOne>();
  sky::ComponentRegistry::add<PlayTrackTwo>();
  sky::ComponentRegistry::add<PlayOnEnable>();
  sky::ComponentRegistry::add<PauseAudio>();
  sky::ComponentRegistry::add<MusicSwitch>();
  sky::ComponentRegistry::add<MusicAfterJingle>();
  sky::ComponentRegistry::add<SoloMusic>();
  // Content knows this class as BACK_KEY, the string that its SKY_COMPONENT line pairs with the
  // C++ name. Renaming the class means changing this entry and leaves content alone, while
  // changing the string cuts off the content that still says BACK_KEY.
  sky::ComponentRegistry::add<BackKey>();
  // Callers fetch this component from a world with DataManager::instance and must allow for there
  // being none. currentProfile, for example, then returns null, and CraftLevelFlags::raise leaves
  // out the growth by craft levels. Being registered here is not enough for a world to have a
  // profile; an instance has to be present in it.
  sky::ComponentRegistry::add<DataManager>();
  sky::ComponentRegistry::add<ChosenCraftRelay>();
  // CraftLevelFlags::raise reads enemyEnergyScale from this component when its stageScaled flag is
  // set. It tests the instance for null first, so in a world without a StageContext the stage step
  // is skipped and the damage passes on unchanged.
  sky::ComponentRegistry::add<StageContext>();
  // Neither FadeImage nor FadeMaterial has an include of its own name; fade.h is the closest one.
  // Both are separate entries, so content that uses one of them does not depend on the other being
  // registered.
  sky::ComponentRegistry::add<FadeImage>();
  sky::ComponentRegistry::add<FadeMaterial>();
  sky::ComponentRegistry::add<LanguageButton>();
  sky::ComponentRegistry::add<StartupController>();
  sky::ComponentRegistry::add<ProfileLabel>();
  sky::ComponentRegistry::add<QuitButton>();
  sky::ComponentRegistry::add<SaveNotice>();
  sky::ComponentRegistry::add<SceneFog>();
  sky::ComponentRegistry::add<DisplaySetup>();
  // This entry and the four after it, up to FaceDown, have no include named after them. Their
  // declarations come in with headers that are named for a wider subject.
  sky::ComponentRegistry::add<DroneLauncher>();
  sky::ComponentRegistry::add<CraftMarker>();
  // TurnToCraft here and TurnTowardCraft later in the list are two different classes with nearly
  // the same name. Either one compiles wherever a component type is expected, so check which of
  // them an object carries before changing its behaviour.
  sky::ComponentRegistry::add<TurnToCraft>();
  sky::ComponentRegistry::add<FaceCraft>();
  sky::ComponentRegistry::add<FaceDown>();
  sky::ComponentRegistry::add<WaypointFlyer>();
  sky::ComponentRegistry::add<GroupCarrier>();
  sky::ComponentRegistry::add<PathRider>();
  sky::ComponentRegistry::add<Crawler>();
  sky::ComponentRegistry::add<EnemyWaker>();
  sky::ComponentRegistry::add<EndVolume>();
  sky::ComponentRegistry::add<EndCountPlus>();
  sky::ComponentRegistry::add<EndCountMinus>();
  sky::ComponentRegistry::add<EnemyEnergy>();
  sky::ComponentRegistry::add<HiddenAtStart>();
  sky::ComponentRegistry::add<RevealOnStart>();
  // EnemyShot and PooledEnemyShot are distinct types to the registry, each with its own entry.
  // Code that looks for one exact class has to be checked against the other as well when a change
  // is meant for enemy shots in general.
  sky::ComponentRegistry::add<EnemyShot>();
  sky::ComponentRegistry::add<PooledEnemyShot>();
  sky::ComponentRegistry::add<EnemyGun>();
  sky::ComponentRegistry::add<BlinkingEnemyGun>();
  sky::ComponentRegistry::add<TenShotGun>();
  sky::ComponentRegistry::add<GunSpeedOverride>();
  sky::ComponentRegistry::add<EnergySettingShot>();
  sky::ComponentRegistry::add<RedderWhenHurt>();
  sky::ComponentRegistry::add<ArmourFlash>();
  sky::ComponentRegistry::add<RisingEmplacement>();
  // The header of StrikeMarker is under game/player, although the entries around it belong to the
  // enemies. The list follows the folders only roughly, so search all of it before adding a class
  // that seems to be absent from its group.
  sky::ComponentRegistry::add<StrikeMarker>();
  sky::ComponentRegistry::add<GuidedMissileHalt>();
  sky::ComponentRegistry::add<EndlessSpawner>();
  sky::ComponentRegistry::add<DropOnTouch>();
  sky::ComponentRegistry::add<DirectionalPlacer>();
  sky::ComponentRegistry::add<FreePlacer>();
  sky::ComponentRegistry::add<ShowAfterWait>();
  sky::ComponentRegistry::add<BlinkObject>();
  sky::ComponentRegistry::add<MiniBossEnergy>();
  sky::ComponentRegistry::add<MiniBossArrow>();
  sky::ComponentRegistry::add<NearestShotTracker>();
  // Another class from game/player among the enemy entries. Since the entries are independent, its
  // place in the list says nothing about which objects it works with.
  sky::ComponentRegistry::add<PlayerShotEmitter>();
  sky::ComponentRegistry::add<Formation>();
  sky::ComponentRegistry::add<HangarLock>();
  sky::ComponentRegistry::add<Joystick>();
  sky::ComponentRegistry::add<LobbyPose>();
  sky::ComponentRegistry::add<LobbyFlyPast>();
  sky::ComponentRegistry::add<FlyPastShot>();
  sky::ComponentRegistry::add<MissionPanel>();
  sky::ComponentRegistry::add<PracticeOffer>();
  sky::ComponentRegistry::add<PracticeButton>();
  sky::ComponentRegistry::add<NextGoalCard>();
  sky::ComponentRegistry::add<JoystickMover>();
  sky::ComponentRegistry::add<HangarPanel>();
  // CraftLoader is declared under game/player but stands among the lobby entries, between
  // HangarPanel and the two selection frames.
  sky::ComponentRegistry::add<CraftLoader>();
  sky::ComponentRegistry::add<CraftSelectionFrame>();
  sky::ComponentRegistry::add<WingmanSelectionFrame>();
  sky::ComponentRegistry::add<SettingsButtons>();
  sky::ComponentRegistry::add<RatingNotice>();
  sky::ComponentRegistry::add<SightSettingSwitch>();
  sky::ComponentRegistry::add<SightPageTab>();
  sky::ComponentRegistry::add<VolumeButton>();
  // EnemyDipVolume comes from game/enemies, not from the lobby folder of the VolumeButton entry
  // just above it. The shared word in the two names does not make them one feature.
  sky::ComponentRegistry::add<EnemyDipVolume>();
  sky::ComponentRegistry::add<StageButton>();
  sky::ComponentRegistry::add<HardModeButtons>();
  sky::ComponentRegistry::add<StagePages>();
  sky::ComponentRegistry::add<StageChoice>();
  sky::ComponentRegistry::add<StageSlot>();
  // Four entries have names that begin with Developer: this one, DeveloperOnly,
  // DeveloperCoinButton and DeveloperCheatButton. No condition surrounds them, so this function
  // registers them in the same way as the rest, and content that names them can be loaded wherever
  // the function has run.
  sky::ComponentRegistry::add<DeveloperScoreButton>();
  sky::ComponentRegistry::add<DeveloperOnly>();
  sky::ComponentRegistry::add<ButtonFeedback>();
  sky::ComponentRegistry::add<Coin>();
  sky::ComponentRegistry::add<CoinMagnet>();
  sky::ComponentRegistry::add<StageClock>();
  sky::ComponentRegistry::add<CoinGroupValue>();
  sky::ComponentRegistry::add<DeveloperCoinButton>();
  sky::ComponentRegistry::add<GuidedShot>();
  sky::ComponentRegistry::add<LifePickup>();
  sky::ComponentRegistry::add<BeamPoints>();
  sky::ComponentRegistry::add<CurvedBeam>();
  sky::ComponentRegistry::add<BeamWidth>();
  sky::ComponentRegistry::add<PowerPickup>();
  sky::ComponentRegistry::add<FaceAhead>();
  sky::ComponentRegistry::add<SpecialCraftDamage>();
  sky::ComponentRegistry::add<WeaponPartsBlink>();
  sky::ComponentRegistry::add<Steering>();
  sky::ComponentRegistry::add<CraftBody>();
  sky::ComponentRegistry::add<DragProbe>();
  sky::ComponentRegistry::add<CraftEnergy>();
  sky::ComponentRegistry::add<WingmanPower>();
  sky::ComponentRegistry::add<CaptureZone>();
  // The five entries from GunShot to PoolGun have no include of their own name; player_guns.h and
  // player_shot.h are the closest. Shots and guns are registered separately, so a new kind of gun
  // that brings its own shot class needs two entries.
  sky::ComponentRegistry::add<GunShot>();
  sky::ComponentRegistry::add<PoolGunShot>();
  sky::ComponentRegistry::add<RingGun>();
  sky::ComponentRegistry::add<BeamGun>();
  sky::ComponentRegistry::add<PoolGun>();
  sky::ComponentRegistry::add<CraftTwoShotDamage>();
  sky::ComponentRegistry::add<SecondMissileOnHit>();
  sky::ComponentRegistry::add<BounceOffEnds>();
  sky::ComponentRegistry::add<PlayerShotEraser>();
  sky::ComponentRegistry::add<ZigzagShot>();
  sky::ComponentRegistry::add<CraftBanking>();
  sky::ComponentRegistry::add<RollInVolume>();
  sky::ComponentRegistry::add<RollBackInVolume>();
  sky::ComponentRegistry::add<StraightBeam>();
  sky::ComponentRegistry::add<CraftPickup>();
  sky::ComponentRegistry::add<GuidedMissile>();
  // The wingman's launcher is a class of its own beside MissileLauncher and not a setting of it,
  // at least as far as creation by name goes. Removing either entry makes only that one
  // unavailable to content.
  sky::ComponentRegistry::add<MissileLauncher>();
  sky::ComponentRegistry::add<WingmanMissileLauncher>();
  sky::ComponentRegistry::add<AerialExplosion>();
  sky::ComponentRegistry::add<RetireAtEnd>();
  sky::ComponentRegistry::add<LeapfrogTile>();
  sky::ComponentRegistry::add<SwingingPiece>();
  sky::ComponentRegistry::add<ChainedExplosion>();
  sky::ComponentRegistry::add<TownPanel>();
  sky::ComponentRegistry::add<PersonAnimation>();
  sky::ComponentRegistry::add<WorldFillBar>();
  sky::ComponentRegistry::add<Rescue>();
  sky::ComponentRegistry::add<CreditsRoll>();
  sky::ComponentRegistry::add<DeactivateAfter>();
  sky::ComponentRegistry::add<HideSoon>();
  sky::ComponentRegistry::add<SoundThenHide>();
  sky::ComponentRegistry::add<RandomPresence>();
  sky::ComponentRegistry::add<EndingFlight>();
  sky::ComponentRegistry::add<EndingSceneChange>();
  sky::ComponentRegistry::add<AttachToParent>();
  // ClearingSweep is the one class here with a second step: the call that closes this function
  // adds a scene check named after it. Whoever renames or removes this component should look at
  // that check in the same change.
  sky::ComponentRegistry::add<ClearingSweep>();
  sky::ComponentRegistry::add<LookVariant>();
  sky::ComponentRegistry::add<LookAtMissileTarget>();
  sky::ComponentRegistry::add<LookAtRig>();
  sky::ComponentRegistry::add<TurnTowardCraft>();
  // The header of HomingMover is under game/enemies, though the entry stands among the
  // presentation classes that turn and move things.
  sky::ComponentRegistry::add<HomingMover>();
  sky::ComponentRegistry::add<MoveBackward>();
  sky::ComponentRegistry::add<WorldDrift>();
  sky::ComponentRegistry::add<SideDrift>();
  sky::ComponentRegistry::add<Grow>();
  sky::ComponentRegistry::add<GroundTracker>();
  sky::ComponentRegistry::add<SwipeAnimations>();
  sky::ComponentRegistry::add<PanelDrag>();
  sky::ComponentRegistry::add<Spin>();
  sky::ComponentRegistry::add<ReversingSpin>();
  sky::ComponentRegistry::add<DropShadow>();
  sky::ComponentRegistry::add<MeshSortingLayer>();
  sky::ComponentRegistry::add<SkySettings>();
  sky::ComponentRegistry::add<BossEntrance>();
  sky::ComponentRegistry::add<TalkBubble>();
  sky::ComponentRegistry::add<TalkLine>();
  sky::ComponentRegistry::add<TalkingFace>();
  sky::ComponentRegistry::add<TileAnimation>();
  sky::ComponentRegistry::add<PanelFollower>();
  sky::ComponentRegistry::add<PopIn>();
  sky::ComponentRegistry::add<PressShrink>();
  sky::ComponentRegistry::add<JitteringBeam>();
  sky::ComponentRegistry::add<GameOverPanel>();
  sky::ComponentRegistry::add<HudCoins>();
  sky::ComponentRegistry::add<HudSideSwap>();
  // ScrollingRig is declared under game/core, away from the HUD and result entries beside it here.
  // RigHalt, registered with the bosses, is a separate class from a separate header.
  sky::ComponentRegistry::add<ScrollingRig>();
  sky::ComponentRegistry::add<ResultButton>();
  sky::ComponentRegistry::add<UnlockedCraftShow>();
  sky::ComponentRegistry::add<StageClear>();
  sky::ComponentRegistry::add<StarTwoMissionText>();
  // LobbyNavigation belongs to the lobby folder although its neighbours are run classes, so a
  // search of the lobby group alone would miss it.
  sky::ComponentRegistry::add<LobbyNavigation>();
  sky::ComponentRegistry::add<PauseButton>();
  sky::ComponentRegistry::add<PauseToggle>();
  sky::ComponentRegistry::add<ResultWatchButton>();
  sky::ComponentRegistry::add<PracticeRun>();
  sky::ComponentRegistry::add<StageCamera>();
  sky::ComponentRegistry::add<TouchToStart>();
  sky::ComponentRegistry::add<StageDirector>();
  sky::ComponentRegistry::add<AccountRow>();
  sky::ComponentRegistry::add<AdButton>();
  sky::ComponentRegistry::add<AdOverlay>();
  sky::ComponentRegistry::add<AdCloseButton>();
  sky::ComponentRegistry::add<AdManager>();
  sky::ComponentRegistry::add<BoardOverlay>();
  sky::ComponentRegistry::add<BoardTab>();
  sky::ComponentRegistry::add<BoardWatch>();
  sky::ComponentRegistry::add<CloudLoadButton>();
  sky::ComponentRegistry::add<CloudSaveButton>();
  // SignInButton, SignInStatus and SignInTest are three separate components, none with an include
  // of its own name. An object that needs more than one of them has to name each in its data.
  sky::ComponentRegistry::add<SignInButton>();
  sky::ComponentRegistry::add<SignInStatus>();
  sky::ComponentRegistry::add<SignInTest>();
  sky::ComponentRegistry::add<DeveloperCheatButton>();
  sky::ComponentRegistry::add<ReloadProfileButton>();
  sky::ComponentRegistry::add<GameManager>();
  sky::ComponentRegistry::add<LeaderboardButton>();
  sky::ComponentRegistry::add<RatingLink>();
  // The last class entry. By the time the scene check below is added, the classes in this list,
  // ClearingSweep among them, are already known to the registry. Put new classes above that call
  // to keep this order.
  sky::ComponentRegistry::add<ServicesTestPanel>();
  // The game's rules for scenes.
  addClearingSweepCheck();
}
