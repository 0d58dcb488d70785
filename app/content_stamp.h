// A record that a content folder passed the full content check: the folder's hash, written when
// the browser build's assets are made and packed beside the content, so that the page does not
// check again what the build already checked. A stamp counts only while the hash of the folder
// as loaded is the one it holds.
#pragma once

#include <iosfwd>
#include <string>

namespace sky::app {

/// A hash (16 hex digits) of every file below `dir`: its path relative to `dir` and its bytes, in
/// path order. Empty when the folder cannot be read.
std::string contentHash(const std::string& dir);
/// Writes the stamp of `dir` to `file`; false (and a message in `log`) when it cannot.
bool writeContentStamp(const std::string& file, const std::string& dir, std::ostream& log);
/// True when `file` holds a stamp of the folder `dir` as it is now. A missing, unreadable or
/// stale stamp is false, with the reason in `why`.
bool contentStampMatches(const std::string& file, const std::string& dir, std::string& why);

}  // namespace sky::app
