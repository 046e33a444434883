// Times the context-help topic lookup on the started main window (every
// window given a known identifier, so each is a candidate) and reports the
// window count; then adding a text to a protocol that holds 513 entries.
// Run by hand with VX_INSTALL_ROOT set.
#include <afx/ui/helpid.h>
#include <afxwin.h>
#include <calcbase/ModuleViews.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "App.h"
#include "HintWnd.h"
#include "MainFrame.h"
#include "ProtocolView.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Walks the tree depth first, parent before children, and returns the number of windows in it, w
// included. The counter is shared by reference through the recursion, so no two windows get the
// same identifier.
int Count(CWnd* w, std::ofstream& ali, DWORD& next) {
  ::SetWindowContextHelpId(w->GetSafeHwnd(), next << 16);
  // Identifier and page carry the same number: the third window visited has 3 << 16 = 196608 and
  // the line "196608;a;p3.htm".
  ali << (next << 16) << ";a;p" << next << ".htm\n";
  ++next;
  int n = 1;
  for (CWnd* c = w->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) n += Count(c, ali, next);
  return n;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("helpbench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ::setenv("VX_REGISTRY_FILE", (dir / "registry.vxreg").c_str(), 1);
  int rc = 0;
  {
    // The enclosing block ends the application's life before its folder is removed below.
    CVexaroHTApp app;
    app.m_withModules = false;
    app.m_watchAnnouncements = false;
    if (!app.InitInstance()) {
      std::fprintf(stderr, "helpbench: the start-up did not complete\n");
      return 1;
    }
    CMainFrame* frame = app.MainFrame();
    for (unsigned key : {16u, 64u}) {
      CHtModuleItem item;
      item.caption = L"Modul";
      item.key = key;
      item.root = &app.Document()->Project().GetBuildingRoot();
      // SendMessage returns only once the message is handled, so the item may live on the stack.
      frame->SendMessage(kMsgAddModuleItem, 0, reinterpret_cast<LPARAM>(&item));
      htSetOutputFlags(key, kHtOutputProtocol | kHtOutputResults | kHtOutputRemarks | kHtOutputHelp);
    }
    htRunCallback(kHtCallbackBuildOutput);
    DWORD next = 1;
    int windows = 0;
    {
      // The stream's own block closes and flushes the file before the table loads from the folder.
      std::ofstream ali(dir / "Bench.ali");
      windows = Count(frame, ali, next);
    }
    HelpAliasTable table;
    table.Load(CString(afx::NarrowToWide(dir.string()).c_str()), L"", false);
    CRect r;
    frame->GetWindowRect(&r);
    // GetWindowRect gives screen coordinates, so the point looked up is one on the screen.
    const CPoint centre = r.CenterPoint();
    constexpr int kLookups = 1000;
    auto start = std::chrono::steady_clock::now();
    CString topic;
    for (int i = 0; i < kLookups; ++i) topic = HelpTopicAt(table, centre);
    // The mean of the loop: 250 ms for the 1000 lookups would print as 0.250. The topic printed is
    // that of the last lookup.
    const double lookup = Since(start) / kLookups;
    std::printf("topic lookup: %d windows, %.3f ms per lookup (topic %s)\n", windows, lookup,
                CStringA(topic).GetString());

    ProtocolLog log;
    for (int i = 0; i < 513; ++i) log.AddText(CString(L"Meldung ") + CString(std::to_wstring(i).c_str()));
    constexpr int kAdds = 10000;
    start = std::chrono::steady_clock::now();
    // The clock restarts after the filling, which is therefore not timed; building each text is.
    for (int i = 0; i < kAdds; ++i) log.AddText(CString(L"Neue Meldung ") + CString(std::to_wstring(i).c_str()));
    std::printf("protocol: %.4f ms per added text at 513 entries\n", Since(start) / kAdds);
    app.ExitInstance();
  }
  fs::remove_all(dir);
  return rc;
}
