// The update functions' helpers: version texts, folders, tokens, the program
// start without a shell and the connection settings with their private password.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "afx/path.h"
#include "corebase/CurlManager.h"
#include "corebase/RegUtil.h"
#include "corebase/SysUtil.h"
#include "data_test_util.h"
#include "ui_test_registry.h"

namespace {

// Runs the update helpers against real files, a real child process and a registry kept in a file,
// and compares what they report with what is found there. The tests share no data: each one that
// writes files does so in its own TempDir or registry scope. Paths pass through AfxWindowsPath on
// their way into a helper, while the checks look at the same files directly through the host's own
// file calls.
TEST(VercmpTest, PartsAsNumbersOrTexts) {
  struct {
    const wchar_t* a;
    const wchar_t* b;
    // Compared by equality, so vercmp has to return exactly -1, 0 or 1, not just the right sign.
    int result;
  } cases[] = {
      {L"19.0300", L"19.0300", 0}, {L"19.0300", L"19.0301", -1}, {L"2019.0300", L"19.9999", 1},
      {L"19.1", L"19.0300", -1},   {L"19", L"19.0", 0},          {L"", L"0", 0},
      {L"19.10", L"19.9", 1},      {L"19.a", L"19.b", -1},       {L"007", L"7", 0},
  };
  // Each pair also runs swapped, so the sign must flip and equal texts must stay equal. The first
  // differing part decides: 2019 beats 19 whatever follows. A missing part counts as 0, so "19"
  // equals "19.0".
  for (const auto& c : cases) {
    EXPECT_EQ(vercmp(c.a, c.b), c.result) << CStringA(c.a).GetString() << " " << CStringA(c.b).GetString();
    EXPECT_EQ(vercmp(c.b, c.a), -c.result);
  }
}

TEST(TokenTest, NonEmptyTokensOfASeparatorText) {
  // The separator stands once in the middle, so there are tokens 0 and 1 and none at 2. Blanks
  // next to it stay part of the tokens.
  const wchar_t* command = L"\"C:\\Prog\\vxInstaller.exe\" \"%1\" -Silent";
  CString t;
  ASSERT_TRUE(GetNotEmptyToken(command, L"\"%1\"", 0, t));
  EXPECT_EQ(t, L"\"C:\\Prog\\vxInstaller.exe\" ");
  ASSERT_TRUE(GetNotEmptyToken(command, L"\"%1\"", 1, t));
  EXPECT_EQ(t, L" -Silent");
  EXPECT_FALSE(GetNotEmptyToken(command, L"\"%1\"", 2, t));
  // Empty pieces are not counted: "..a..b" has "a" at index 0 and "b" at index 1.
  ASSERT_TRUE(GetNotEmptyToken(L"..a..b", L".", 1, t));
  EXPECT_EQ(t, L"b");
}

TEST(FolderTest, CreateProbeAndRemove) {
  TempDir dir;
  CString deep = AfxWindowsPath(dir.file("a/b/c"));
  EXPECT_TRUE(CreateDirectoryRecursive(deep));
  EXPECT_TRUE(IsDirectoryWritable(deep));
  EXPECT_FALSE(IsDirectoryWritable(AfxWindowsPath(dir.file("missing"))));
  chmod(dir.file("a/b/c").c_str(), 0500);
  // Root may write whatever the mode bits say, so the refusal can only be expected for other
  // users.
  if (geteuid() != 0) {
    EXPECT_FALSE(IsDirectoryWritable(deep));
  }
  chmod(dir.file("a/b/c").c_str(), 0700);
  // A link inside is removed, its target kept.
  std::ofstream(dir.file("keep.txt")) << "x";
  std::filesystem::create_symlink(dir.file("keep.txt"), dir.file("a/b/link"));
  EXPECT_TRUE(RemoveDirectoryRecursive(AfxWindowsPath(dir.file("a"))));
  EXPECT_FALSE(std::filesystem::exists(dir.file("a")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("keep.txt")));
  // The two start different, so the final comparison cannot pass if neither call fills them in.
  ULONGLONG freeBytes = 0, fs1 = 0, fs2 = 1;
  // Nothing of this path exists yet; the answer has to come from the nearest folder that does,
  // hence the same file system as the TempDir itself.
  EXPECT_TRUE(GetFreeBytesOfPath(AfxWindowsPath(dir.file("not/yet/made/file.zip")), freeBytes, &fs1));
  EXPECT_TRUE(GetFreeBytesOfPath(AfxWindowsPath(dir.path()), freeBytes, &fs2));
  EXPECT_EQ(fs1, fs2);
}

TEST(LaunchTest, ArgumentsGoAsTheyAreWithoutAShell) {
  TempDir dir;
  std::string script = dir.file("prog.sh"), out = dir.file("args.txt");
  // The script writes each argument on a line of its own and ends with 3, which makes both the
  // argument borders and the exit code visible.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out << "'\nexit 3\n";
  chmod(script.c_str(), 0700);
  int code = -1;
  // A shell would split "a b", run the touch command and strip the quotes; all three must arrive
  // unchanged.
  ASSERT_TRUE(
      LaunchAppAndWait(nullptr, AfxWindowsPath(script), {L"a b", L"$(touch x)", L"-F:\"X:Y\""}, 0, 0, 5000, &code));
  EXPECT_EQ(code, 3);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "a b\n$(touch x)\n-F:\"X:Y\"\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("x")));
  EXPECT_FALSE(LaunchAppAndWait(nullptr, AfxWindowsPath(dir.file("none")), {}, 0, 0, 1000));
}

TEST(ConnectionSettingsTest, PasswordOnlyInAPrivateFile) {
  TestRegistryScope reg("connection");
  tConnectionSettings s;
  s.SetProxyAdress(L"proxy.invalid");
  s.SetProxyPort(L"3128");
  s.SetProxyUser(L"planer");
  s.SetProxyPassword(L"geheim-123");
  s.SetServerAddress(L"https://update.invalid/");
  ASSERT_TRUE(s.Store());
  std::ifstream regFile(reg.file());
  std::string regText((std::istreambuf_iterator<char>(regFile)), {});
  EXPECT_NE(regText.find("proxy.invalid"), std::string::npos);
  // Only the beginning of the password is searched for, so a part of it in the registry file would
  // fail too.
  EXPECT_EQ(regText.find("geheim"), std::string::npos);
  std::filesystem::path secret = reg.file().parent_path() / "connection.secret";
  struct stat st {};
  ASSERT_EQ(stat(secret.c_str(), &st), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A second object has to load everything from disk, so values still held by the first cannot
  // hide a failed Store.
  tConnectionSettings r;
  r.Init();
  EXPECT_EQ(r.GetProxyAdress(), L"proxy.invalid");
  EXPECT_EQ(r.GetProxyPassword(), L"geheim-123");
  // A file others can read is not trusted.
  chmod(secret.c_str(), 0644);
  tConnectionSettings open;
  open.Init();
  EXPECT_TRUE(open.GetProxyPassword().IsEmpty());
  // Storing an empty password deletes the file instead of leaving the old one behind, here even
  // though its mode is still 0644.
  s.SetProxyPassword(L"");
  ASSERT_TRUE(s.Store());
  EXPECT_FALSE(std::filesystem::exists(secret));
}

TEST(ServerListTest, ProgramOrAnyAndOnlyAllowedAddresses) {
  TempDir dir;
  std::ofstream(dir.file("list.inf")) << "Root {\n"
                                         "  Server { Program = \"*\"; Software = \"https://a.invalid/S/\";"
                                         " Updates = \"https://a.invalid/U/\"; Datasets = \"https://a.invalid/D/\"; }\n"
                                         "  Server { Program = \"Vexaro GmbH\"; Software = \"https://b.invalid/S/\";"
                                         " Updates = \"https://b.invalid/U/\"; Datasets = \"https://b.invalid/D/\"; }\n"
                                         "  Server { Program = \"Plain\"; Software = \"http://c.invalid/S/\";"
                                         " Updates = \"https://c.invalid/U/\"; Datasets = \"https://c.invalid/D/\"; }\n"
                                         "}\n";
  tServerConnection c;
  // The name matches with case ignored, and the named entry wins although the "*" entry stands
  // before it.
  ASSERT_TRUE(FindServerConnectionData(AfxWindowsPath(dir.file("list.inf")), L"vexaro gmbh", c));
  EXPECT_EQ(c.m_softwareUrl, L"https://b.invalid/S/");
  // No entry carries this name, so the "*" entry answers.
  ASSERT_TRUE(FindServerConnectionData(AfxWindowsPath(dir.file("list.inf")), L"Other", c));
  EXPECT_EQ(c.m_datasetsUrl, L"https://a.invalid/D/");
  // One plain http address rejects the whole entry, though its other two are https, and the "*"
  // entry does not step in for it.
  EXPECT_FALSE(FindServerConnectionData(AfxWindowsPath(dir.file("list.inf")), L"Plain", c));  // plain http elsewhere
  EXPECT_FALSE(FindServerConnectionData(AfxWindowsPath(dir.file("none.inf")), L"Other", c));
}

}  // namespace
