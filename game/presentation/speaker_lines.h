// The words of the stage-clear panel's speaker: each of the three portraits says lines of its own
// (Lumi cheers, the Queen thanks, the King sneers at the defeat of his guards).
#pragma once

#include <string>

/// Lines each speaker has for the clear panel.
inline constexpr int kClearLinesPerSpeaker = 3;

/// The text-table key of the clear panel's line for the portrait `face` (0 Lumi, 1 the King,
/// 2 the Queen; another value is Lumi) after stage `stage`: "story.result.king.2". The line
/// changes from stage to stage.
std::string clearLineKey(int face, int stage);
