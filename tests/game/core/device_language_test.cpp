// The language a first start reads from the device's locale tags.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/device_language.h"

TEST(DeviceLanguage, LocaleTagsAsSystemsWriteThem) {
  struct Case {
    const char* tag;
    std::optional<int> want;
  };
  // The numbers are 0 Korean, 1 English, 2 Japanese, 3 simplified and 4 traditional Chinese. A
  // script outranks the region: zh-HK gives 4, but zh-Hans-HK gives 3. The language part must
  // match as a whole, in either case of letters, so "english" and "kok-IN" find nothing.
  const Case cases[] = {
      {"ko", 0},       {"ko-KR", 0},      {"en", 1},         {"en_US.UTF-8", 1},
      {"EN-gb", 1},    {"ja_JP@euro", 2}, {"zh", 3},         {"zh-CN", 3},
      {"zh_SG", 3},    {"zh-Hans-HK", 3}, {"zh-Hant", 4},    {"zh_TW", 4},
      {"zh-HK", 4},    {"zh-MO", 4},      {"zh_Hant_TW", 4},  // SDL's split of zh-Hant-TW
      {"de-DE", {}},   {"C", {}},         {"POSIX", {}},     {"", {}},
      {"english", {}}, {"kok-IN", {}},  // Konkani, not Korean
  };
  for (const Case& c : cases) EXPECT_EQ(languageOfLocale(c.tag), c.want) << '"' << c.tag << '"';
}

TEST(DeviceLanguage, TheMostPreferredOfTheFiveWins) {
  using Tags = std::vector<std::string>;
  // Unsupported tags are passed over, not taken as a reason to stop: ja-JP comes third but is the
  // first match, and en-US after it no longer counts.
  EXPECT_EQ(languageOfLocales(Tags{"de-DE", "fr", "ja-JP", "en-US"}), 2);
  EXPECT_EQ(languageOfLocales(Tags{"en-GB", "ko"}), 1);
  EXPECT_EQ(languageOfLocales(Tags{"de", "fr"}), std::nullopt);
  EXPECT_EQ(languageOfLocales(Tags{}), std::nullopt);
}
