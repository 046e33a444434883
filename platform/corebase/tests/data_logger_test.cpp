// The log: stamped lines in a file per run, and old files purged.
#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>

#include "corebase/Logger.h"
#include "data_test_util.h"

// Purges a folder by file age, then writes a log there and reads it back as bytes. Folder and
// running state belong to CLogger as a whole, not to an object, so lines count only between Start
// and Stop, and the folder is reset at the end for later tests.
TEST(Logger, WritesStampedLinesAndPurgesOldFiles) {
  TempDir dir;
  std::string folder = dir.file("logs");
  std::filesystem::create_directories(folder);
  WriteBytes(folder + "/old.log", "x");
  WriteBytes(folder + "/recent.log", "y");
  WriteBytes(folder + "/old.txt", "z");
  struct utimbuf old {};
  // Forty days back, beyond the limit of 30 passed to the purge.
  old.actime = old.modtime = time(nullptr) - 40 * 24 * 3600;
  utime((folder + "/old.log").c_str(), &old);
  utime((folder + "/old.txt").c_str(), &old);

  CLogger::SetLogDirectory(std::wstring(folder.begin(), folder.end()).c_str());
  EXPECT_EQ(CLogger::PurgeOldLogFiles(30), 1);
  EXPECT_FALSE(std::filesystem::exists(folder + "/old.log"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/recent.log"));
  // As old as old.log but kept: the purge looks at log files alone.
  EXPECT_TRUE(std::filesystem::exists(folder + "/old.txt"));

  CLogger::Log(L"before start");  // ignored
  ASSERT_TRUE(CLogger::Start(L"deskapp"));
  CLogger::LogFormat(L"Start 1!%s Version 2!%d", L"Größe", 21);
  CLogger::Log(L"two\nlines");
  CString file = CLogger::GetLogFile();
  CLogger::Stop();
  CLogger::Log(L"after stop");  // ignored
  std::string native = file.ToUtf8();
  // The log names its file with backslashes; opening it here needs forward slashes.
  for (auto& c : native)
    if (c == '\\') c = '/';
  std::string text = ReadBytes(native);
  // "yyyy-mm-dd hh:mm:ss " before every line.
  EXPECT_NE(text.find(" Start Gr\xC3\xB6\xC3\x9F"
                      "e Version 21\n"),
            std::string::npos);
  EXPECT_NE(text.find(" two\n"), std::string::npos);
  EXPECT_NE(text.find(" lines\n"), std::string::npos);
  EXPECT_EQ(text.find("before start"), std::string::npos);
  EXPECT_EQ(text.find("after stop"), std::string::npos);
  EXPECT_EQ(text[4], '-');
  CLogger::SetLogDirectory(L"");
}
