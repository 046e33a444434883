// The commands of the module's views: new walls, the calculation, insertion,
// deletion and selection in the quick-entry grid, drawing a wall in the CAD
// host and the product-line switch.
#include <afxwin.h>

#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "RidarudIntern.h"
#include "cadlink/CadCommand.h"
#include "coreext/CatalogManager.h"
#include "calcbase/ModuleNavigation.h"
#include "corebase/DataTree.h"
#include "corebase/DllModule.h"
#include "corebase/DynContextMenu.h"
#include "corebase/RegUtil.h"
#include "interface/IfIwand.h"
#include "matdb/ArtikelSetEditor.h"
#include "matdb/matdb.h"

// Carries out the views' commands on the element tree. New elements get a number one above the
// highest of their type and are hung under their parent, and the wall concerned is marked for
// recalculation. The grid functions take row numbers and rebuild the row list from the tree at
// each call, so a row is valid only as long as the tree is unchanged. While a grid function
// navigates, navigatingFromGrid is true. ridarudCommand decides for each view which command
// applies.
bool navigatingFromGrid = false;

namespace {

// Searches the whole project and ignores gaps: numbers 1, 2 and 5 give 6, and a project without
// such elements gives 1.
int naechsteNummer(int type) {
  int highest = 0;
  for (CProElement* e = nextElement(htGlobalData.getProjekt(), type, nullptr); e;
       e = nextElement(htGlobalData.getProjekt(), type, e))
    highest = std::max(highest, e->GetNumber());
  return highest + 1;
}

// Null for a null element as well as for another type, so calls can be chained without checks in
// between.
CRidarudProElement* alsWand(CProElement* e) {
  return e && e->GetType() == kTypVorwand ? dynamic_cast<CRidarudProElement*>(e) : nullptr;
}

// The wall of an element: itself, or the wall above a sanitary element.
CRidarudProElement* wandVon(CProElement* e) {
  if (CRidarudProElement* w = alsWand(e)) return w;
  return e && e->GetType() == kTypSaniElement ? alsWand(e->GetParent()) : nullptr;
}

// The target is named by number and type, not by pointer, so the two together must identify one
// element. Callers pass flag 1 for a wall just made and 0 for an existing one.
void navigiere(const CProElement* target, int flag) {
  if (!target) return;
  CHtNavRequest r;
  r.module = kRidarudModul;
  r.flag = flag;
  r.elementNumber = target->GetNumber();
  r.elementType = target->GetType();
  showElement(r);
}

// Ties the flag to a scope, so it is reset on every way out. It does not nest: the end of an inner
// object would clear the flag for the outer one too.
struct GridNavigation {
  GridNavigation() { navigatingFromGrid = true; }
  ~GridNavigation() { navigatingFromGrid = false; }
};

// The element is tried itself before the walk through the walls under it, so the command works on
// a single wall as well as on a section or project.
void berechneUnter(CProElement* element) {
  ridarudApp().BeginWaitCursor();
  if (CRidarudProElement* w = alsWand(element)) w->berechneKonstruktion();
  for (CProElement* e = nextElement(element, kTypVorwand, nullptr); e; e = nextElement(element, kTypVorwand, e))
    if (CRidarudProElement* w = alsWand(e)) w->berechneKonstruktion();
  ridarudApp().EndWaitCursor();
}

// A new sanitary element of the kind (-1: the default kind) on the face,
// at the wall's child index (-1 appends), its variant applied.
CProElement* neuesSaniElement(CRidarudProElement* wall, int index, int kind, int seite) {
  std::unique_ptr<CProElement> made = htCreateElement(kTypSaniElement);
  made->moduleState().flags = 17;
  made->SetNumber(naechsteNummer(kTypSaniElement));
  auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(made.get(), kRidarudModul));
  // The element still belongs to the unique_ptr here, so leaving discards it and the wall stays
  // untouched.
  if (!x) return nullptr;
  if (kind >= 0) x->setSaniTyp(kind);
  x->setSeite(seite);
  // An index equal to the child count appends as well. ridarudDetailInsert produces it when the
  // face's last element is also the wall's last child.
  CProElement* inserted = index < 0 || index >= wall->GetChildCount() ? wall->AdoptChild(std::move(made))
                                                                      : wall->InsertChild(index, std::move(made));
  // Runs after kind and face are set and the element has its parent. x stays usable because the
  // move hands over only the ownership.
  x->applyEinbauvariante();
  wall->markForRecalc();
  return inserted;
}

}  // namespace

