// Text files in each encoding, a failed write keeping the old file, CFile and
// CStdioFile, Windows paths and finding files by pattern.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>

#include "afx.h"
#include "core_print.h"
#include "core_test_dir.h"

namespace {

using afx::TextEncoding;

// Adds nothing to CoreTempDir; the separate name only groups the text file tests into a suite of
// their own.
class CoreTextFile : public CoreTempDir {};

TEST_F(CoreTextFile, RoundTripsWithKnownBytes) {
  const CString text(L"Größe: Straße ÄÖÜ\r\näöü ß €");
  struct Case {
    TextEncoding enc;
    // The UTF-16 case needs its explicit length because the literal contains zero bytes, at which
    // a plain string constructor would stop. 54 is 2 bytes of byte order mark plus 26 characters
    // of 2 bytes each.
    std::string bytes;
  } cases[] = {
      {TextEncoding::Utf16LE, std::string("\xFF\xFE"
                                          "G\0r\0\xF6\0\xDF\0"
                                          "e\0:\0 \0S\0t\0r\0a\0\xDF\0"
                                          "e\0 \0\xC4\0\xD6\0\xDC\0\r\0\n\0"
                                          "\xE4\0\xF6\0\xFC\0 \0\xDF\0 \0\xAC\x20",
                                          54)},
      {TextEncoding::Utf8,
       "Gr\xC3\xB6\xC3\x9F"
       "e: Stra\xC3\x9F"
       "e \xC3\x84\xC3\x96\xC3\x9C\r\n"
       "\xC3\xA4\xC3\xB6\xC3\xBC \xC3\x9F \xE2\x82\xAC"},
      {TextEncoding::Utf8Bom,
       "\xEF\xBB\xBF"
       "Gr\xC3\xB6\xC3\x9F"
       "e: Stra\xC3\x9F"
       "e \xC3\x84\xC3\x96\xC3\x9C\r\n"
       "\xC3\xA4\xC3\xB6\xC3\xBC \xC3\x9F \xE2\x82\xAC"},
      {TextEncoding::Cp1252,
       "Gr\xF6\xDF"
       "e: Stra\xDF"
       "e \xC4\xD6\xDC\r\n\xE4\xF6\xFC \xDF \x80"},
  };
  for (const auto& c : cases) {
    CString path = Win(L"out.txt"), error;
    ASSERT_TRUE(afx::WriteTextFile(path, text, c.enc, &error)) << error.ToUtf8();
    EXPECT_EQ(c.bytes, Bytes("out.txt"));
    CString back;
    // Starts as Auto, which no case expects, so a match shows that the reader filled it in. The
    // last case can be told from UTF-8 because its byte F6 is invalid there.
    TextEncoding detected = TextEncoding::Auto;
    // Reading finds the encoding itself, and also with the encoding named.
    ASSERT_TRUE(afx::ReadTextFile(path, back, TextEncoding::Auto, &error, &detected)) << error.ToUtf8();
    EXPECT_EQ(text, back);
    EXPECT_EQ(c.enc, detected);
    ASSERT_TRUE(afx::ReadTextFile(path, back, c.enc, &error));
    EXPECT_EQ(text, back);
  }
  // All rounds write the same name, so one entry means each write replaced the file before it.
  EXPECT_EQ(1u, EntryCount());  // no temporary files left behind
}

TEST_F(CoreTextFile, MalformedInputIsRefusedAndChangesNothing) {
  struct Case {
    // The last case names Utf8 because under Auto, text that is not valid UTF-8 can be taken as
    // Windows-1252. The case before it is refused even under Auto, since its byte order mark rules
    // that fallback out.
    std::string bytes;
    TextEncoding enc;
  } cases[] = {
      {std::string("\xFF\xFE"
                   "a\0b",
                   5),
       TextEncoding::Auto},                                      // odd byte count
      {std::string("\xFF\xFE\x3D\xD8", 4), TextEncoding::Auto},  // cut surrogate pair
      {"\xEF\xBB\xBFGr\xF6\xDF"
       "e",
       TextEncoding::Auto},            // declared UTF-8, is not
      {"Gr\xC3", TextEncoding::Utf8},  // truncated UTF-8
  };
  for (const auto& c : cases) {
    Put("bad.txt", c.bytes);
    // Filled beforehand so that a refused read which clears or partly fills the output shows up.
    CString text(L"keep"), error;
    EXPECT_FALSE(afx::ReadTextFile(Win(L"bad.txt"), text, c.enc, &error));
    EXPECT_EQ(CString(L"keep"), text);
    EXPECT_NE(-1, error.Find(L"bad.txt")) << error.ToUtf8();
    EXPECT_EQ(c.bytes, Bytes("bad.txt"));
    CStringArray lines;
    lines.Add(L"old");
    EXPECT_FALSE(afx::ReadTextLines(Win(L"bad.txt"), lines, c.enc, &error));
    ASSERT_EQ(1, lines.GetSize());
  }
  CString text, error;
  EXPECT_FALSE(afx::ReadTextFile(Win(L"missing.txt"), text, TextEncoding::Auto, &error));
  EXPECT_NE(-1, error.Find(L"was not found"));
}

TEST_F(CoreTextFile, LinesAndWindows1252Fallback) {
  Put("ansi.txt",
      "Stra\xDF"
      "e\r\n\xC4rger\nletzte");
  CStringArray lines;
  // DF followed by "e" is not valid UTF-8, so Auto falls back to Windows-1252. Both CR LF and a
  // bare LF end a line, and the last line counts without an ending.
  ASSERT_TRUE(afx::ReadTextLines(Win(L"ansi.txt"), lines));
  ASSERT_EQ(3, lines.GetSize());
  EXPECT_EQ(CString(L"Straße"), lines[0]);
  EXPECT_EQ(CString(L"Ärger"), lines[1]);
  EXPECT_EQ(CString(L"letzte"), lines[2]);
  ASSERT_TRUE(afx::WriteTextLines(Win(L"lines.txt"), lines, TextEncoding::Utf8));
  // Each line is written with CR LF, the last one too. Reading back gives 3 lines, not 4, so a
  // final line end must not start an empty line.
  EXPECT_EQ(
      "Stra\xC3\x9F"
      "e\r\n\xC3\x84rger\r\nletzte\r\n",
      Bytes("lines.txt"));
  CStringArray back;
  ASSERT_TRUE(afx::ReadTextLines(Win(L"lines.txt"), back, TextEncoding::Utf8));
  EXPECT_EQ(3, back.GetSize());
}

// A write that fails half way leaves the old file as it was.
TEST_F(CoreTextFile, FailedWriteKeepsOldFile) {
  Put("data.txt", "old content");
  // Writing more than the file size limit fails with EFBIG.
  struct rlimit old {};
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
  // The default action of SIGXFSZ ends the process. With the signal ignored, the write returns
  // EFBIG instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
  CString error;
  errno = 0;
  bool written = afx::WriteFileAtomic(Win(L"data.txt"), std::string(100000, 'x'), &error);
  // Saved at once, because later calls may overwrite errno.
  const int reason = errno;
  // A write that failed, then the file closed: Close names the write's reason, not a generic fault.
  CString closed;
  {
    CFile f(Win(L"data.txt"), CFile::modeCreate | CFile::modeWrite);
    try {
      f.Write(std::string(100000, 'y').data(), 100000);
    } catch (CFileException* e) {
      // MFC exceptions are thrown as pointers, so whoever catches one has to delete it. This one
      // is dropped unread, as the test is about what Close reports.
      e->Delete();
    }
    try {
      f.Close();
    } catch (CFileException* e) {
      closed = e->GetMessageText();
      e->Delete();
    }
  }
  // The limit applies to the whole process, so it is lifted before any expectation can print or
  // return early.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(reason, EFBIG);  // also for callers that take no message
  EXPECT_NE(error.Find(L"File too large"), -1) << error.GetString();
  EXPECT_NE(closed.Find(L"File too large"), -1) << closed.GetString();
  EXPECT_EQ("old content", Bytes("data.txt"));
  // Neither failed write may leave its temporary file beside data.txt.
  EXPECT_EQ(1u, EntryCount());

  // An exception while a CFile is being written drops the new content too.
  try {
    CFile f(Win(L"data.txt"), CFile::modeCreate | CFile::modeWrite);
    f.Write("new", 3);
    // Unwinding destroys f without a Close, and the half-written content must go with it.
    AfxThrowUserException();
  } catch (CException* e) {
    e->Delete();
  }
  EXPECT_EQ("old content", Bytes("data.txt"));
  // Abort drops it as well; Close puts it in place.
  {
    CFile f(Win(L"data.txt"), CFile::modeCreate | CFile::modeWrite);
    f.Write("new", 3);
    f.Abort();
  }
  EXPECT_EQ("old content", Bytes("data.txt"));
  {
    CFile f(Win(L"data.txt"), CFile::modeCreate | CFile::modeWrite);
    f.Write("new", 3);
    // Close is the step that puts the new content under the real name; until then the old file
    // stays readable.
    f.Close();
  }
  EXPECT_EQ("new", Bytes("data.txt"));
  EXPECT_EQ(1u, EntryCount());
}

class CoreFiles : public CoreTempDir {};

TEST_F(CoreFiles, CFileReadSeekAndErrors) {
  CFile f;
  CFileException error;
  // Given an exception object, Open reports failure by returning FALSE and filling that object
  // rather than by throwing.
  EXPECT_FALSE(f.Open(Win(L"nope.bin"), CFile::modeRead, &error));
  EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, error.m_lOsError);

