// The stores beside the profile (services, settings) against files that are not theirs, fields of
// the wrong type and files that cannot be read right now.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>

#include "engine/platform/cloud_folder.h"
#include "engine/platform/local_game_services.h"
#include "engine/platform/local_store.h"
#include "engine/platform/online_game_services.h"
#include "engine/platform/online_outbox.h"
#include "engine/platform/platform.h"
#include "tests/support/temp_folder.h"

using skytest::TempFolder;

namespace {

namespace fs = std::filesystem;

int countStartingWith(const TempFolder& folder, const std::string& prefix) {
  int n = 0;
  for (const std::string& name : folder.names())
    if (name.rfind(prefix, 0) == 0) ++n;
  return n;
}

struct StoreFixture {
  TempFolder folder;
  sky::Storage storage;
  sky::Log log;
  StoreFixture() {
    storage.setFolder(folder.path());
    log.setEcho(false);
  }
};

}  // namespace

// A store file that is not ours, or is ours with fields of any type or missing, never stops the
// start; what cannot be used is skipped or kept aside under a name of its own.
TEST(ServicesStoreFile, BadFilesNeitherAbortNorLoseTheKeptCopy) {
  struct Case {
    const char* what;
    const char* text;
    bool keptAside;  // the whole file is not a store
  };
  const Case cases[] = {
      {"a format that is a number", R"({"format": 7})", true},
      {"a format that is an object", R"({"format": {"a": 1}})", true},
      {"a player without days",
       R"({"format":"skyfold-services","leaderboards":{"b":{"p":{"name":"n","best":{"score":5,"time":0}}}}})",
       false},
      {"a best time at the lowest whole number",
       R"({"format":"skyfold-services","leaderboards":{"b":{"p":{"name":"n","days":[],
          "best":{"score":5,"time":-9223372036854775808}}}}})",
       false},
      {"fields of the wrong types everywhere",
       R"({"format":"skyfold-services","leaderboards":{"b":{"p":{"name":3,"days":{},"best":[]}}},
          "achievements":{"a":{"steps":"x","unlocked":1}},"events":{"e":-1}})",
       false},
      {"sections of the wrong types",
       R"({"format":"skyfold-services","leaderboards":[],"achievements":"x","events":7})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreFixture f;
    f.folder.write("services.json", c.text);
    {
      sky::LocalStore store(f.storage, f.log);
      EXPECT_NO_THROW(store.scores("b", sky::TimeSpan::AllTime, 0));
      EXPECT_NO_THROW(store.scores("b", sky::TimeSpan::Daily, 0));
      EXPECT_TRUE(store.reportScore("b", "q", "Q", 1, 0));
    }
    EXPECT_EQ(countStartingWith(f.folder, "services.json.corrupt"), c.keptAside ? 1 : 0);
  }
}

// The online back end's outbox: fields of any type never stop the start; a file that is no
// outbox is kept aside under a name of its own each time.
TEST(OutboxFile, BadFilesNeitherAbortNorLoseTheKeptCopy) {
  struct Case {
    const char* text;
    size_t entries;
    bool keptAside;
  };
  const Case cases[] = {
      {R"({"entries": 7})", 0, true},
      {R"([1, 2])", 0, true},
      {R"({"entries": [{"id": 1, "kind": "score", "target": "b"}]})", 0, false},
      {R"({"entries": [{"id": "a", "kind": "score", "target": "b", "value": "x",
           "total_steps": 1e300, "made": []}, 5, null]})",
       1, false},
      {R"({"entries": [{"id": "a", "kind": "score", "target": "b", "value": 9223372036854775807,
           "total_steps": 99999999999}]})",
       1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StoreFixture f;
    f.folder.write("outbox.json", c.text);
    std::optional<sky::Outbox> outbox;
    EXPECT_NO_THROW(outbox.emplace(f.storage, f.log));
    ASSERT_TRUE(outbox);
    EXPECT_EQ(outbox->entries().size(), c.entries);
    if (c.entries) {
      EXPECT_EQ(outbox->entries()[0].totalSteps, 1);
    }
    EXPECT_EQ(countStartingWith(f.folder, "outbox.json.corrupt"), c.keptAside ? 1 : 0);
  }
  StoreFixture twice;
  for (int i = 0; i < 2; ++i) {
    twice.folder.write("outbox.json", "not an outbox " + std::to_string(i));
    sky::Outbox outbox(twice.storage, twice.log);
  }
  EXPECT_EQ(countStartingWith(twice.folder, "outbox.json.corrupt"), 2);
}

