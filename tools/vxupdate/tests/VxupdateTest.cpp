// `vxupdate list` against the loopback update server, then offline from the
// copies it left, and its refusals.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "ServerFixture.h"
#include "TestEnv.h"

namespace {

using namespace uctest;

class VxupdateTest : public UcServerWorld {
 protected:
  void SetUp() override {
    UcServerWorld::SetUp();
    const char* v = std::getenv("VX_INSTALL_ROOT");
    m_savedRoot = v ? std::optional<std::string>(v) : std::nullopt;
    setenv("VX_INSTALL_ROOT", m_install.c_str(), 1);
  }
  void TearDown() override {
    if (m_savedRoot)
      setenv("VX_INSTALL_ROOT", m_savedRoot->c_str(), 1);
    else
      unsetenv("VX_INSTALL_ROOT");
    UcServerWorld::TearDown();
  }
  // Runs the command; returns its standard output and sets the exit status.
  std::string Run(const std::string& arguments, int& status) {
    std::string cmd = std::string("'") + VXUPDATE_EXE + "' " + arguments + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string text;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) text.append(buf.data(), n);
    status = WEXITSTATUS(pclose(p));
    return text;
  }
  std::optional<std::string> m_savedRoot;
};

const char* const kListing =
    "Packages:\n"
    "  Planer Suite [Software\\Setup\\Planer_Setup_1902.zip, 1572864 bytes]\n"
    "  Tool [Software\\Tools\\vxToolSetup.exe, 35 bytes]\n"
    "  Escaping\n"
    "Products:\n"
    "  Planer [installed 19.0.1]\n"
    "    Planer (Hotfix 19.0.0 -> 19.0.1, installiert)\n"
    "    Planer (Update 19.0.1 -> 19.1.0%s)\n"
    "Data sets:\n"
    "  ACME: Acme Heizkörper [2019.0300, installed 2019.0100]\n"
    "  BETA: Beta Armaturen [2020.0100]\n";

TEST_F(VxupdateTest, ListsOnlineThenOffline) {
  ASSERT_EQ(kInstallerBody.size(), 35u);
  int status = -1;
  std::string dl = m_download.string();
  std::string online = Run(std::string("list '") + CStringA(m_server->Url()).GetString() + "' '" + dl + "'", status);
  EXPECT_EQ(status, 0);
  char expected[2048];
  std::snprintf(expected, sizeof expected, kListing, "");
  EXPECT_EQ(online, expected);

  m_server->Stop();
  std::string offline = Run("list --offline '" + dl + "'", status);
  EXPECT_EQ(status, 0);
  std::snprintf(expected, sizeof expected, kListing, ", Datei fehlt");
  EXPECT_EQ(offline, expected);
}

TEST_F(VxupdateTest, RefusesOtherHostsAndMissingCopies) {
  int status = -1;
  Run("list 'http://update.invalid/' '" + m_download.string() + "'", status);
  EXPECT_EQ(status, 2);
  EXPECT_FALSE(fs::exists(m_download));
  Run("list --offline '" + (m_root / "empty").string() + "'", status);
  EXPECT_EQ(status, 1);
  Run("list", status);
  EXPECT_EQ(status, 2);
}

}  // namespace
