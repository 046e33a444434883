// Times the building tree of the workbench on a project of 20,000 rooms
// (20 sections x 20 storeys x 10 apartments x 5 rooms): FillElementTree and
// one SelectElement round trip, against a plain tree control filled with
// the same items in the same run. Run by hand.
#include <afxwin.h>

#include <chrono>
#include <cstdio>

#include "WorkBench.h"

namespace {

// Returns milliseconds with fractions. The steady clock cannot be set back, so a change of the
// system time during the run does not distort a measurement.
double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Recursive fill in pre-order: an item has to exist before its children, because its handle is
// their parent. TVI_SORT places each item among its siblings by text on insertion, so that "Raum
// 10" would stand before "Raum 2", and this sorting is part of the time measured.
void FillPlain(CTreeCtrl& tree, const CProElement& e, HTREEITEM parent) {
  HTREEITEM item = tree.InsertItem(e.GetLongText(), e.GetImageIndex(), e.GetImageIndex(), parent, TVI_SORT);
  tree.SetItemData(item, e.GetId());
  for (int i = 0; i < e.GetChildCount(); ++i) FillPlain(tree, *e.GetChild(i), item);
}

}  // namespace

int main() {
  CProjekt project;
  // The global points at a local object, so it is set back to null before main returns.
  htGlobalData.project = &project;
  CProElement& building = project.GetBuildingRoot();
  CProElement* last = nullptr;
  int rooms = 0;
  for (int s = 0; s < 20; ++s) {
    CProElement* section = building.AddChild(6, (L"Bauabschnitt " + std::to_wstring(s + 1)).c_str());
    for (int st = 0; st < 20; ++st) {
      CProElement* storey = section->AddChild(3, (L"Geschoss " + std::to_wstring(st + 1)).c_str());
      for (int a = 0; a < 10; ++a) {
        CProElement* flat = storey->AddChild(4, (L"Wohnung " + std::to_wstring(a + 1)).c_str());
        // After the loops `last` is the final room of the final flat and rooms is 20 * 20 * 10 * 5
        // = 20,000. With 4,000 flats, 400 storeys, 20 sections and the building itself, a full
        // tree has 24,421 items.
        for (int r = 0; r < 5; ++r, ++rooms) last = flat->AddChild(5, (L"Raum " + std::to_wstring(r + 1)).c_str());
      }
    }
  }
  CFrameWnd frame;
  frame.Create(nullptr, L"Bank");
  AfxSetMainWnd(&frame);
  CWorkBenchBar bar;
  bar.Create(L"Berechnungsauswahl", &frame, CSize(200, 800), 110, WS_CHILD | WS_VISIBLE);
  CWorkBenchTabInfo page;
  page.label = L"Gebäudestruktur";
  page.root = &building;
  page.pageType = kPageBuilding;
  page.showCount = 1;
  bar.AddTabInfo(page);
  CHtElementTree* tree = bar.GetTreeOfElement(&building);

  auto start = std::chrono::steady_clock::now();
  bar.FillElementTree(tree, &building, nullptr, false);
  const double fill = Since(start);
  start = std::chrono::steady_clock::now();
  bar.SelectElement(last, 0);
  const double select = Since(start);
  // Read after the clock has stopped, so the check costs the measurement nothing. It also decides
  // the exit code: 0 when the last room is really selected, else 1.
  const bool selected = tree->GetSelectedId() == last->GetId();

  CTreeCtrl plain;
  plain.Create(WS_CHILD, CRect(0, 0, 200, 800), &frame, 200);
  start = std::chrono::steady_clock::now();
  FillPlain(plain, building, TVI_ROOT);
  const double plainFill = Since(start);

  std::printf("rooms %d, items %u (plain %u)\n", rooms, tree->GetCount(), plain.GetCount());
  std::printf("FillElementTree   %8.1f ms\n", fill);
  std::printf("plain tree fill   %8.1f ms\n", plainFill);
  std::printf("SelectElement     %8.2f ms (selected: %s)\n", select, selected ? "yes" : "no");
  plain.DestroyWindow();
  bar.DestroyWindow();
  AfxSetMainWnd(nullptr);
  frame.DestroyWindow();
  htGlobalData.project = nullptr;
  return selected ? 0 : 1;
}
