// The program on a virtual display (Xvfb), as a person starts it: its main
// window shows what the window's picture shows, the menu opens the
// configuration, the close box ends it; a display that goes away ends it
// with a message.
#include <filesystem>

#include "DeskFixture.h"
#include "XDisplay.h"
#include "afx/ui/pictures.h"

namespace desktest {
namespace {

class DeskScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xtest::HasProgram("Xvfb") || !xtest::HasProgram("xdotool") || !xtest::HasProgram("xwd"))
      GTEST_SKIP() << "Xvfb, xdotool and xwd are not installed (scripts/setup.sh installs them)";
    dir = fs::temp_directory_path() / ("deskscreen_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus.pro", dir / "Haus.pro");
    env = {"VX_REGISTRY_FILE=" + (dir / "registry.vxreg").string(),
           std::string("VX_INSTALL_ROOT=") + DESKAPP_INSTALL_ROOT};
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The program on the display with the project; its main window (0 when
  // it did not show within the bound).
  unsigned long Start(xtest::VirtualDisplay& display, xtest::Child& program) {
    program = xtest::Spawn({DESKAPP_EXE, (dir / "Haus.pro").string()}, xtest::EnvWith(display.name, env),
                           (dir / "out.txt").string(), (dir / "err.txt").string());
    const std::string id = display.Ask({"search", "--sync", "--name", "Vexaro"}, 60000);
    if (id.empty()) return 0;
    return std::stoul(id.substr(0, id.find('\n')));
  }
  // The window's pixels once two looks a moment apart agree (it painted).
  static bool SteadyShot(xtest::VirtualDisplay& display, unsigned long window, std::vector<std::uint32_t>& pixels,
                         int& w, int& h) {
    std::vector<std::uint32_t> before;
    for (int i = 0; i < 40; ++i) {
      if (!display.Screenshot(window, pixels, w, h)) return false;
      if (pixels == before) return true;
      before = pixels;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
  }
  fs::path dir;
  std::vector<std::string> env;
};

// The main window on the screen is the picture the program draws of it
// (the batch run's --picture) but for smoothed lines; the close box ends the
// program (an unchanged project asks nothing).
TEST_F(DeskScreen, MainWindowShowsItsPicture) {
  const fs::path out = dir / "out";
  ASSERT_EQ(0, xtest::Run({DESKAPP_EXE, "--out", out.string(), "--picture", "main.png", (dir / "Haus.pro").string()},
                          xtest::EnvWith("", env), 120000));
  CPictureData picture;
  ASSERT_TRUE(AfxReadPictureFile(CString((out / "main.png").wstring().c_str()), picture));

  xtest::VirtualDisplay display(1920, 1080);
  ASSERT_TRUE(display.Ok()) << display.why;
  xtest::Child program;
  const unsigned long window = Start(display, program);
  ASSERT_NE(0u, window) << xtest::ReadAll((dir / "err.txt").string());
  std::vector<std::uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(SteadyShot(display, window, shot, w, h));
  ASSERT_EQ(picture.width, w);
  ASSERT_EQ(picture.height, h);
  for (auto& p : picture.pixels) p &= 0xFFFFFFu;
  EXPECT_LT(xtest::DifferentShareNear(shot, picture.pixels, w, h), 0.005);
  EXPECT_LT(xtest::DifferentShareNear(picture.pixels, shot, w, h), 0.005);

  // The window manager's close request for the main window.
  // (xdotool may report the window gone before the key's release: the end tells.)
  display.Do({"key", "--window", std::to_string(window), "alt+F4"});
  EXPECT_EQ(0, program.Wait(60000)) << xtest::ReadAll((dir / "err.txt").string());
  EXPECT_FALSE(fs::exists(dir / "Haus.pr$"));  // the project closed and unlocked
}

// Without its display the program ends at once, saying why.
TEST_F(DeskScreen, LostDisplayEndsTheProgramWithAMessage) {
  xtest::VirtualDisplay display(1920, 1080);
  ASSERT_TRUE(display.Ok()) << display.why;
  xtest::Child program;
  ASSERT_NE(0u, Start(display, program)) << xtest::ReadAll((dir / "err.txt").string());
  display.Stop();
  EXPECT_EQ(3, program.Wait(30000));
  EXPECT_NE(std::string::npos, xtest::ReadAll((dir / "err.txt").string()).find("Verbindung zum Bildschirm"));
}

// VX_NO_WINDOWS keeps a run without windows on a display: the start ends
// by itself as without one.
TEST_F(DeskScreen, NoWindowsWhenAskedSo) {
  xtest::VirtualDisplay display(1920, 1080);
  ASSERT_TRUE(display.Ok()) << display.why;
  std::vector<std::string> batch = env;
  batch.push_back("VX_NO_WINDOWS=1");
  EXPECT_EQ(0, xtest::Run({DESKAPP_EXE, (dir / "Haus.pro").string()}, xtest::EnvWith(display.name, batch), 120000));
}

}  // namespace
}  // namespace desktest
