// Music in the browser build: the clips the desktop rendered ahead of time (FluidSynth with the
// General MIDI font) as Ogg Vorbis files beside the page, decoded when first played. They are not
// in the packed data the game waits for: the page fetches them in the background (skyMusic in
// web/storage.js), the lobby's first; a clip played before its file came is fetched there and then.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/audio_music.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// Fetches the clip's file into the music folder now (a blocking request, only when the player got
// to it before the page's background loading did); false when it cannot be had.
// The body is JavaScript.
// clang-format off
EM_JS(bool, sky_fetch_music_now, (const char* clip),
      { return typeof skyMusic !== 'undefined' && skyMusic.fetchNow(UTF8ToString(clip)); });
// clang-format on

namespace sky::audio {
namespace {

class PrerenderedRenderer : public MusicRenderer {
 public:
  explicit PrerenderedRenderer(std::string dir) : dir_(std::move(dir)), chip_(makeChipRenderer()) {}
  std::string describe() const override { return "pre-rendered clips in " + dir_; }

  ClipData render(const Score& score) override {
    const std::string path = dir_ + "/" + score.clip + ".ogg";
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      std::fclose(f);
    } else {
      sky_fetch_music_now(score.clip.c_str());
    }
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &pcm);
    if (frames <= 0 || !pcm || rate != kSampleRate || (channels != 1 && channels != 2)) {
      std::free(pcm);
      std::fprintf(stderr, "music: no usable clip %s; the chip synthesiser plays \"%s\"\n",
                   path.c_str(), score.clip.c_str());
      return chip_->render(score);
    }
    ClipData d;
    d.channels = channels;
    d.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (size_t i = 0; i < d.samples.size(); ++i) d.samples[i] = pcm[i] / 32768.f;
    std::free(pcm);
    return d;
  }

 private:
  std::string dir_;
  std::unique_ptr<MusicRenderer> chip_;
};

}  // namespace

std::unique_ptr<MusicRenderer> makePrerenderedRenderer(std::string* note) {
  const char* env = std::getenv("SKY_MUSIC_DIR");
  auto r = std::make_unique<PrerenderedRenderer>(env && *env ? env : "/prebuilt/music");
  if (note) *note = "music: " + r->describe();
  return r;
}

}  // namespace sky::audio
