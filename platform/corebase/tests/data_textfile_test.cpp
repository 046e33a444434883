// Text files: the bytes of each encoding, line breaks, failures, buffers and appending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corebase/SubStr.h"
#include "corebase/TextLines.h"
#include "data_test_util.h"

namespace {
const wchar_t* const kLines[] = {L"Größe: äöü ÄÖÜ ß", L"", L"#HER:Vexaro"};
}

TEST(TextFiles, EachCodePageWritesTheExpectedBytesAndReadsBack) {
  TempDir dir;
  CStringArray lines;
  for (const wchar_t* l : kLines) lines.Add(l);
  // "Gr" + ö + "ße" ... in each encoding, written by hand.
  const std::string l1_1252 =
      "Gr\xF6\xDF"
      "e: \xE4\xF6\xFC \xC4\xD6\xDC \xDF";
  const std::string l1_utf8 =
      "Gr\xC3\xB6\xC3\x9F"
      "e: \xC3\xA4\xC3\xB6\xC3\xBC \xC3\x84\xC3\x96\xC3\x9C \xC3\x9F";
  std::string l1_utf16;
  for (wchar_t c : std::wstring(kLines[0])) l1_utf16 += std::string{char(c & 0xFF), char(c >> 8)};
  auto u16 = [](const std::string& ascii) {
    std::string s;
    for (char c : ascii) s += std::string{c, '\0'};
    return s;
  };
  struct {
    int codePage;
    std::string bytes;
  } cases[] = {
      {1252, l1_1252 + "\r\n\r\n#HER:Vexaro\r\n"},
      {65001, "\xEF\xBB\xBF" + l1_utf8 + "\r\n\r\n#HER:Vexaro\r\n"},
      {-1, "\xFF\xFE" + l1_utf16 + u16("\r\n\r\n#HER:Vexaro\r\n")},
      {1200, "\xFF\xFE" + l1_utf16 + u16("\r\n\r\n#HER:Vexaro\r\n")},
  };
  for (const auto& c : cases) {
    std::wstring path = dir.wfile("list.txt");
    ASSERT_TRUE(vxStrUtil::writeStringlistToFile(lines, path.c_str(), c.codePage)) << c.codePage;
    EXPECT_EQ(ReadBytes(dir.file("list.txt")), c.bytes) << c.codePage;
    // Read back with the file's code page, and with 1252 as the callers do.
    for (int readAs : {c.codePage, 1252, 3333}) {
      CStringArray back;
      ASSERT_TRUE(vxStrUtil::readStringlistFromFile(path.c_str(), back, readAs, 0));
      ASSERT_EQ(back.GetSize(), 3) << c.codePage << " read as " << readAs;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i].str(), kLines[i]) << c.codePage;
    }
  }
}

TEST(TextFiles, LineBreaksEmptyLinesAndFailures) {
  TempDir dir;
  WriteBytes(dir.file("mixed.txt"), "a\r\nb\n\nc\rd\n");
  std::wstring path = dir.wfile("mixed.txt");
  CStringList list;
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(path.c_str(), list, 1252, 0));
  EXPECT_EQ(list.GetCount(), 5);
  CStringArray skip;
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(path.c_str(), skip, 1252, 1));
  ASSERT_EQ(skip.GetSize(), 4);
  EXPECT_EQ(skip[3].str(), L"d");

  CStringArray kept;
  kept.Add(L"keep");
  std::wstring missing = dir.wfile("missing.txt");
  EXPECT_FALSE(vxStrUtil::readStringlistFromFile(missing.c_str(), kept, 1252, 0));
  EXPECT_EQ(kept.GetSize(), 1);
  EXPECT_FALSE(vxStrUtil::writeStringBufferToFile(L"x", path.c_str(), true, 4711, false));
  EXPECT_FALSE(vxStrUtil::writeStringlistToFile(kept, path.c_str(), 4711));
  EXPECT_EQ(ReadBytes(dir.file("mixed.txt")), "a\r\nb\n\nc\rd\n");
}

TEST(TextFiles, BufferWithoutMarkAndAppend) {
  TempDir dir;
  std::wstring path = dir.wfile("out.txt");
  ASSERT_TRUE(vxStrUtil::writeStringBufferToFile(L"Maß", path.c_str(), false, 65001, false));
  EXPECT_EQ(ReadBytes(dir.file("out.txt")), "Ma\xC3\x9F");
  ASSERT_TRUE(vxStrUtil::writeStringBufferToFile(L" ä", path.c_str(), false, 65001, true));
  CString text;
  ASSERT_TRUE(vxStrUtil::readStringBufferFromFile(path.c_str(), text, 1252));
  EXPECT_EQ(text.str(), L"Maß ä");
  ASSERT_TRUE(vxStrUtil::writeStringBufferToFile(L"Maß", path.c_str(), true, -1, false));
  ASSERT_TRUE(vxStrUtil::writeStringBufferToFile(L"!", path.c_str(), true, -1, true));
  EXPECT_EQ(ReadBytes(dir.file("out.txt")), std::string("\xFF\xFEM\0a\0\xDF\0!\0", 10));
}

