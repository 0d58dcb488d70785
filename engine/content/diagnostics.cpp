/*
 * Builds the one-line text of a content error and keeps a list of errors, in the order added, with
 * duplicates dropped by that text.
 */
#include "engine/content/diagnostics.h"

namespace sky::content {

std::string ContentError::text() const {
  std::string s = file;
  for (const std::string* part : {&path, &field, &message}) {
    if (part->empty()) continue;
    if (!s.empty()) s += ": ";
    s += *part;
  }
  return s;
}

void Diagnostics::add(std::string file, std::string path, std::string field, std::string message) {
  add(ContentError{std::move(file), std::move(path), std::move(field), std::move(message)});
}

void Diagnostics::add(ContentError e) {
  // Two errors count as equal when their texts match, even if their parts are split differently.
  if (!seen_.insert(e.text()).second) return;
  errors_.push_back(std::move(e));
}

void Diagnostics::append(const Diagnostics& other) {
  for (const ContentError& e : other.errors_) add(e);
}

void Diagnostics::print(std::ostream& out) const {
  for (const ContentError& e : errors_) out << e.text() << '\n';
}

}  // namespace sky::content