// Row n is the nth matching child in the wall's child order, not child number n. The pointers are
// borrowed from the tree, so build the list again after a change.
std::vector<CProElement*> ridarudDetailRows(const CRidarudProElement* wall, int seite) {
  std::vector<CProElement*> rows;
  if (!wall) return rows;
  for (CProElement* e = nextChild(wall, kTypSaniElement, nullptr); e; e = nextChild(wall, kTypSaniElement, e)) {
    auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
    if (x && x->getSeite() == seite) rows.push_back(e);
  }
  return rows;
}

// Valid rows run from 0 to the number of rows; the last value stands for the empty row and inserts
// behind the face's last element.
CProElement* ridarudDetailInsert(CRidarudProElement* wall, int seite, int row) {
  if (!wall || row < 0) return nullptr;
  const std::vector<CProElement*> rows = ridarudDetailRows(wall, seite);
  if (row > static_cast<int>(rows.size())) return nullptr;
  // The grid row counts only this face; the wall's children hold both.
  int index = -1;
  // With children A (face 0), B (face 1) and C (face 0), the rows of face 0 are A and C. Row 1
  // gives C's child index 2 and inserts before C; row 2 gives 3 and appends. A face without
  // elements keeps -1.
  if (row < static_cast<int>(rows.size()))
    index = indexOfChild(wall, rows[static_cast<size_t>(row)]);
  else if (!rows.empty())
    index = indexOfChild(wall, rows.back()) + 1;
  CProElement* made = neuesSaniElement(wall, index, -1, seite);
  if (made) updateViews();
  return made;
}

// Null when the parent may not hold a wall, so callers must check the result. The returned pointer
// is borrowed; the parent owns the wall.
CRidarudProElement* ridarudNeueWand(CProElement* parent, int index) {
  if (!parent || !htMayHoldChild(parent->GetType(), kTypVorwand)) return nullptr;
  std::unique_ptr<CProElement> made = htCreateElement(kTypVorwand);
  auto* wall = dynamic_cast<CRidarudProElement*>(made.get());
  if (!wall) return nullptr;
  wall->SetNumber(naechsteNummer(kTypVorwand));
  // An index equal to the child count still goes to InsertChild; only negative or larger ones
  // append.
  if (index < 0 || index > parent->GetChildCount())
    parent->AdoptChild(std::move(made));
  else
    parent->InsertChild(index, std::move(made));
  wall->markForRecalc();
  return wall;
}

// Simple means wall type 0 with no element on face 1. Only such walls list their sanitary elements
// in the quick-entry grid.
bool ridarudIsSimpleWall(const CRidarudProElement* wall) {
  if (!wall || wall->getWandTyp() != 0) return false;
  for (CProElement* e = nextChild(wall, kTypSaniElement, nullptr); e; e = nextChild(wall, kTypSaniElement, e)) {
    auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
    if (x && x->getSeite() == 1) return false;
  }
  return true;
}

// Each wall is followed by its elements if it is simple. A simple wall with two elements and then
// a wall of type 4 give rows 0 (wall), 1 and 2 (elements) and 3 (second wall), whose own elements
// get no rows. Insert, delete and select all count by this list.
std::vector<CProElement*> ridarudGridRows(const CProElement* section) {
  std::vector<CProElement*> rows;
  if (!section) return rows;
  for (CProElement* e = nextChild(section, kTypVorwand, nullptr); e; e = nextChild(section, kTypVorwand, e)) {
    rows.push_back(e);
    if (ridarudIsSimpleWall(alsWand(e)))
      for (CProElement* s = nextChild(e, kTypSaniElement, nullptr); s; s = nextChild(e, kTypSaniElement, s))
        rows.push_back(s);
  }
  return rows;
}

