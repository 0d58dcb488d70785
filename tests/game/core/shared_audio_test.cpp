// The shared sound players: the guarded track 2, play-on-enable, the global pause and the stored
// sound settings.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/core/shared_audio.h"
#include "game/core/sight_settings.h"

namespace {

// The owner with four players on its children, as the content template builds it.
SharedAudio* addOwner(sky::World& w) {
  w.platform().log().setEcho(false);
  sky::GameObject* root = w.create("AOUDIO_PUBLIC");
  sky::AudioSource* tracks[4];
  for (int i = 0; i < 4; ++i)
    tracks[i] = w.create("TRACK_" + std::to_string(i + 1), root)->add<sky::AudioSource>();
  SharedAudio* a = root->add<SharedAudio>();
  a->trackOne = tracks[0];
  a->trackTwo = tracks[1];
  a->trackThree = tracks[2];
  a->trackFour = tracks[3];
  return a;
}

void runGame(sky::World& w, float seconds) {
  double end = w.time().time + seconds;
  while (w.time().time < end - 1e-6) w.tick();
}

}  // namespace

TEST(AudioPlayers, TrackTwoIsGuardedForHalfASecond) {
  sky::World w;
  SharedAudio* a = addOwner(w);
  w.tick();
  a->playTrackTwo();
  a->playTrackTwo();
  EXPECT_EQ(a->trackTwo->playCount(), 1u) << "two requests in one frame start it once";
  runGame(w, 0.3f);
  a->playTrackTwo();
  EXPECT_EQ(a->trackTwo->playCount(), 1u) << "dropped, not queued";
  runGame(w, 0.3f);
  a->playTrackTwo();
  EXPECT_EQ(a->trackTwo->playCount(), 2u) << "0.6 s after the first it restarts";
  EXPECT_TRUE(a->trackTwoPlaying);
  // The guard is game time: in slow motion it lasts ten times as long in real time.
  w.setTimeScale(0.1f);
  w.runSeconds(4.9f);
  a->playTrackTwo();
  EXPECT_EQ(a->trackTwo->playCount(), 2u);
  w.runSeconds(0.2f);
  a->playTrackTwo();
  EXPECT_EQ(a->trackTwo->playCount(), 3u);
}

TEST(AudioPlayers, PlayOnEnableComponentsAndTheOwnerAcrossScenes) {
  sky::World w;
  w.registerScene("ONE", [](sky::World& w) {
    sky::GameObject* fx = w.create("FX");
    fx->setActive(false);
    fx->add<PlayTrackOne>();
    fx->add<PlayTrackTwo>();
    sky::GameObject* own = w.create("OWN");
    own->setActive(false);
    own->add<sky::AudioSource>();
    own->add<PlayOnEnable>();
  });
  SharedAudio* a = addOwner(w);
  w.loadSceneNow("ONE");
  ASSERT_EQ(SharedAudio::instance(w), a) << "kept across the load";
  a->playTrackOne();
  std::vector<sky::GameObject*> roots;
  w.roots(roots);
  for (sky::GameObject* o : roots)
    if (o->name() == "FX" || o->name() == "OWN") o->setActive(true);
  EXPECT_EQ(a->trackOne->playCount(), 2u) << "enabling restarts a playing track 1";
  EXPECT_EQ(a->trackTwo->playCount(), 1u);
  sky::AudioSource* own = w.find("OWN")->get<sky::AudioSource>();
  EXPECT_TRUE(own->isPlaying());
  EXPECT_EQ(w.find("OWN")->get<PlayOnEnable>()->audioSource.get(), own);

  // A second owner takes over; the older one's object goes.
  sky::ObjRef older(&a->object());
  SharedAudio* b = addOwner(w);
  w.tick();
  EXPECT_EQ(SharedAudio::instance(w), b);
  EXPECT_FALSE(older.get());
}

TEST(AudioPlayers, StoredSoundSettingAndThePauseThatSurvivesScenes) {
  sky::World w;
  w.registerScene("NEXT", [](sky::World&) {});
  w.platform().settings().setString(kSettingAudioStop, "OFF");
  w.platform().settings().setInt(kSettingMusicVolume, 40);
  addOwner(w);
  EXPECT_TRUE(w.render().audioPaused) << "\"OFF\" pauses at start";
  EXPECT_FLOAT_EQ(w.render().musicVolume, 0.4f);
  EXPECT_FLOAT_EQ(w.render().effectVolume, kDefaultSoundVolume / 100.f);
  w.loadSceneNow("NEXT");
  EXPECT_TRUE(w.render().audioPaused);

  storeSoundLevels(w, 130, -5);
  EXPECT_EQ(w.platform().settings().getInt(kSettingMusicVolume), 100);
  EXPECT_FLOAT_EQ(w.render().effectVolume, 0.f);

  // AOUDIO_STOP pauses before its first frame and never unpauses.
  sky::World v;
  v.platform().log().setEcho(false);
  v.create("STOP")->add<PauseAudio>();
  EXPECT_FALSE(v.render().audioPaused);
  v.tick();
  EXPECT_TRUE(v.render().audioPaused);
}

