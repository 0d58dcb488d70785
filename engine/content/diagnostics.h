// Errors found in content files, each naming the file, the object path and the field.
#pragma once

#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

namespace sky::content {

/// One problem in a content file.
struct ContentError {
  /// File relative to the content folder (or the name a test gave it).
  std::string file;
  /// Object path inside the file ("ROOT/CHILD"), empty for file-level problems.
  std::string path;
  /// Field as "Component.field" (or a key of the object such as "position"), may be empty.
  std::string field;
  std::string message;
  /// "file: path: field: message" with empty parts left out.
  std::string text() const;
};

/// Collects errors while files are read and checked; nothing stops at the first one.
class Diagnostics {
 public:
  /// Adds an error; an error identical to one already listed (a repeat copying one mistake a
  /// thousand times) is kept once.
  void add(std::string file, std::string path, std::string field, std::string message);
  void add(ContentError e);
  const std::vector<ContentError>& errors() const { return errors_; }
  size_t count() const { return errors_.size(); }
  bool empty() const { return errors_.empty(); }
  void clear() {
    errors_.clear();
    seen_.clear();
  }
  /// Appends all errors of `other`.
  void append(const Diagnostics& other);
  /// Writes one error per line.
  void print(std::ostream& out) const;

 private:
  std::vector<ContentError> errors_;
  std::unordered_set<std::string> seen_;  // text() of every error listed
};

}  // namespace sky::content
