#include "frontend/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/display/display.h"

namespace sky::audio {

Mixer::Voice* Mixer::findVoice(const AudioSource* s) {
  for (Voice& v : voices_)
    if (v.active && v.source == s) return &v;
  return nullptr;
}

Mixer::Voice* Mixer::freeVoice() {
  for (Voice& v : voices_)
    if (!v.active) return &v;
  for (Voice& v : voices_)
    if (!v.sounding) return &v;
  // All voices busy: the oldest one-shot effect gives way (music keeps playing).
  Voice* oldest = nullptr;
  for (Voice& v : voices_)
    if (!v.loop && (!oldest || v.startOrder < oldest->startOrder)) oldest = &v;
  return oldest;
}

void Mixer::sync(World& world) {
  paused_ = world.render().audioPaused;
  musicVolume_ = std::clamp(world.render().musicVolume, 0.f, 1.f);
  effectVolume_ = std::clamp(world.render().effectVolume, 0.f, 1.f);
  const double now = world.time().unscaledTime;
  for (Voice& v : voices_) v.seen = false;
  for (GameObject* o : world.objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    for (Component* c : o->components()) {
      auto* src = dynamic_cast<AudioSource*>(c);
      if (!src || src->removed() || !src->enabled()) continue;
      Voice* v = findVoice(src);
      // A voice whose object died and whose slot was reused by a new player is not the same one.
      if (v && v->owner.get() != o) {
        v->active = false;
        v = nullptr;
      }
      const Clip* clip = src->clip.empty() ? nullptr
                         : waitForClips    ? clips_->find(src->clip)
                                           : clips_->findReady(src->clip);
      if (clip && src->clipLength != clip->seconds()) src->clipLength = clip->seconds();
      if (!clip || !src->isPlaying()) {
        if (v) v->active = false;
        continue;
      }
      bool start = !v || v->playCount != src->playCount() || v->clip != clip;
      if (!v) v = freeVoice();
      if (!v) continue;
      if (start) {
        // Start where the player's clock says it is: at once for a fresh play, part-way for a
        // player that was already playing when it got its voice. Time before the device played
        // was not heard, so it is not skipped.
        const double heard = std::max(src->startedAt(), heardFrom_);
        double offset = outputRunning_ ? std::max(0.0, now - heard) * kSampleRate : 0.0;
        auto pos = static_cast<size_t>(offset);
        if (src->loop && clip->frames() > 0) pos %= clip->frames();
        v->active = true;
        v->sounding = pos < clip->frames();
        v->source = src;
        v->owner = ObjRef(o);
        v->clip = clip;
        v->position = pos;
        v->startOrder = ++starts_;
      }
      v->playCount = src->playCount();
      v->loop = src->loop;
      if (v->loop && !v->sounding) v->sounding = true, v->position = 0;
      v->volume = src->mute ? 0.f : std::clamp(src->volume, 0.f, 1.f);
      v->seen = true;
    }
  }
  // Players that disappeared (object inactive or destroyed, component removed) fall silent.
  for (Voice& v : voices_)
    if (v.active && !v.seen) v.active = false;
}

void Mixer::setOutputRunning(bool running, double now) {
  if (running == outputRunning_) return;
  outputRunning_ = running;
  if (!running) return;
  heardFrom_ = now;
  for (Voice& v : voices_) {
    if (!v.active) continue;
    if (v.loop)
      v.position = 0;
    else
      v.sounding = false;
  }
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
  if (paused_) return;  // voices keep their place and resume from it
  for (Voice& v : voices_) {
    if (!v.active || !v.sounding || !v.clip || v.clip->frames() == 0) continue;
    const std::vector<float>& s = v.clip->samples;
    const size_t length = v.clip->frames();
    const bool stereo = v.clip->channels == 2;
    const float group = v.clip->group == ClipGroup::Music ? musicVolume_ : effectVolume_;
    const float gain = v.volume * masterVolume * group;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= length) {
        if (!v.loop) {
          v.sounding = false;  // stays assigned so the same play is not started again
          break;
        }
        v.position = 0;
      }
      size_t i = v.position++;
      out[2 * f] += (stereo ? s[2 * i] : s[i]) * gain;
      out[2 * f + 1] += (stereo ? s[2 * i + 1] : s[i]) * gain;
    }
  }
  // Soft limit so that many effects at once distort gently instead of wrapping.
  for (int i = 0; i < frames * 2; ++i) {
    float y = out[i] * 1.25f / (1.f + std::fabs(out[i]) * 0.25f);
    out[i] = std::clamp(y, -1.f, 1.f);
  }
}

void Mixer::stopAll() {
  for (Voice& v : voices_) v.active = false;
}

void Mixer::forgetWorld() {
  for (Voice& v : voices_) {
    v.active = false;
    v.source = nullptr;
    v.owner = ObjRef();
  }
}

int Mixer::activeVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.active && v.sounding ? 1 : 0;
  return n;
}

}  // namespace sky::audio