// The sounds of play are spaced out in real time: a gun that fires every frame starts its sound
// once per gap, in slow motion as at full speed; a clip that is not on the owner is logged.
TEST(AudioPlayers, SoundsOfPlayStartAtMostOncePerGapOfRealTime) {
  sky::World w;
  SharedAudio* a = addOwner(w);
  a->fireSound = "shot";
  a->fireGap = 0.1f;
  a->enemyHitSound = "knock";
  a->craftHitSound = "missing";
  sky::AudioSource* fire = a->object().add<sky::AudioSource>();
  fire->clip = "shot";
  sky::AudioSource* knock = a->object().add<sky::AudioSource>();
  knock->clip = "knock";
  w.tick();
  for (float scale : {1.f, 0.1f}) {
    SCOPED_TRACE(scale);
    w.setTimeScale(scale);
    const uint32_t before = fire->playCount();
    for (int frame = 0; frame < 90; ++frame) {  // one second of real time, a shot every frame
      playSound(w, PlaySound::Fire);
      w.tick();
    }
    EXPECT_EQ(fire->playCount() - before, 10u);
  }
  playSound(w, PlaySound::EnemyHit);
  EXPECT_EQ(knock->playCount(), 1u) << "each sound has its own spacing";
  playSound(w, PlaySound::CraftHit);
  EXPECT_TRUE(w.platform().log().contains("no sound player with clip \"missing\""));
  EXPECT_EQ(a->player(PlaySound::CraftHit), nullptr);
}

// A craft hit is felt as it is heard (one pulse per gap), without a sound player too; only that
// sound vibrates, and the player's setting turns it off.
TEST(AudioPlayers, ACraftHitVibratesOncePerGapUnlessTurnedOff) {
  sky::World w;
  SharedAudio* a = addOwner(w);
  a->craftHitGap = 0.2f;
  std::vector<sky::HapticPulse> felt;
  w.platform().haptics().setDevice([&](sky::HapticPulse p) { felt.push_back(p); });
  w.tick();
  for (int frame = 0; frame < 45; ++frame) {  // half a second, hit every frame
    playSound(w, PlaySound::CraftHit);
    playSound(w, PlaySound::EnemyHit);
    w.tick();
  }
  EXPECT_EQ(felt, std::vector<sky::HapticPulse>(3, sky::HapticPulse::Hit));
  w.platform().settings().setInt(kSettingVibration, 0);
  applyStoredSightSettings(w);
  felt.clear();
  for (int frame = 0; frame < 45; ++frame, w.tick()) playSound(w, PlaySound::CraftHit);
  EXPECT_TRUE(felt.empty());
}

// A result's music follows its jingle (with the overlap WAIT asks for), holds back while a solo
// has the stage, and the solo gives the muted music back when it goes.
TEST(AudioPlayers, ResultMusicFollowsItsJingleAndASoloMutesTheRest) {
  sky::World w;
  addOwner(w);
  sky::GameObject* panel = w.create("PANEL");
  panel->setActive(false);
  sky::AudioSource* jingle = panel->add<sky::AudioSource>();
  jingle->clipLength = 3.f;
  sky::GameObject* ui = w.create("UI", panel);
  sky::AudioSource* music = ui->add<sky::AudioSource>();
  music->loop = true;
  MusicAfterJingle* after = ui->add<MusicAfterJingle>();
  after->music = music;
  after->jingle = jingle;
  after->waitSeconds = -1.f;
  w.tick();
  panel->setActive(true);
  jingle->play();
  w.setTimeScale(0.f);  // time stands still behind the panel; the music goes by real time
  auto runReal = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 90 + 0.5f); ++i) w.tick();
  };
  runReal(1.9f);
  EXPECT_FALSE(music->isPlaying()) << "the jingle still plays";
  runReal(0.2f);
  EXPECT_TRUE(music->isPlaying()) << "in over the jingle's last second";

  // The card's own music: the result music is muted while it shows.
  sky::GameObject* card = w.create("CARD");
  sky::AudioSource* own = card->add<sky::AudioSource>();
  own->loop = true;
  own->playOnAwake = true;
  card->add<SoloMusic>();
  w.tick();
  EXPECT_TRUE(music->mute);
  EXPECT_FALSE(own->mute);
  w.destroy(card);
  w.tick();
  EXPECT_FALSE(music->mute) << "given back when the card goes";
  EXPECT_EQ(SoloMusic::instance(w), nullptr);

  // A panel whose jingle is over while a card shows starts its music once the card is gone.
  panel->setActive(false);
  music->stop();
  sky::GameObject* card2 = w.create("CARD");
  card2->add<SoloMusic>();
  panel->setActive(true);
  runReal(1.f);
  EXPECT_FALSE(music->isPlaying());
  w.destroy(card2);
  runReal(0.1f);
  EXPECT_TRUE(music->isPlaying());
}
