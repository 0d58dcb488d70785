// A cache of the full content check: one small file in the user's cache folder listing the keys
// of the last few checks that found nothing wrong. A key is the hash of every content file's
// bytes (app/content_stamp.h) and the identity of this build of the program (its version and the
// executable's size and time). A later start with a listed key skips the check; any other key (a
// content file or the program changed), a missing or unreadable entry, or a program that cannot
// name its own build, checks in full. The entry only ever says "this exact content passed this
// exact program's check": it never holds content, so it cannot serve stale content.
#pragma once

#include <iosfwd>
#include <string>

namespace sky::app {

/// The cache folder: `given` when not empty, else $XDG_CACHE_HOME/skyfold or ~/.cache/skyfold;
/// empty when none can be named (no cache).
std::string contentCacheFolder(const std::string& given);
/// This build's identity: the project's version and the executable's size and modification time.
/// Empty when the executable cannot be found (no cache then).
std::string programIdentity();
/// The key the check of the content folder `dir` is cached under for the program `program`; empty
/// when the folder cannot be read or the program has no identity.
std::string contentCheckKey(const std::string& dir, const std::string& program);

/// Remembers a clean check under `key` in `cacheFolder` (the oldest of too many keys dropped).
/// False, with the reason in `log`, when it cannot be written; the game goes on without.
bool rememberContentCheck(const std::string& cacheFolder, const std::string& key,
                          std::ostream& log);
/// True when `cacheFolder` holds a clean check under `key`; false, with the reason in `why`,
/// otherwise.
bool contentCheckRemembered(const std::string& cacheFolder, const std::string& key,
                            std::string& why);

}  // namespace sky::app
