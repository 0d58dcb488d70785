// Saves written in the background: the folder answers as if they were done in order, nothing
// asked for is lost when the storage goes, and a write that fails is told where it was asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/platform.h"
#include "tests/support/temp_folder.h"

namespace {

// The file as the disk holds it now, without waiting for any writer.
std::string onDisk(const skytest::TempFolder& folder, const std::string& name) {
  std::ifstream in(folder.file(name), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(BackgroundSave, TheFolderAnswersAsIfEveryEarlierSaveWereDone) {
  skytest::TempFolder folder;
  sky::Storage s;
  s.setFolder(folder.path());
  ASSERT_TRUE(s.save("save", "one"));
  ASSERT_TRUE(s.save("save", "two"));
  EXPECT_EQ(s.read("save").value_or(""), "two");
  ASSERT_TRUE(s.save("save", "three"));
  ASSERT_TRUE(s.write("save", "four"));  // never overtaken by the save asked before it
  EXPECT_EQ(s.read("save").value_or(""), "four");
  ASSERT_TRUE(s.save("gone", "x"));
  EXPECT_TRUE(s.remove("gone"));
  EXPECT_FALSE(s.exists("gone"));
  ASSERT_TRUE(s.save("kept", "y"));
  EXPECT_TRUE(s.rename("kept", "moved"));
  EXPECT_EQ(s.read("moved").value_or(""), "y");
  s.finishWrites();
  EXPECT_EQ(s.unsaved(), "");
  EXPECT_GE(s.filesWritten(), 4u);
}

TEST(BackgroundSave, NothingAskedForIsLostWhenTheStorageGoes) {
  skytest::TempFolder folder;
  {
    sky::Storage s;
    s.setFolder(folder.path());
    for (int i = 0; i <= 40; ++i) ASSERT_TRUE(s.save("save", "record " + std::to_string(i)));
  }
  EXPECT_EQ(onDisk(folder, "save"), "record 40");
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(BackgroundSave, AFailedWriteIsToldOnTheThreadThatAskedAndKeepsTheOldFile) {
  skytest::TempFolder folder;
  sky::Log log;
  log.setEcho(false);
  sky::Storage s;
  s.setLog(&log);
  s.setFolder(folder.path());
  ASSERT_TRUE(s.write("save", "old"));
  // A folder with a file in it stands where the new file would go: the replace fails.
  std::filesystem::create_directories(folder.file("blocked") + "/x");
  EXPECT_TRUE(s.save("blocked", "new")) << "the failure comes later, from the writer";
  s.finishWrites();
  EXPECT_NE(s.unsaved().find("blocked: cannot replace"), std::string::npos) << s.unsaved();
  EXPECT_NE(s.unsavedReason("blocked"), "");
  EXPECT_EQ(s.unsavedReason("save"), "");
  EXPECT_TRUE(log.contains("storage: writing \"blocked\" failed"));
  EXPECT_EQ(onDisk(folder, "save"), "old");

  std::filesystem::remove_all(folder.file("blocked"));
  ASSERT_TRUE(s.save("blocked", "new"));
  s.finishWrites();
  EXPECT_EQ(s.unsaved(), "") << "a later write that succeeds clears it";

  // A save refused before it reaches the writer says so at once.
  s.refuseChanges("the profile is in use by another running copy", true);
  std::string why;
  EXPECT_FALSE(s.save("save", "newer", &why));
  EXPECT_EQ(why, "the profile is in use by another running copy");
  s.finishWrites();
  EXPECT_EQ(onDisk(folder, "save"), "old");
}
