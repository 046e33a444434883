// The values the detail view of a wall derives: its face tabs, the height
// class, the proposed depth, the wall-type picture and the button caption.
#include "RidarudIntern.h"
#include "calcbase/ModuleNavigation.h"

// Derives what the detail view shows from the wall and leaves the controls to the view. The tab
// counts come from ridarudDetailRows, the list behind the grid, so both agree; a caption of "-"
// means the face is not offered. ridarudHoehenklasse also writes its result to the shared
// currentHeightClass.
void ridarudDetailTabs(const CRidarudProElement* wall, CString& tab0, CString& tab1) {
  tab0 = tab1 = L"-";
  if (!wall) return;
  auto titel = [wall](const wchar_t* format, int seite) {
    CString t;
    t.Format(rdText(format), static_cast<int>(ridarudDetailRows(wall, seite).size()));
    return t;
  };
  const int shape = wall->getWandTyp();
  if (shape == 4) {
    tab0 = titel(L"Frontseite (%i)", 0);
  } else if (shape == 5) {
    tab0 = titel(L"Linke Seite (%i)", 0);
    tab1 = titel(L"Rechte Seite (%i)", 1);
  } else {
    tab0 = titel(L"Vorderseite (%i)", 0);
    if (wall->getLage() == 0) tab1 = titel(L"Rückseite (%i)", 1);
  }
}

int ridarudHoehenklasse(CRidarudProElement* wall) {
  if (!wall || !isSolvaneLine) return currentHeightClass;
  const vxUnitVarVal& h = wall->getWandTyp() == 8 ? wall->getHoehe2() : wall->getHoehe1();
  if (h.getText() == rdText(L"raumhoch")) {
    currentHeightClass = 1120;
  } else {
    const double v = h.getValue();
    // Rounds down to a class: 1000 gives 980, 1300 still gives 1120, 1301 gives 1300 and anything
    // below 820 gives 0.
    currentHeightClass = v > 1300 ? 1300 : v >= 1120 ? 1120 : v >= 980 ? 980 : v >= 820 ? 820 : 0;
  }
  return currentHeightClass;
}

int ridarudTiefenVorschlag(int lage, const CStringArray& tiefen) {
  const int c = ridarudBeplankung();
  // If ridarudBeplankung gives 25, position 0 outside the Solvane line yields 2 * 25 + 165 = 215.
  const int tiefe = lage == 0 ? c * 2 + (isSolvaneLine ? 210 : 165) : c + (isSolvaneLine ? 150 : 165);
  CString text;
  text.Format(L"%i", tiefe);
  for (INT_PTR i = 0; i < tiefen.GetSize(); ++i)
    if (tiefen[i] == text) return static_cast<int>(i);
  // Without an exact match the third entry is proposed, or the last of a shorter list. An empty
  // list gives -1, which callers must check.
  return tiefen.GetSize() > 2 ? 2 : static_cast<int>(tiefen.GetSize()) - 1;
}

CString ridarudWandTypBild(const CRidarudProElement* wall, int tab) {
  if (!wall) return CString();
  int shape = wall->getWandTyp();
  // Types 8 and 9 share the pictures of 6 and 7.
  if (shape == 8) shape = 6;
  if (shape == 9) shape = 7;
  CString name;
  name.Format(L"WandTyp_%i_%i_%i_%i_%i_%i.bmp", shape, wall->getLage() != 0 ? 1 : 0, wall->getLinks(),
              wall->getRechts(), wall->isHoehe1Raumhoch() ? 1 : 0, tab);
  return htGlobalData.getDataRoot() + L"Ridarud\\Support\\" + name;
}

CString ridarudKnopfText(const CString& caption, bool marked) {
  CString bare = caption;
  bare.Trim(L"*");
  if (!marked) return bare;
  // Already marked, so repeated refreshes do not pile up asterisks.
  if (caption.Left(1) == L"*") return caption;
  CString out;
  out.Format(L"*%s*", bare.GetString());
  return out;
}
