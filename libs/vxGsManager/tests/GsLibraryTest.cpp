// What the library registers while it loads: its extension module, its
// cursors, and the plug-in interface version it exports.
#include <gtest/gtest.h>

#include <algorithm>

#include "afx/extmodule.h"
#include "afx/library.h"
#include "afx/ui/mouse.h"
#include "arx/rxmsg.h"

TEST(GsLibrary, LinkedCursorsAndVersionFromTheStart) {
  const HMODULE lib = GetModuleHandle(L"vxGsManager.dll");
  ASSERT_NE(lib, nullptr);
  const std::vector<HMODULE> chain = AfxGetDynLinkLibraries();
  EXPECT_NE(std::find(chain.begin(), chain.end(), lib), chain.end());
  // The cursors of the views are there before any view is made.
  for (int id : {310, 105, 311, 312, 108, 106, 107}) {
    HCURSOR c = LoadCursor(lib, MAKEINTRESOURCE(id));
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(AfxGetCursorName(c), CString(L"#") + std::to_wstring(id).c_str()) << id;
  }
  EXPECT_EQ(LoadCursor(lib, MAKEINTRESOURCE(309)), nullptr);
  auto version = reinterpret_cast<AcRxGetApiVersionFunc>(GetProcAddress(lib, "acrxGetApiVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version(), kAcRxApiVersion);
}
