// The mixer following the world's sound players.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "frontend/audio_mixer.h"

using namespace sky;
using namespace sky::audio;

namespace {

// A mixer and a world joined by step(). `clips` must stay above `mixer`, which is constructed from
// it.
struct Rig {
  ClipLibrary clips;
  Mixer mixer{clips};
  World w;
  std::vector<float> buf;
  Rig() {
    w.platform().log().setEcho(false);
    mixer.masterVolume = 1;
    // A constant clip makes levels easy to read: 0.1 s at 0.5.
    clips.add("tone", std::vector<float>(kSampleRate / 10, 0.5f));
  }
  AudioSource* source(const char* clip, bool loop) {
    auto* s = w.create("SND")->add<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
  }
  // Ticks the world one frame, syncs, and mixes `frames`; returns the peak level.
  float step(int frames = 480) {
    // The order matters: sync() passes the players' state after this tick to the mixer, so a
    // play() or stop() made before step() is heard in the same step.
    w.tick();
    mixer.sync(w);
    // Two floats per frame, one for each channel, cleared so that the peak comes from this mix
    // alone.
    buf.assign(static_cast<size_t>(frames) * 2, 0);
    mixer.mix(buf.data(), frames);
    float peak = 0;
    for (float x : buf) peak = std::max(peak, std::fabs(x));
    return peak;
  }
};

}  // namespace

TEST(Mixer, EffectsPlayOnceAndRestartFromTheBeginning) {
  Rig r;
  AudioSource* s = r.source("tone", false);
  EXPECT_EQ(r.step(), 0.f) << "nothing before play";
  s->play();
  EXPECT_GT(r.step(), 0.3f);
  EXPECT_FLOAT_EQ(s->clipLength, 0.1f) << "the player learns its clip's length";
  // 4800 samples: after 10 × 480 the effect has ended and stays silent.
  for (int i = 0; i < 9; ++i) r.step();
  // The first step after play() and the nine in the loop used up all 4800 samples, so this
  // eleventh step finds nothing left.
  EXPECT_EQ(r.step(), 0.f);
  EXPECT_EQ(r.mixer.activeVoices(), 0);
  // A new play restarts it, even while a previous play is still sounding.
  s->play();
  r.step(2400);
  s->play();
  r.step(2000);
  EXPECT_GT(r.step(2000), 0.3f) << "restarted at 0, so 4400 samples in it still sounds";
}

TEST(Mixer, MusicLoopsAndTheGlobalPauseHoldsItsPlace) {
  Rig r;
  AudioSource* m = r.source("tone", true);
  m->play();
  // 30 steps of 480 samples are 14400, three full passes through the clip.
  for (int i = 0; i < 30; ++i) ASSERT_GT(r.step(), 0.3f) << "loops past its 0.1 s length";
  r.w.render().audioPaused = true;
  EXPECT_EQ(r.step(), 0.f);
  EXPECT_EQ(r.mixer.activeVoices(), 1) << "paused, not stopped";
  r.w.render().audioPaused = false;
  EXPECT_GT(r.step(), 0.3f);
  m->stop();
  EXPECT_EQ(r.step(), 0.f);
}

TEST(Mixer, VolumeMuteAndVanishingPlayers) {
  Rig r;
  AudioSource* a = r.source("tone", true);
  a->volume = 0.5f;
  a->play();
  float half = r.step();
  // The 0.5 tone at half volume gives about 0.25, between the two bounds.
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.4f);
  a->mute = true;
  EXPECT_EQ(r.step(), 0.f);
  // Unmuted first, so that the silence below can only come from the deactivated object.
  a->mute = false;
  a->object().setActive(false);
  EXPECT_EQ(r.step(), 0.f) << "deactivated object stops its sound";
  // `a` stays inactive from here on, so the levels below belong to `b` alone.
  AudioSource* b = r.source("tone", true);
  b->play();
  EXPECT_GT(r.step(), 0.2f);
  r.w.destroy(&b->object());
  EXPECT_EQ(r.step(), 0.f) << "destroyed player falls silent";
  AudioSource* missing = r.source("no-such-clip", false);
  missing->play();
  EXPECT_EQ(r.step(), 0.f);
}

TEST(Mixer, ManyEffectsAtOnceStayWithinRange) {
  Rig r;
  // Ten more plays than there are voices. Three of these 0.5 tones would already add up to more
  // than 1, so the peak check shows that the sum is limited.
  for (int i = 0; i < Mixer::kVoices + 10; ++i) r.source("tone", false)->play();
  float peak = r.step();
  EXPECT_LE(peak, 1.f);
  EXPECT_GT(peak, 0.9f);
  EXPECT_EQ(r.mixer.activeVoices(), Mixer::kVoices);
}

TEST(Synth, GeneratedClipsExistAndSound) {
  ClipLibrary lib;
  addSynthesizedClips(lib);
  for (const std::string& name : recipeNames()) {
    SCOPED_TRACE(name);
    const Clip* c = lib.find(name);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->seconds(), 0.04f);
    float peak = 0;
    for (float x : c->samples) {
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::fabs(x));
    }
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.f);
  }
  // The music loop joins without a jump.
  const Clip* m = lib.find("music");
  EXPECT_LT(std::fabs(m->samples.back() - m->samples.front()), 0.05f);
  // The guns' sound plays all the time: it rises softly (no click at its start) and is over
  // before the next one may start.
  const Clip* shot = lib.find("shot");
  float peak = 0, firstMs = 0;
  for (size_t i = 0; i < shot->samples.size(); ++i) {
    peak = std::max(peak, std::fabs(shot->samples[i]));
    if (i < kSampleRate / 1000) firstMs = std::max(firstMs, std::fabs(shot->samples[i]));
  }
  EXPECT_LT(firstMs, 0.3f * peak);
  EXPECT_LE(shot->seconds(), 0.08f);
}

// A page's sound is held until the first touch: the music that has been playing meanwhile is
// heard from its beginning when the sound comes, and a button's sound from before is not heard
// late. Music whose player started after the sound came begins part-way as before.
TEST(Mixer, HeldOutputStartsTheMusicFromItsBeginningWhenItComes) {
  Rig r;
  // Three seconds rising from 0 to 1: a sample tells how far into the clip it is.
  std::vector<float> ramp(3 * kSampleRate);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / ramp.size();
  r.clips.add("ramp", ramp);
  AudioSource* music = r.source("ramp", true);
  AudioSource* click = r.source("tone", false);
  r.mixer.setOutputRunning(false, 0);
  music->play();
  click->play();
  // Two seconds with no sound out: the device asks for nothing.
  for (int i = 0; i < 120; ++i) {
    r.w.tick();
    r.mixer.sync(r.w);
  }
  r.mixer.setOutputRunning(true, r.w.time().unscaledTime);
  r.step(8);
  EXPECT_LT(r.buf[0], 0.01f) << "the music is heard from its start";
  EXPECT_EQ(r.mixer.activeVoices(), 1) << "the button's sound from before is not heard";
  for (int i = 0; i < 5; ++i) r.step();
  EXPECT_GT(r.buf[0], 0.01f) << "and goes on from there";

  // Once the sound plays, a player that had no voice yet joins where its clock is.
  AudioSource* late = r.source("ramp", true);
  late->play();
  for (int i = 0; i < 60; ++i) r.w.tick();  // a second before it gets its voice
  music->stop();
  r.step(8);
  EXPECT_GT(r.buf[0], 0.25f);
}
