// Art files are read like every other content file: a regular file of bounded size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "frontend/art.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

TEST(ArtFile, AHugeFileOrAFifoIsRefusedWithoutReadingIt) {
  skytest::TempFolder content;
  content.write("art/huge.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
  fs::resize_file(content.file("art/huge.svg"), 2ull << 30);  // sparse: no disk is used
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
  // plain open would hang.
  ASSERT_EQ(::mkfifo(content.file("art/pipe.svg").c_str(), 0644), 0);
  for (const char* name : {"huge", "pipe"}) {
    SCOPED_TRACE(name);
    // Loading on another thread turns a hang into a timed failure.
    auto done = std::async(std::launch::async, [&] {
      sky::gfx::Image img;
      std::string error;
      const bool ok = sky::gfx::loadArt(content.path(), name, img, error);
      return std::make_pair(ok, error);
    });
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      // Reporting alone is not enough, since done.get() below would wait forever on a blocked
      // reader. O_NONBLOCK keeps this open from blocking too when nobody is reading.
      ADD_FAILURE() << "hung";
      ::open(content.file("art/pipe.svg").c_str(), O_WRONLY | O_NONBLOCK);  // frees the reader
    }
    const auto [ok, error] = done.get();
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(std::string(name) + ".svg"), std::string::npos) << error;
  }
}