TEST(ServicesStoreFile, EveryBadStoreIsKeptUnderItsOwnName) {
  StoreFixture f;
  for (int i = 0; i < 3; ++i) {
    f.folder.write("services.json", "not a store " + std::to_string(i));
    sky::LocalStore store(f.storage, f.log);
    EXPECT_TRUE(store.boards().empty());
  }
  EXPECT_EQ(countStartingWith(f.folder, "services.json.corrupt"), 3);
}

// A file that is there but fails to read (EIO) may hold the player's progress: it is neither kept
// aside nor saved over, and the failure is said. "/proc/self/mem" reads as EIO at offset 0.
TEST(UnreadableStoreFiles, AreLeftAsTheyAreAndNotSavedOver) {
  StoreFixture f;
  sky::Settings settings;
  const char* files[] = {"services.json", "settings.json", "outbox.json", "online_device.secret"};
  for (const char* name : files) fs::create_symlink("/proc/self/mem", f.folder.file(name));
  {
    sky::LocalStore store(f.storage, f.log);
    EXPECT_FALSE(store.reportScore("b", "p", "P", 1, 0));
    settings.attach(&f.storage, &f.log);
    settings.setInt("k", 1);
    EXPECT_FALSE(settings.save());
    sky::Outbox outbox(f.storage, f.log);
    outbox.add({"", "score", "board", 5, 1, 0});
    EXPECT_EQ(outbox.entries().size(), 1u);  // it waits in memory
    // The device secret the account hangs on is not replaced by a new one for a read error.
    sky::OnlineServicesOptions o;
    o.serverUrl = "http://127.0.0.1:9";
    sky::OnlineGameServices online(f.storage, f.log, std::move(o), nullptr);
    bool signedIn = true;
    online.authenticate([&](bool ok, std::string) { signedIn = ok; });
    for (int i = 0; i < 5; ++i) online.pump();
    EXPECT_FALSE(signedIn);
  }
  EXPECT_TRUE(f.log.contains("could not be read"));
  EXPECT_NE(f.storage.unsaved(), "");
  for (const char* name : files) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_symlink(f.folder.file(name)));
    EXPECT_EQ(countStartingWith(f.folder, std::string(name) + "."), 0);
  }
}

// A cloud folder whose name holds what no path may (a NUL, a newline) is refused at once, and an
// unusable copy in it is kept aside under a bounded search for a free name.
TEST(CloudFolderName, ABadNameIsRefusedAtOnce) {
  StoreFixture f;
  f.folder.write("cloud/profile.sgame", "torn");
  for (const std::string& bad :
       {f.folder.file("cloud") + std::string(1, '\0') + "x",
        f.folder.file("cloud") + std::string(1, '\0'), f.folder.file("cloud") + "\n"}) {
    sky::CloudFolder cloud(bad, &f.log);
    std::string error;
    auto done = std::async(std::launch::async,
                           [&] { return cloud.write("profile", sky::bytesOf("x"), 0, &error); });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "hung";
    EXPECT_FALSE(done.get());
    EXPECT_NE(error.find("name"), std::string::npos) << error;
  }
  EXPECT_EQ(f.folder.read("cloud/profile.sgame"), "torn");
}

