// The module's dialogs carry its icon (the water drop of the module's resource folder): each of three
// dialogs has it as its small icon once it is open, and the picture of the dialog shows it at the
// caption's left, where without it there is only the caption's colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include <afx/ui/driver.h>
#include <draw2d/CairoBackend.h>
#include <netframework/DialogIcons.h>
#include <netframework/ReportDlg.h>

#include "../PotableHostFixture.h"
#include "demand/Nutzungseinheit.h"
#include "dialogs/demand/NutzEinheitDlg.h"
#include "dialogs/sizing/VxUnitsKonfigDlg.h"

namespace {

class DialogIconsTest : public PotableHostFixture {};

// The picture's pixel in the middle of where the caption's icon goes.
std::uint32_t IconPlace(CWnd& dlg) {
  std::vector<std::uint32_t> pixels;
  CSize size;
  EXPECT_TRUE(AfxDrawWindowPixels(&dlg, pixels, size));
  CRect window, client;
  dlg.GetWindowRect(&window);
  dlg.GetClientRect(&client);
  dlg.ClientToScreen(&client);
  // The caption lies above the client area; the icon 4 pixels in from the frame.
  const int frame = client.left - window.left;
  const int x = frame + 4 + 8, y = (client.top - window.top + frame) / 2;
  if (x >= size.cx || y >= size.cy || pixels.empty()) return 0;
  return pixels[size_t(y) * size_t(size.cx) + size_t(x)] & 0x00FFFFFFu;
}

// Near the drop's colour (30, 120, 210); the caption is (0, 84, 153).
bool Bluish(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return std::abs(r - 30) < 20 && std::abs(g - 120) < 20 && std::abs(b - 210) < 20;
}

TEST_F(DialogIconsTest, ThreeDialogsShowTheModuleIcon) {
  initialise();
  draw2d::InstallBackend();
  CNutzungseinheitListe units;
  const std::vector<std::pair<const char*, std::function<INT_PTR()>>> dialogs = {
      {"Einheiten", [] { return CVxUnitsKonfigDlg(nullptr).DoModal(); }},
      {"Nutzungseinheiten", [&] { return CNutzEinheitDlg(nullptr, units, 0, 0, L"DIN 1988-300").DoModal(); }},
      {"Reports", [] { return CReportDlg(nullptr).DoModal(); }},
  };
  for (const auto& [name, run] : dialogs) {
    SCOPED_TRACE(name);
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver
        .Do([](CWnd& dlg) {
          ASSERT_NE(dlg.GetIcon(FALSE), nullptr);
          const std::uint32_t with = IconPlace(dlg);
          EXPECT_TRUE(Bluish(with)) << std::hex << with;
          // The same picture without the icon: the caption's colour at that place.
          HICON big = dlg.GetIcon(TRUE), small = dlg.GetIcon(FALSE);
          dlg.SetIcon(nullptr, FALSE);
          const std::uint32_t without = IconPlace(dlg);
          EXPECT_NE(with, without);
          EXPECT_FALSE(Bluish(without)) << std::hex << without;
          dlg.SetIcon(small, FALSE);
          dlg.SetIcon(big, TRUE);
        })
        .Press(IDCANCEL);
    run();
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
  // No window: nothing to give an icon.
  EXPECT_FALSE(LoadModuleDialogIcons(nullptr));
}

}  // namespace