// Finds the wall the row belongs to, asks by menu what to insert, and then adds either an element
// to that wall or a new wall to the section. Null means nothing was inserted, also when the menu
// was cancelled.
CProElement* ridarudGridInsert(CProElement* section, int row, CPoint where) {
  if (!section) return nullptr;
  const std::vector<CProElement*> rows = ridarudGridRows(section);
  const bool inRows = row >= 0 && row < static_cast<int>(rows.size());
  CProElement* rowElement = inRows ? rows[static_cast<size_t>(row)] : nullptr;
  CProElement* previous = nullptr;
  if (inRows && row > 0) previous = rows[static_cast<size_t>(row - 1)];
  // On the empty row below the list, the last row serves as predecessor, so a new element goes to
  // the last wall shown.
  if (!rowElement && !rows.empty()) previous = rows.back();
  CRidarudProElement* target = wandVon(rowElement);
  if (!target) target = wandVon(previous);
  CRidarudProElement* rowWall = alsWand(rowElement);
  CProElement* rowSani = rowElement && rowElement->GetType() == kTypSaniElement ? rowElement : nullptr;

  // An empty grid has no wall that could take a sanitary element, so the menu is skipped and a
  // wall is made.
  CString answer = L"VW";
  if (rowElement || previous) {
    CString menu = L"|CMD|" + rdText(L"<VW|Ridarud||>") + L"<SEPARATOR>";
    CStringArray names;
    CUIntArray kinds;
    getSaniTypen(names, kinds);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
      CString item;
      // The kind's number is the item's command and comes back as the answer, which is why it is
      // parsed as a number below.
      item.Format(L"<%i|%s||>", static_cast<int>(kinds[i]), names[i].GetString());
      menu += item;
    }
    CDynContextMenu popup;
    popup.init(menu);
    answer = popup.getCommandFromContextMenu(1, where);
    if (answer.IsEmpty()) return nullptr;
  }

  CProElement* inserted = nullptr;
  if (answer != L"VW") {
    wchar_t* end = nullptr;
    const long kind = std::wcstol(answer, &end, 10);
    if (!target || !end || *end) return nullptr;
    // On an element's row the new one goes before it; on a wall's row or the empty row it goes to
    // the end of the wall. Face 0 is used because an element on face 1 would make the wall no
    // longer simple and take its elements out of the grid.
    const int index = rowSani ? indexOfChild(target, rowSani) : -1;
    inserted = neuesSaniElement(target, index, static_cast<int>(kind), 0);
    if (!inserted) return nullptr;
  } else {
    // On a wall's row the new wall goes before that wall, otherwise behind the wall the row
    // belongs to. On an element of the section's child 0 the index is 1.
    int index = -1;
    if (rowWall)
      index = indexOfChild(section, rowWall);
    else if (target && target->GetParent() == section)
      index = indexOfChild(section, target) + 1;
    CRidarudProElement* wall = ridarudNeueWand(section, index);
    if (!wall) return nullptr;
    inserted = wall;
    // Must be read before selectElement, which changes the current element.
    const bool wasWall = alsWand(getCurrentElement()) != nullptr;
    selectElement(wall);
    if (wasWall) {
      GridNavigation mark;
      navigiere(wall, 1);
    }
  }
  updateViews();
  return inserted;
}

bool ridarudGridDelete(CProElement* section, int row) {
  const std::vector<CProElement*> rows = ridarudGridRows(section);
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  CProElement* element = rows[static_cast<size_t>(row)];
  CProElement* parent = element->GetParent();
  if (!parent || !parent->RemoveChild(element)) return false;
  {
    GridNavigation mark;
    CProElement* first = nextChild(parent, kTypVorwand, nullptr);
    // After a wall is deleted, its section's first remaining wall is shown, or the section itself
    // if none is left. After a sanitary element is deleted, the parent is its wall, which is shown
    // when no wall lies directly under it.
    navigiere(first ? first : parent, 0);
  }
  updateViews();
  return true;
}

// Navigates only if a wall is current and the row belongs to another one; an element's row leads
// to its wall.
void ridarudGridSelect(CProElement* section, int row) {
  const std::vector<CProElement*> rows = ridarudGridRows(section);
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  CRidarudProElement* target = wandVon(rows[static_cast<size_t>(row)]);
  CProElement* current = getCurrentElement();
  if (target && target != current && alsWand(current)) {
    GridNavigation mark;
    navigiere(target, 0);
  }
}

