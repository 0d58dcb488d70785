// Fault injection for the reliability suite, loaded with LD_PRELOAD: makes the N-th write, fsync,
// close or rename on files below a folder fail with a chosen error, as a full disk, a failing
// device or a read-only file system would.
//
//   SKY_FAULT_DIR=/path      only calls on files below this folder count
//   SKY_FAULT_OP=write|fsync|close|rename
//   SKY_FAULT_AT=N           the N-th counted call of that kind fails (1: the first)
//   SKY_FAULT_ALL=1          and every counted call after it too
//   SKY_FAULT_LOG=/path      a line is appended there for every call made to fail
//   SKY_FAULT_ERRNO=ENOSPC|EIO|EROFS|EDQUOT|EFBIG
//   SKY_FAULT_PARTIAL=1      (write only) the chosen write stores half its bytes and returns the
//                            short count; the next write then fails
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Config {
  bool ready = false;
  const char* dir = nullptr;
  size_t dirLength = 0;
  char op[16] = {};
  long at = 0;
  int error = EIO;
  bool partial = false;
  bool all = false;
  const char* log = nullptr;
};

Config& config() {
  static Config c;
  if (c.ready) return c;
  c.ready = true;
  c.dir = std::getenv("SKY_FAULT_DIR");
  c.dirLength = c.dir ? std::strlen(c.dir) : 0;
  if (const char* op = std::getenv("SKY_FAULT_OP")) std::snprintf(c.op, sizeof c.op, "%s", op);
  if (const char* at = std::getenv("SKY_FAULT_AT")) c.at = std::strtol(at, nullptr, 10);
  if (const char* e = std::getenv("SKY_FAULT_ERRNO")) {
    struct Name {
      const char* name;
      int value;
    };
    for (Name n : {Name{"ENOSPC", ENOSPC}, Name{"EIO", EIO}, Name{"EROFS", EROFS},
                   Name{"EDQUOT", EDQUOT}, Name{"EFBIG", EFBIG}})
      if (!std::strcmp(e, n.name)) c.error = n.value;
  }
  c.partial = std::getenv("SKY_FAULT_PARTIAL") != nullptr;
  c.all = std::getenv("SKY_FAULT_ALL") != nullptr;
  c.log = std::getenv("SKY_FAULT_LOG");
  return c;
}

bool below(const char* path) {
  const Config& c = config();
  return c.dir && path && std::strncmp(path, c.dir, c.dirLength) == 0;
}

bool fdBelow(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n < 0) return false;
  target[n] = '\0';
  return below(target);
}

std::atomic<long> counted{0};
std::atomic<bool> failNextWrite{false};

// Whether this counted call of `op` is one to fail; a struck call is logged.
bool strikes(const char* op) {
  const Config& c = config();
  if (std::strcmp(c.op, op) != 0) return false;
  const long n = ++counted;
  if (n != c.at && !(c.all && n > c.at)) return false;
  if (c.log)
    if (std::FILE* f = std::fopen(c.log, "a")) {
      std::fprintf(f, "%s %ld\n", op, n);
      std::fclose(f);
    }
  return true;
}

template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
  static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
  if (fdBelow(fd)) {
    if (failNextWrite.exchange(false)) {
      errno = config().error;
      return -1;
    }
    if (strikes("write")) {
      if (config().partial && n > 1) {
        failNextWrite = true;
        return next(fd, buf, n / 2);
      }
      errno = config().error;
      return -1;
    }
  }
  return next(fd, buf, n);
}

int fsync(int fd) {
  static auto next = real<int (*)(int)>("fsync");
  if (fdBelow(fd) && strikes("fsync")) {
    errno = config().error;
    return -1;
  }
  return next(fd);
}

int close(int fd) {
  static auto next = real<int (*)(int)>("close");
  if (fdBelow(fd) && strikes("close")) {
    next(fd);  // Linux releases the descriptor even when close reports an error
    errno = config().error;
    return -1;
  }
  return next(fd);
}

int rename(const char* from, const char* to) {
  static auto next = real<int (*)(const char*, const char*)>("rename");
  if (below(to) && strikes("rename")) {
    errno = config().error;
    return -1;
  }
  return next(from, to);
}

}  // extern "C"
