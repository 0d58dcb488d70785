// Text files of the content folder (content/texts/*.json): keys with a text in each language,
// read into the text table and checked.
#pragma once

#include <map>
#include <string>

#include "engine/content/diagnostics.h"
#include "engine/content/json.h"
#include "engine/display/text_table.h"

namespace sky::content {

/// Reads one parsed text file into `table`. `origin` maps each key read so far to its file, so a
/// key written twice is reported with both files. Every problem (a missing or empty language, an
/// unknown language code, a key of bad form, a "{0}" in some languages only) goes to `diag`; a key
/// with problems is still added with what it has, so that scenes using it check cleanly.
void readTextFile(const std::string& file, const Json& doc, TextTable& table,
                  std::map<std::string, std::string, std::less<>>& origin, Diagnostics& diag);

}  // namespace sky::content