// A copy refused by the data folder's lock writes nothing in the cloud folder either (the cloud
// folder is not under that lock, so it follows the data folder's refusal), and says why.
TEST(RefusedCopy, WritesNothingInTheCloudFolder) {
  StoreFixture f;
  f.folder.write("cloud/slot_a.sgame", "the other copy's");
  f.folder.write("cloud/slot_a.sgame.tmp-Ab12Cd", "an old temporary");
  fs::last_write_time(f.folder.file("cloud/slot_a.sgame.tmp-Ab12Cd"),
                      fs::file_time_type::clock::now() - std::chrono::hours(5));
  f.storage.refuseChanges("the profile is in use by another running copy of the game");
  sky::LocalServicesOptions o;
  o.cloudFolder = f.folder.file("cloud");
  sky::LocalGameServices services(f.storage, f.log, o, nullptr);
  services.authenticate(nullptr);
  int answers = 0;
  services.writeSlot("a", "mine", [&](bool ok) { answers += ok ? 10 : 1; });
  services.deleteSlot("a", [&](bool ok) { answers += ok ? 10 : 1; });
  services.pump();
  EXPECT_EQ(answers, 2);
  EXPECT_TRUE(f.log.contains("another running copy")) << f.log.lines().back();
  EXPECT_EQ(f.folder.read("cloud/slot_a.sgame"), "the other copy's");
  EXPECT_EQ(f.folder.read("cloud/slot_a.sgame.tmp-Ab12Cd"), "an old temporary");
  std::vector<std::string> inCloud;
  for (const auto& e : fs::directory_iterator(f.folder.file("cloud")))
    inCloud.push_back(e.path().filename().string());
  EXPECT_EQ(inCloud.size(), 2u);
}

// At start the cloud folder loses the temporaries interrupted saves left there, and only those:
// the folder may be shared through a sync tool, so a recent one (another machine's save under
// way) and every other file stay.
TEST(CloudFolderTemporaries, OnlyOurOldOnesGoAtStart) {
  StoreFixture f;
  struct Case {
    std::string file;
    bool old;
    bool removed;
  };
  const Case cases[] = {
      {"profile.sgame.tmp-Ab12Cd", true, true},
      {"profile.sgame.prev.tmp-zzzzzz", true, true},
      {"slot_x.sgame.tmp-000000", true, true},
      {"profile.sgame.tmp-Ab12Cd9", true, false},  // not mkostemp's six characters
      {"profile.sgame.tmp-Ab12", true, false},
      {"profile.sgame.tmp", true, false},
      {"notes.txt.tmp-Ab12Cd", true, false},  // not a saved game of ours
      {"pro file.sgame.tmp-Ab12Cd", true, false},
      {"profile.sgame", true, false},
      {"profile.sgame.sync-conflict-20240101-000000-ABC.tmp-Ab12Cd", true, false},
      {"profile.sgame.tmp-Xy34Zw", false, false},  // another machine's save under way
  };
  for (const Case& c : cases) {
    f.folder.write("cloud/" + c.file, "x");
    if (c.old)
      fs::last_write_time(f.folder.file("cloud/" + c.file),
                          fs::file_time_type::clock::now() - std::chrono::hours(2));
  }
  fs::create_directories(f.folder.file("cloud/old.sgame.tmp-dirdir"));
  fs::last_write_time(f.folder.file("cloud/old.sgame.tmp-dirdir"),
                      fs::file_time_type::clock::now() - std::chrono::hours(2));

  sky::LocalServicesOptions o;
  o.cloudFolder = f.folder.file("cloud");
  sky::LocalGameServices services(f.storage, f.log, o, nullptr);
  for (const Case& c : cases)
    EXPECT_EQ(fs::exists(f.folder.file("cloud/" + c.file)), !c.removed) << c.file;
  EXPECT_TRUE(fs::is_directory(f.folder.file("cloud/old.sgame.tmp-dirdir")));
  EXPECT_TRUE(f.log.contains("removed 3 temporary files")) << f.log.lines().back();
}