  ASSERT_TRUE(f.Open(Win(L"a.bin"), CFile::modeCreate | CFile::modeReadWrite, &error));
  f.Write("0123456789", 10);
  EXPECT_EQ(10u, f.GetLength());
  EXPECT_EQ(4u, f.Seek(4, CFile::begin));
  // One byte larger than the read and zeroed, so the three bytes from offset 4 form the terminated
  // string "456".
  char buf[4] = {};
  EXPECT_EQ(3u, f.Read(buf, 3));
  EXPECT_STREQ("456", buf);
  EXPECT_EQ(10u, f.SeekToEnd());
  EXPECT_EQ(0u, f.Read(buf, 3));
  EXPECT_EQ(CString(L"a.bin"), f.GetFileName());
  EXPECT_EQ(CString(L"a"), f.GetFileTitle());
  f.Close();
  CFileStatus st;
  ASSERT_TRUE(CFile::GetStatus(Win(L"a.bin"), st));
  EXPECT_EQ(10u, st.m_size);
  EXPECT_FALSE(CFile::GetStatus(Win(L"b.bin"), st));

  CFile::Rename(Win(L"a.bin"), Win(L"b.bin"));
  EXPECT_TRUE(PathFileExists(Win(L"b.bin")));
  EXPECT_FALSE(PathFileExists(Win(L"a.bin")));
  try {
    // The rename has just taken this name away, so Remove must throw; reaching the next line is
    // the failure.
    CFile::Remove(Win(L"a.bin"));
    ADD_FAILURE() << "no exception";
  } catch (CFileException* e) {
    EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
    e->Delete();
  }
}

