#include "app/export_web.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/content_stamp.h"
#include "app/setup.h"
#include "engine/content/library.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/art.h"
#include "frontend/audio_catalogue.h"
#include "frontend/audio_music.h"
#include "frontend/font_export.h"
#endif

namespace sky::app {

#ifdef SKY_HAVE_FRONTEND
namespace {

namespace fs = std::filesystem;

// 16-bit PCM WAV at the clip's rate and channels.
bool writeWav(const fs::path& path, const audio::ClipData& clip) {
  std::ofstream out(path, std::ios::binary);
  // Writes the low byte first, as WAV requires, whatever the machine's own byte order.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
  };
  const uint32_t channels = static_cast<uint32_t>(clip.channels);
  const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data header make 36.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(audio::kSampleRate);
  u32(audio::kSampleRate * channels * 2);
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float s : clip.samples) {
    // Samples beyond full scale are clamped, since 1.2 * 32767 would not fit in 16 bits. A sample
    // of 0.5 becomes 16383, the fraction being cut off.
    const float c = s < -1.f ? -1.f : s > 1.f ? 1.f : s;
    u16(static_cast<uint16_t>(static_cast<int16_t>(c * 32767.f)));
  }
  return static_cast<bool>(out);
}

// Renders every score that could be read, even when others had problems; any problem still makes
// the result false.
bool exportMusic(const std::string& content, const fs::path& dir, std::ostream& log) {
  std::vector<std::string> problems;
  std::vector<audio::Score> scores = audio::readScores(content, &problems);
  for (const std::string& p : problems) log << "export-web: sound: " << p << "\n";
  std::string note;
  std::unique_ptr<audio::MusicRenderer> renderer = audio::makeMusicRenderer(&note);
  log << "export-web: " << note << "\n";
  std::error_code ec;
  fs::create_directories(dir / "music", ec);
  bool ok = problems.empty();
  for (const audio::Score& s : scores) {
    const fs::path wav = dir / "music" / (s.clip + ".wav");
    if (!writeWav(wav, renderer->render(s))) {
      log << "export-web: cannot write " << wav.string() << "\n";
      ok = false;
    }
  }
  log << "export-web: " << scores.size() << " scores rendered\n";
  return ok;
}

}  // namespace

int exportWebAssets(const Options& opt, std::ostream& log) {
  const std::string content = contentFolder(opt);
  const fs::path dir = opt.exportWeb;
  bool ok = gfx::rasteriseArtFolder(content, (dir / "art").string(), log) == 0;
  // The call stands left of "&& ok" so that it runs whatever came before; the other way round, a
  // failure would skip it.
  ok = gfx::exportGlyphAtlas(content, (dir / "font" / "glyphs").string(), log) && ok;
  ok = exportMusic(content, dir, log) && ok;
  // The content check the page would make at every start, made once here: its stamp tells the
  // page (--content-stamp) that the content it loads was checked. Broken content gets none.
  const fs::path stamp = dir / "content.stamp";
  std::error_code ec;
  // An earlier export's stamp goes first, so it cannot remain beside content that now fails the
  // check.
  fs::remove(stamp, ec);
  if (content::validateContent(content, log) == 0)
    ok = writeContentStamp(stamp.string(), content, log) && ok;
  else
    ok = false;
  return ok ? 0 : 1;
}

#else

int exportWebAssets(const Options&, std::ostream& log) {
  log << "skyfold: built without the front end; nothing to export\n";
  return 1;
}

#endif

}  // namespace sky::app
