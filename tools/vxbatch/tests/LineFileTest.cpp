// The network listing written as its lines come: the same bytes as the whole-file writer, also
// across the chunks it gathers and with its head and tail made on a second thread, and a listing
// not committed leaves the file as it was.
#include "LineFile.h"

#include <corebase/SubStr.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

struct LineFileTest : ::testing::Test {
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("linefile_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  CString path(const char* name) const { return CString((dir / name).wstring().c_str()); }
  std::string bytes(const char* name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir;
};

// Lines as the listing has them: tabs, umlauts, the degree sign, a character beyond the basic
// plane (a surrogate pair in UTF-16), an empty line.
CStringArray Lines() {
  CStringArray lines;
  lines.Add(L"Netzliste Trinkwasser");
  lines.Add(L"Handle\tLayer\tDrehung °\tAnschlüsse");
  lines.Add(L"");
  lines.Add(L"Zeichen \U0001D11E am Ende");
  return lines;
}

TEST_F(LineFileTest, WritesTheBytesOfTheWholeFileWriter) {
  const CStringArray lines = Lines();
  ASSERT_TRUE(vxStrUtil::writeStringlistToFile(lines, path("whole.txt")));
  vxbatch::LineFile file(path("streamed.txt"));
  file.Add(lines[0]);
  CStringArray rest;
  for (INT_PTR i = 1; i < lines.GetSize(); ++i) rest.Add(lines[i]);
  file.Add(rest);
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(bytes("streamed.txt"), bytes("whole.txt"));
  // By hand: the byte-order mark FF FE, then "Netzliste Trinkwasser" in UTF-16LE and CR LF.
  const std::string written = bytes("streamed.txt");
  ASSERT_GE(written.size(), 2u + 21 * 2 + 4);
  EXPECT_EQ(written.substr(0, 6), std::string("\xFF\xFEN\0e\0", 6));
  EXPECT_EQ(written.substr(2 + 21 * 2, 4), std::string("\r\0\n\0", 4));
  // U+1D11E is D834 DD1E, each low byte first, before the last " am Ende" and CR LF.
  EXPECT_NE(written.find(std::string("\x34\xD8\x1E\xDD", 4)), std::string::npos);
}

TEST_F(LineFileTest, LargeListingsAndANulEndTheSameWay) {
  // More than the chunks it gathers before writing; a NUL in a line ends the text there.
  CStringArray lines;
  for (int i = 0; i < 60000; ++i) {
    CString line;
    line.Format(L"%d\tRohr\t(%d.0, 0.0, 3000.0)\tDN %d", i, i * 10, 15 + i % 6 * 5);
    lines.Add(line);
  }
  std::wstring withNul = L"vor";
  withNul += L'\0';
  withNul += L"nach";
  lines.Add(CString(withNul));
  lines.Add(L"nicht mehr geschrieben");
  ASSERT_TRUE(vxStrUtil::writeStringlistToFile(lines, path("whole.txt")));
  vxbatch::LineFile file(path("streamed.txt"));
  file.Add(lines);
  ASSERT_TRUE(file.Commit());
  const std::string written = bytes("streamed.txt");
  EXPECT_GT(written.size(), size_t(2) << 20);
  EXPECT_EQ(written, bytes("whole.txt"));
  EXPECT_EQ(written.substr(written.size() - 6), std::string("v\0o\0r\0", 6));
}

TEST_F(LineFileTest, UncommittedOrFailedLeavesTheFileAsItWas) {
  {
    std::ofstream old(dir / "listing.txt", std::ios::binary);
    old << "old";
  }
  {
    vxbatch::LineFile file(path("listing.txt"));
    file.Add(L"new");
  }
  EXPECT_EQ(bytes("listing.txt"), "old");
  // A folder that is not there: the commit says so with the system's reason.
  vxbatch::LineFile missing(CString((dir / "no" / "such.txt").wstring().c_str()));
  missing.Add(L"x");
  errno = 0;
  EXPECT_FALSE(missing.Commit());
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(fs::exists(dir / "no"));
}

CStringArray Numbered(const wchar_t* what, int count) {
  CStringArray lines;
  for (int i = 0; i < count; ++i) {
    CString line;
    line.Format(L"%s %d\t(%d.0, 0.0, 3000.0) Anschlüsse", what, i, i * 10);
    lines.Add(line);
  }
  return lines;
}

CString WithNul(const wchar_t* before) {
  std::wstring text = before;
  text += L'\0';
  text += L"nach";
  return CString(text);
}

TEST_F(LineFileTest, HeadAndTailOnASecondThreadWriteTheLinesInTheirOrder) {
  // Parts larger than the pieces handed between the threads; a NUL in a part ends the whole text
  // there, as the whole-file writer ends it.
  // `rest`: the lines of the part handed to the thread by Close, where the case closes the file.
  struct Case {
    const char* name;
    CStringArray head, middle, tail;
    bool close = false;
    CStringArray rest;
  };
  CStringArray headEnded = Numbered(L"Kopf", 3);
  headEnded.Add(WithNul(L"Kopfende"));
  CStringArray middleEnded = Numbered(L"Rohr", 50000);
  middleEnded.Add(WithNul(L"Mitte"));
  middleEnded.Add(L"nicht mehr geschrieben");
  Case cases[] = {
      {"all three parts",
       Numbered(L"Kopf", 40000),
       Numbered(L"Rohr", 70000),
       Numbered(L"Verbindung", 30000),
       false,
       {}},
      {"no head, no tail", {}, Lines(), {}, false, {}},
      {"a NUL in the head", headEnded, Numbered(L"Rohr", 20000), Numbered(L"Verbindung", 3), false, {}},
      {"a NUL in the middle", Numbered(L"Kopf", 10), middleEnded, Numbered(L"Verbindung", 3), false, {}},
      {"closed with a last part", Numbered(L"Kopf", 40000), Numbered(L"Rohr", 70000), Numbered(L"Ende", 2), true,
       Numbered(L"Verbindung", 50000)},
      {"closed without a last part", Numbered(L"Kopf", 3), Numbered(L"Rohr", 3), Numbered(L"Ende", 2), true, {}},
      {"closed after a NUL in the middle", Numbered(L"Kopf", 10), middleEnded, Numbered(L"Ende", 2), true,
       Numbered(L"Verbindung", 3)},
  };
  for (const Case& c : cases) {
    CStringArray all;
    all.Append(c.head);
    all.Append(c.middle);
    all.Append(c.rest);
    all.Append(c.tail);
    ASSERT_TRUE(vxStrUtil::writeStringlistToFile(all, path("whole.txt"))) << c.name;
    {
      CStringArray headLines = c.head;
      vxbatch::LineFileBeside file(
          path("beside.txt"), [&](vxbatch::LineSink& head) { head.Add(headLines); },
          [&](vxbatch::LineSink& tail) { tail.Add(c.tail); });
      file.Add(c.middle);
      if (c.close) file.Close([&](vxbatch::LineSink& rest) { rest.Add(c.rest); });
      // Once the head is made what it read may go; the rest still comes.
      file.WaitForHead();
      headLines.RemoveAll();
      ASSERT_TRUE(file.Commit()) << c.name;
    }
    EXPECT_EQ(bytes("beside.txt"), bytes("whole.txt")) << c.name;
  }
  const std::string ended = bytes("beside.txt");
  EXPECT_EQ(ended.substr(ended.size() - 10), std::string("M\0i\0t\0t\0e\0", 10));
}

TEST_F(LineFileTest, OnASecondThreadUncommittedFailedOrThrownLeavesTheFileAsItWas) {
  {
    std::ofstream old(dir / "listing.txt", std::ios::binary);
    old << "old";
  }
  bool tailRan = false;
  {
    vxbatch::LineFileBeside file(
        path("listing.txt"), [](vxbatch::LineSink& head) { head.Add(Numbered(L"Kopf", 20000)); },
        [&](vxbatch::LineSink&) { tailRan = true; });
    file.Add(Numbered(L"Rohr", 20000));
  }
  EXPECT_EQ(bytes("listing.txt"), "old");
  EXPECT_FALSE(tailRan);
  // Closed, its last part made, but never committed: the file stays, the tail is not made.
  {
    vxbatch::LineFileBeside file(
        path("listing.txt"), [](vxbatch::LineSink& head) { head.Add(L"Kopf"); },
        [&](vxbatch::LineSink&) { tailRan = true; });
    file.Add(Numbered(L"Rohr", 20000));
    file.Close([](vxbatch::LineSink& rest) { rest.Add(Numbered(L"Verbindung", 20000)); });
  }
  EXPECT_EQ(bytes("listing.txt"), "old");
  EXPECT_FALSE(tailRan);
  // What the last part throws comes out of the commit, and the file stays.
  {
    vxbatch::LineFileBeside file(
        path("listing.txt"), [](vxbatch::LineSink& head) { head.Add(L"Kopf"); }, [](vxbatch::LineSink&) {});
    file.Add(Numbered(L"Rohr", 20000));
    file.Close([](vxbatch::LineSink& rest) {
      rest.Add(L"Verbindung");
      throw std::runtime_error("no room");
    });
    EXPECT_THROW(file.Commit(), std::runtime_error);
  }
  EXPECT_EQ(bytes("listing.txt"), "old");
  // What the head throws comes out of the commit, and the file stays.
  {
    vxbatch::LineFileBeside file(
        path("listing.txt"),
        [](vxbatch::LineSink& head) {
          head.Add(L"Kopf");
          throw std::runtime_error("no room");
        },
        [](vxbatch::LineSink&) {});
    file.Add(Numbered(L"Rohr", 20000));
    EXPECT_THROW(file.Commit(), std::runtime_error);
  }
  EXPECT_EQ(bytes("listing.txt"), "old");
  // A folder that is not there: the commit says so with the system's reason, on the caller's thread.
  vxbatch::LineFileBeside missing(
      CString((dir / "no" / "such.txt").wstring().c_str()), [](vxbatch::LineSink& head) { head.Add(L"x"); },
      [](vxbatch::LineSink&) {});
  missing.Add(L"y");
  errno = 0;
  EXPECT_FALSE(missing.Commit());
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(fs::exists(dir / "no"));
}

}  // namespace