bool ridarudZeichneWand(CRidarudProElement* wall) {
  if (!wall) return false;
  CString name;
  // The wall's construction is kept under this name; WandBilder::bild builds the same one, so both
  // formats must stay equal.
  name.Format(L"Ridarud_%i", wall->GetNumber());
  CString temp = CDllModule().Get(CDllModule::eTemp);
  if (temp.Right(1) != L"\\" && temp.Right(1) != L"/") temp += L"\\";
  const CString file = temp + L"Ridarud.dwg";
  // The draw command gets only the file's path, so it is not called when saving failed.
  if (!HostBridgeInterface::saveDbToDwg(name, file)) return false;
  CNode param(L"Param");
  param.AddLeaf(L"DwgFile", file);
  // Millimetres, keywords evaluated.
  CString raum, boden;
  raum.Format(L"%g", wall->getRaumhoehe().getValue());
  boden.Format(L"%g", wall->getFussbodenaufbau().getValue());
  param.AddLeaf(L"LichteRaumhoehe", raum);
  param.AddLeaf(L"FussbodenAufbauhoehe", boden);
  CString text;
  param.WriteToString(text);
  CHtBusyBracket transaction;
  return cadlink::CallCommand(L"BP_DrawInstallationWall", text, 1);
}

// True means handled, also when the product line has no catalogue and no editor opens. An empty
// product file only skips the opening.
bool ridarudZusatzmaterial(CRidarudProElement* wall) {
  if (!wall) return false;
  // The product line's catalogue with its product data; without it nothing.
  vxCatalogManager* catalogues = vxCatalogManager::getInstance();
  vxCatalogInfo* info = catalogues->findCatalogInfo(ridarudKatalogKey());
  if (!info) return true;
  const CString file = catalogues->ensureMMDLoaded(info, L"PRD_3D");
  if (!file.IsEmpty()) matdbOpenFile(file);
  matdbEditArtikelSet(nullptr, wall->getZusatzmaterial(), rdText(L"Zusatzmaterial"));
  updateViews();
  return true;
}

// Expects isSolvaneLine to hold the new choice already, since it is what gets stored.
void ridarudProduktlinieGewechselt() {
  CString key;
  key.Format(L"Software\\%s\\%s\\Ridarud\\", CRegUtil::getRegCompany().GetString(),
             CRegUtil::getRegApplikation().GetString());
  CRegUtil::WriteProfileIntCurUser(key, L"Solvane", isSolvaneLine ? 1 : 0);
  AfxMessageBox(
      rdText(isSolvaneLine ? L"Der Wechsel zu Solvane wirkt sich erst nach einem Neustart des Programms aus."
                           : L"Der Wechsel zu Quillon wirkt sich erst nach einem Neustart des Programms aus."),
      MB_ICONINFORMATION | MB_OK);
}

bool ridarudCommand(RidarudView view, unsigned command, CProElement* element) {
  if (!element) return false;
  switch (command) {
    case kCmdNeueWand: {
      if (view == RidarudView::Vorschau) return false;
      // In the detail view the element is a wall, so the new one becomes its sibling; elsewhere
      // the element is the parent.
      CProElement* parent = view == RidarudView::Detail ? element->GetParent() : element;
      CRidarudProElement* wall = ridarudNeueWand(parent, -1);
      if (!wall) return false;
      if (view == RidarudView::Schnelleingabe || view == RidarudView::Detail) {
        updateViews();
        selectElement(wall);
        navigiere(wall, 1);
      } else {
        selectElement(wall);
      }
      return true;
    }
    case kCmdBerechnen:
      if (view == RidarudView::Projekt || view == RidarudView::Druckoptionen) {
        berechneUnter(element);
        return true;
      }
      if (view == RidarudView::Detail) return true;  // enabled; the desktop runs it
      [[fallthrough]];
    case kCmdNeuBerechnen:
      // kCmdBerechnen arrives here by the fall-through. The quick entry treats both commands
      // alike; the preview gets false for both.
      if (view == RidarudView::Schnelleingabe || (view == RidarudView::Detail && command == kCmdNeuBerechnen)) {
        // Only marks the element and hands the calculation to the desktop, unlike berechneUnter,
        // which calculates at once.
        element->NeedToCalc(kRidarudModul, false);
        htPostDesktopCommand(kHtCmdCalculate);
        return true;
      }
      return false;
    case kCmdReload:
      if (view != RidarudView::Detail) return false;
      IfIwand::reloadConfigFiles();
      return true;
    case kCmdZeichnen: return view == RidarudView::Detail && ridarudZeichneWand(alsWand(element));
    case kCmdZusatzmaterial: return view == RidarudView::Detail && ridarudZusatzmaterial(alsWand(element));
    default: return false;
  }
}
