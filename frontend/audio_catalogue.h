// The game's clips from its content folder: effects (content/sounds/NAME.json: a synthesiser
// recipe or a short score) and music (content/music/NAME.json: a score). A clip's name is its
// file name without ".json"; that is what AudioSource::clip names.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "frontend/audio_clips.h"
#include "frontend/audio_music.h"

namespace sky::audio {

/// Registers every clip of `contentDir` in `library`: effect recipes at once, scores made on first
/// use by `renderer`. Files in error are skipped; one line per problem goes to `problems`.
void loadContentClips(ClipLibrary& library, const std::string& contentDir,
                      std::shared_ptr<MusicRenderer> renderer, std::vector<std::string>* problems);

/// Every score of `contentDir` (music and jingles) by clip name, for tools that render them ahead
/// of time; files with problems are left out and reported in `problems`.
std::vector<Score> readScores(const std::string& contentDir, std::vector<std::string>* problems);

/// Checks every sound and music file of `contentDir` without rendering; writes one line per
/// problem ("music/lobby.json: tracks[1].notes: ...") to `out` and returns their count.
int validateSoundFiles(const std::string& contentDir, std::ostream& out);

/// The clip library of the game window: the content's clips (music by the best renderer at hand),
/// made once per process. `note` receives the renderer's log line on the first call.
ClipLibrary& contentClips(const std::string& contentDir, std::string* note = nullptr);

}  // namespace sky::audio