TEST_F(CoreFiles, StdioFileUnicodeAnsiAndAppend) {
  {
    // typeUnicode makes the file UTF-16 with a byte order mark, and each "\n" is stored as CR LF:
    // 8 units, 16 bytes. Without the flag, as for a.txt below, the text is stored as Windows-1252.
    CStdioFile f(Win(L"u.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeUnicode);
    f.WriteString(L"Maß\n");
    f.WriteString(L"Öl");
    f.Close();
  }
  EXPECT_EQ(std::string("\xFF\xFE"
                        "M\0a\0\xDF\0\r\0\n\0\xD6\0l\0",
                        16),
            Bytes("u.txt"));
  {
    // Appending keeps the file's encoding.
    CStdioFile f(Win(L"u.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    // modeNoTruncate keeps the old text, and the seek places the new text behind it.
    f.SeekToEnd();
    // There is no Close here. Leaving the scope normally must still save the text, unlike leaving
    // it through an exception.
    f.WriteString(L"\nß");
  }
  {
    CStdioFile f(Win(L"u.txt"), CFile::modeRead);
    CString line;
    std::vector<std::wstring> got;
    while (f.ReadString(line)) got.push_back(line.str());
    EXPECT_EQ((std::vector<std::wstring>{L"Maß", L"Öl", L"ß"}), got);
    EXPECT_EQ(f.GetLength(), f.GetPosition());
    f.SeekToBegin();
    wchar_t buf[3];
    // Room for 3 means two characters and the terminator, so "Maß" arrives in two reads. Unlike
    // the CString overload, this one keeps the line end, with CR LF turned into a single "\n".
    ASSERT_NE(nullptr, f.ReadString(buf, 3));
    EXPECT_STREQ(L"Ma", buf);  // part of a line
    ASSERT_NE(nullptr, f.ReadString(buf, 3));
    EXPECT_STREQ(L"ß\n", buf);
  }
  {
    CStdioFile f(Win(L"a.txt"), CFile::modeCreate | CFile::modeWrite);
    f.WriteString(L"Größe\n");
  }
  EXPECT_EQ(
      "Gr\xF6\xDF"
      "e\r\n",
      Bytes("a.txt"));

  Put("bad.txt", std::string("\xFF\xFE"
                             "a",
                             3));
  // Opening the malformed file succeeds, since this line stands outside the try block; the fault
  // appears at the first read.
  CStdioFile bad(Win(L"bad.txt"), CFile::modeRead);
  CString line;
  try {
    bad.ReadString(line);
    ADD_FAILURE() << "malformed file read";
  } catch (CFileException* e) {
    EXPECT_EQ(CFileException::invalidFile, e->m_cause);
    EXPECT_NE(-1, e->GetMessageText().Find(L"odd number of bytes"));
    e->Delete();
  }
}

TEST_F(CoreFiles, PathsTheWindowsWay) {
  ASSERT_TRUE(AfxCreateDirectories(Win(L"Data\\PrintLayouts")));
  Put("Data/PrintLayouts/Report.lay", "x");
  // Backslashes, and names of another case, find the existing entries.
  EXPECT_TRUE(PathFileExists(Win(L"data\\printlayouts\\REPORT.LAY")));
  EXPECT_TRUE(PathIsDirectory(Win(L"Data\\PrintLayouts\\")));
  EXPECT_EQ(Native("Data/PrintLayouts/Report.lay"), AfxNativePath(Win(L"DATA\\printLayouts\\report.lay")));
  // Parts that exist take their spelling from the disk, while the missing last part keeps the one
  // given.
  EXPECT_EQ(Native("Data/PrintLayouts/new.txt"), AfxNativePath(Win(L"data\\PRINTLAYOUTS\\new.txt")));
  // The ".." is kept rather than folded, even behind a directory that does not exist.
  EXPECT_EQ(Native("Data/x/../PrintLayouts"), AfxNativePath(Win(L"Data\\x\\..\\PrintLayouts")));
  EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributes(Win(L"Data")) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributes(Win(L"None")));
  EXPECT_EQ(DWORD(ERROR_FILE_NOT_FOUND), GetLastError());

  EXPECT_TRUE(CopyFile(Win(L"Data\\PrintLayouts\\Report.lay"), Win(L"copy.lay"), TRUE));
  // TRUE forbids overwriting, so the same copy fails the second time.
  EXPECT_FALSE(CopyFile(Win(L"Data\\PrintLayouts\\Report.lay"), Win(L"copy.lay"), TRUE));
  EXPECT_FALSE(MoveFileEx(Win(L"copy.lay"), Win(L"Data\\PrintLayouts\\Report.lay"), 0));
  EXPECT_TRUE(MoveFileEx(Win(L"copy.lay"), Win(L"Data\\PrintLayouts\\Report.lay"), MOVEFILE_REPLACE_EXISTING));
  EXPECT_TRUE(DeleteFile(Win(L"Data\\PrintLayouts\\Report.lay")));
  // Data still holds PrintLayouts, and only an empty directory can be removed.
  EXPECT_FALSE(RemoveDirectory(Win(L"Data")));
  EXPECT_EQ(DWORD(ERROR_DIR_NOT_EMPTY), GetLastError());

  // The buffer has MAX_PATH room because the calls below edit the path in place and some lengthen
  // it.
  wchar_t buf[MAX_PATH] = L"C:\\Vexaro\\Basis\\netcommon.dll";
  EXPECT_STREQ(L"netcommon.dll", PathFindFileName(buf));
  EXPECT_STREQ(L".dll", PathFindExtension(buf));
  EXPECT_TRUE(PathRenameExtension(buf, L".ini"));
  EXPECT_STREQ(L"C:\\Vexaro\\Basis\\netcommon.ini", buf);
  EXPECT_TRUE(PathRemoveFileSpec(buf));
  EXPECT_STREQ(L"C:\\Vexaro\\Basis", buf);
  PathAddBackslash(buf);
  EXPECT_STREQ(L"C:\\Vexaro\\Basis\\", buf);
  // Appending only joins the parts: the ".." stays in the result, and the backslash already there
  // is not doubled.
  EXPECT_TRUE(PathAppend(buf, L"..\\CAD\\"));
  EXPECT_STREQ(L"C:\\Vexaro\\Basis\\..\\CAD\\", buf);
  wchar_t tmp[MAX_PATH];
  DWORD n = GetTempPath(MAX_PATH, tmp);
  ASSERT_GT(n, 0u);
  // The returned length leaves out the terminator, so n - 1 is the last character.
  EXPECT_EQ(L'\\', tmp[n - 1]);
}

TEST_F(CoreFiles, FindFilesByPattern) {
  Put("b.CSV", "1");
  Put("a.csv", "22");
  Put("c.txt", "3");
  std::filesystem::create_directory(Native("Sub.csv"));
  CFileFind finder;
  std::vector<std::wstring> names;
  BOOL more = finder.FindFile(Win(L"*.csv"));
  ASSERT_TRUE(more);
  while (more) {
    // FindFile only prepares the first match. FindNextFile steps onto it and tells whether another
    // follows, so the entry must be handled after this call even when it returns FALSE.
    more = finder.FindNextFile();
    names.push_back(finder.GetFileName().str() + (finder.IsDirectory() ? L"/" : L""));
    if (finder.GetFileName() == L"a.csv") {
      EXPECT_EQ(2u, finder.GetLength());
      EXPECT_EQ(Win(L"a.csv"), finder.GetFilePath());
    }
  }
  // The pattern ignores case and matches directories too. The order ignores case as well: a plain
  // comparison of character codes would put "Sub.csv" first.
  EXPECT_EQ((std::vector<std::wstring>{L"a.csv", L"b.CSV", L"Sub.csv/"}), names);
  EXPECT_FALSE(finder.FindFile(Win(L"*.xyz")));
  // "*.*" lists everything including the dots entries.
  int dots = 0, all = 0;
  more = finder.FindFile(Win(L"*.*"));
  while (more) {
    more = finder.FindNextFile();
    ++all;
    if (finder.IsDots()) ++dots;
  }
  EXPECT_EQ(2, dots);
  // Three files, one directory and the two dots entries make 6.
  EXPECT_EQ(6, all);
}

}  // namespace
