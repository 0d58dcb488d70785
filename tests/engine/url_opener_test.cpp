// The URL opener says how an attempt went: the desktop's opener reports through its exit status,
// and an opener that cannot start has failed at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/platform/platform.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs with PATH set to `dir` alone, restoring it afterwards.
class PathOnly {
 public:
  explicit PathOnly(const std::string& dir)
      : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", dir.c_str(), 1);
  }
  ~PathOnly() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

// An "xdg-open" in `folder` that exits with `status`.
void fakeOpener(const skytest::TempFolder& folder, int status) {
  folder.write("xdg-open", "#!/bin/sh\nexit " + std::to_string(status) + "\n");
  chmod(folder.file("xdg-open").c_str(), 0755);
}

sky::UrlOpenResult settled(sky::UrlOpener& urls) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (urls.lastResult() == sky::UrlOpenResult::Pending &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return urls.lastResult();
}

}  // namespace

TEST(UrlOpener, TheOpenersExitStatusDecides) {
  struct Case {
    int status;
    sky::UrlOpenResult result;
  };
  // 0: handed on; 3 and 4 are xdg-open's "no tool for it" and "the action failed".
  for (Case c : {Case{0, sky::UrlOpenResult::Opened}, Case{3, sky::UrlOpenResult::Failed},
                 Case{4, sky::UrlOpenResult::Failed}}) {
    SCOPED_TRACE(c.status);
    skytest::TempFolder folder;
    fakeOpener(folder, c.status);
    PathOnly path(folder.path());
    sky::UrlOpener urls;
    urls.setRecordOnly(false);
    EXPECT_EQ(urls.lastResult(), sky::UrlOpenResult::None);
    ASSERT_TRUE(urls.open("market://details?id=com.example.app"));
    EXPECT_EQ(settled(urls), c.result);
    EXPECT_EQ(urls.attempts(), 1u);
  }
}

TEST(UrlOpener, AnOpenerThatCannotStartFailsAtOnce) {
  skytest::TempFolder empty;
  PathOnly path(empty.path());
  sky::UrlOpener urls;
  urls.setRecordOnly(false);
  EXPECT_FALSE(urls.open("https://example.com/"));
  EXPECT_EQ(urls.lastResult(), sky::UrlOpenResult::Failed);
  // A recording opener ends each attempt as it is told.
  sky::UrlOpener recording;
  recording.setRecordOnly(true, sky::UrlOpenResult::Failed);
  EXPECT_FALSE(recording.open("https://example.com/"));
  EXPECT_EQ(recording.lastResult(), sky::UrlOpenResult::Failed);
  EXPECT_EQ(recording.opened().size(), 1u);
}

// Every touch starts an opener: each is collected as it ends, none is left as a zombie process
// until the game exits.
TEST(UrlOpener, OpenersThatEndLeaveNoZombie) {
  skytest::TempFolder folder;
  fakeOpener(folder, 0);
  PathOnly path(folder.path());
  sky::UrlOpener urls;
  urls.setRecordOnly(false);
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(urls.open("market://details?id=com.example.app"));
    if (i % 2 == 0) {
      EXPECT_EQ(settled(urls), sky::UrlOpenResult::Opened);  // half of them are not watched
    }
  }
  EXPECT_EQ(settled(urls), sky::UrlOpenResult::Opened);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  urls.lastResult();
  siginfo_t info{};
  // No child at all (ECHILD), or none that has ended and waits to be collected.
  if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    EXPECT_EQ(errno, ECHILD);
  else
    EXPECT_EQ(info.si_pid, 0) << "an ended opener was not collected";
}
