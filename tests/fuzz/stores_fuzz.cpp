// Fuzz target: the stores beside the profile. The first byte picks one, the rest is its file:
// the services store (services.json), settings.json, the online outbox, a cloud folder's saved
// game (the envelope decoder and the folder's read). Whatever the file, reading it and writing
// once more must not crash, and a saved game the decoder accepts must encode back to itself.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/cloud_folder.h"
#include "engine/platform/local_store.h"
#include "engine/platform/online_outbox.h"
#include "engine/platform/platform.h"

namespace {

const std::string& folder() {
  static const std::string dir = [] {
    std::string t = "/tmp/skyfold-fuzz-stores-XXXXXX";
    if (!mkdtemp(t.data())) std::abort();
    return t;
  }();
  return dir;
}

void put(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(text.data(), std::streamsize(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  sky::Storage storage;
  storage.setFolder(folder());
  sky::Log log;
  log.setEcho(false);
  switch (data[0] % 5) {
    case 0: {
      put(storage.path(sky::kServicesStoreFile), text);
      sky::LocalStore store(storage, log);
      store.scores("b", sky::TimeSpan::Daily, 0);
      store.reportScore("b", "p", "P", 5, 0);
      break;
    }
    case 1: {
      put(storage.path(sky::Settings::kFile), text);
      sky::Settings settings;
      settings.attach(&storage, &log);
      settings.setInt("k", settings.getInt("k") + 1);
      break;
    }
    case 2: {
      put(storage.path(sky::kOutboxFile), text);
      sky::Outbox outbox(storage, log);
      outbox.add({"", "score", "b", 1, 1, 0});
      break;
    }
    case 3: {
      if (auto got = sky::CloudFolder::decode(text, "profile")) {
        const std::string again = sky::CloudFolder::encode("profile", got->bytes, got->writtenMs);
        auto back = sky::CloudFolder::decode(again, "profile");
        if (!back || back->bytes != got->bytes) std::abort();
      }
      break;
    }
    default: {
      const std::string cloud = folder() + "/cloud";
      std::filesystem::create_directories(cloud);
      put(cloud + "/profile.sgame", text);
      sky::CloudFolder folderOfGames(cloud, &log);
      folderOfGames.read("profile");
      folderOfGames.write("profile", sky::bytesOf("x"), 0);
      break;
    }
  }
  // Kept-aside copies pile up otherwise.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder(), ec))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos)
      std::filesystem::remove(e.path(), ec);
  return 0;
}