// A file handed on line by line gives the lines the whole read gives: UTF-16 piece by piece (a CR LF
// cut between two pieces of 1 MiB still one break), another encoding read whole; a file that is no
// valid text is refused as the whole read refuses it.
TEST(TextFiles, LinesHandedOnOneByOneAsTheWholeReadGivesThem) {
  TempDir dir;
  auto u16 = [](const std::wstring& text) {
    std::string s("\xFF\xFE", 2);
    for (wchar_t c : text) {
      if (c > 0xFFFF) {  // a surrogate pair
        const unsigned v = static_cast<unsigned>(c) - 0x10000, hi = 0xD800 + (v >> 10), lo = 0xDC00 + (v & 0x3FF);
        s += std::string{char(hi & 0xFF), char(hi >> 8), char(lo & 0xFF), char(lo >> 8)};
      } else {
        s += std::string{char(c & 0xFF), char(c >> 8)};
      }
    }
    return s;
  };
  // The first piece after the mark holds 2^19 units: a line of 2^19 - 1 characters puts its CR last.
  const std::wstring longLine((size_t(1) << 19) - 1, L'x');
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::wstring> lines;  // by hand
  } cases[] = {
      {"crlf", u16(L"Netzliste\r\n\r\nSummen\r\n"), {L"Netzliste", L"", L"Summen"}},
      {"mixed", u16(L"a\rb\nc\r\r\n\r\nd"), {L"a", L"b", L"c", L"", L"", L"d"}},
      {"pair", u16(L"x\U0001F600y\r\nÄß"), {L"x\U0001F600y", L"Äß"}},
      // Units with the byte of a CR or LF in them (0x010D, 0x0A0D, 0x0D0A) end no line.
      {"bytes", u16(L"\u010D\u0A0D\r\n\u0D0A\n"), {L"\u010D\u0A0D", L"\u0D0A"}},
      {"empty", u16(L""), {}},
      {"cut", u16(longLine + L"\r\nEnde\r\n"), {longLine, L"Ende"}},
      {"utf8",
       "Gr\xC3\xB6\xC3\x9F"
       "e\nb\r\n",
       {L"Größe", L"b"}},
  };
  for (const auto& c : cases) {
    WriteBytes(dir.file(c.name), c.bytes);
    const std::wstring path = dir.wfile(c.name);
    std::vector<std::wstring> got;
    ASSERT_TRUE(vxStrUtil::forEachLineOfFile(path.c_str(), [&](const CString& line) { got.push_back(line.str()); }))
        << c.name;
    EXPECT_EQ(got, c.lines) << c.name;
    CStringArray whole;
    ASSERT_TRUE(vxStrUtil::readStringlistFromFile(path.c_str(), whole)) << c.name;
    ASSERT_EQ(whole.GetSize(), static_cast<INT_PTR>(got.size())) << c.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(whole[static_cast<INT_PTR>(i)].str(), got[i]) << c.name;
  }
  // Stopped after the second line (the last one in "stop-last", which has no line end): the lines
  // before handed on, none after, and the file counts as read; so also for a file read whole.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::wstring> lines;  // by hand: the first two
  } stops[] = {
      {"stop", u16(L"Netzliste\r\n\r\nSummen\r\nRest\r\n") + "x", {L"Netzliste", L""}},
      {"stop-last", u16(L"a\rb"), {L"a", L"b"}},
      {"stop-utf8", "a\nb\nc\n", {L"a", L"b"}},
  };
  for (const auto& c : stops) {
    WriteBytes(dir.file(c.name), c.bytes);
    std::vector<std::wstring> got;
    EXPECT_TRUE(vxStrUtil::forEachLineOfFileUntil(dir.wfile(c.name).c_str(), [&](const CString& line) {
      got.push_back(line.str());
      return got.size() < 2;
    })) << c.name;
    EXPECT_EQ(got, c.lines) << c.name;
  }
  // An odd byte at the end, an unpaired surrogate: refused by both.
  const std::string odd = u16(L"a\r\nb") + "x", lone = u16(L"a\r\n") + std::string("\x00\xD8\r\0", 4);
  for (const std::string& bytes : {odd, lone}) {
    WriteBytes(dir.file("bad"), bytes);
    const std::wstring path = dir.wfile("bad");
    CStringArray whole;
    EXPECT_FALSE(vxStrUtil::readStringlistFromFile(path.c_str(), whole));
    EXPECT_FALSE(vxStrUtil::forEachLineOfFile(path.c_str(), [](const CString&) {}));
  }
  EXPECT_FALSE(vxStrUtil::forEachLineOfFile(dir.wfile("missing").c_str(), [](const CString&) {}));
}
