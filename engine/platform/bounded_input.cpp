/*
 * Reads a file whole under a size cap and, separately, finds where JSON text nests too deeply. The
 * reader opens first and inspects the open descriptor, so the file it checks is the file it reads,
 * and each failure after the open closes it. The depth scan is a single pass without recursion, so
 * deep input costs it no stack.
 */
#include "engine/platform/bounded_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sky {

std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes,
                                           std::string* error, ReadFailure* failure) {
  // fail reports whatever kind holds at that moment, so it is set before each stage that can fail.
  ReadFailure kind = ReadFailure::NotOurs;
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    if (failure) *failure = kind;
    return std::nullopt;
  };
  if (failure) *failure = ReadFailure::None;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    // A symlink loop or a name that is no folder is not ours; anything else may pass.
    kind = err == ENOENT ? ReadFailure::Missing
           : (err == ELOOP || err == ENOTDIR || err == ENXIO || err == ENAMETOOLONG)
               ? ReadFailure::NotOurs
               : ReadFailure::Unreadable;
    return fail(std::string("cannot open it: ") + std::strerror(err));
  }
  kind = ReadFailure::Unreadable;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // The message is built before close, which may change errno.
    std::string why = std::string("cannot inspect it: ") + std::strerror(errno);
    ::close(fd);
    return fail(why);
  }
  kind = ReadFailure::NotOurs;
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
  }
  // A file of exactly maxBytes passes. This check spares reading a file already known to be too
  // large.
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      kind = ReadFailure::Unreadable;
      std::string why = std::string("cannot read it: ") + std::strerror(errno);
      ::close(fd);
      return fail(why);
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

// With maxDepth 1, "[[1]]" gives 1, the offset of the second bracket, and "[1]" gives npos.
size_t jsonTooDeepAt(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string and brackets
      // after it still count as text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > maxDepth) return i;
        break;
      case ']':
      case '}':
        // Stray closers stop at zero; a negative depth would let later nesting go past the limit.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return std::string_view::npos;
}

}  // namespace sky
