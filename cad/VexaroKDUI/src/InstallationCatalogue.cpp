// The installation-type catalogue: the installation types of the current
// drinking-water catalogue from its table "DIN1988.Texte", the combo box of
// the scheme options and the context menu of the catalogues.
#include "VexaroKDUI/InstallationCatalogue.h"

#include <afx.h>

#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "afx/ui/controls.h"
#include "cadcommon/VexaroVars.h"
#include "coreext/CatalogManager.h"
#include "corebase/DynContextMenu.h"
#include "matdb/MatCatalogueScope.h"
#include "matdb/matdb.h"

// Keeps one shared state whose two lists, names and ids, run in parallel, with the "no type" entry
// at index 0. LoadInstallationTypes finds the catalogue, fills the lists and settles the
// selection; FillInstallationTypeCombo then shows the names in list order, so a combo index is
// also a list index. A choice in the context menu is stored as a drawing variable, after which the
// types are loaded and the combo filled again. ResetInstallationCatalogue empties lists, selection
// and menu cache, so the next use builds them anew.
tInstallationCatalogueState& InstallationCatalogue() {
  static tInstallationCatalogueState state;
  return state;
}

namespace {

// The module's one state.
tInstallationCatalogueState& CatalogueState() { return InstallationCatalogue(); }

constexpr const wchar_t* kCatalogueKind = L"RS_TW";
// Stands in the list so that indexes agree with the combo; GetSelectedInstallationTypeId returns
// an empty text in its place.
constexpr const wchar_t* kNoTypeId = L"_NONE_";

// Cache of the context menu. The number in a menu item is the index of its catalogue in g_menuIds,
// so both must be built and dropped together.
CString g_menuText;
CStringArray g_menuIds;

CString TextVar(const wchar_t* name, int saveType) {
  // Stays empty without a variable store, which the callers treat like a variable that isn't set.
  CString value;
  if (VEXAROVARS* vars = KdUiVars()) vars->get(name, value, saveType);
  return value;
}

void SetTextVar(const wchar_t* name, const CString& value, int saveType) {
  if (VEXAROVARS* vars = KdUiVars()) vars->make_set(name, value.GetString(), saveType);
}

int IndexOf(const CStringArray& list, const CString& text) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i] == text) return int(i);
  return -1;
}

// The text lookup of the catalogue's text tables: the row of the key, its
// text column at the sub-index (0 the display text, 1 the identifier).
bool ReadCatalogueText(MATHANDLE table, const CString& key, int sub, CString& text) {
  const MATHANDLE row = matdbGetKeyHandle(key);
  return row && matdbReadCellText(text, table, row, sub, 0) == MATDB_OK;
}

void ResetToNoType() {
  // Both lists are emptied and refilled together, so they stay parallel and hold at least one
  // entry afterwards.
  CatalogueState().InstallationTypeNames.RemoveAll();
  CatalogueState().InstallationTypeIds.RemoveAll();
  CatalogueState().InstallationTypeNames.Add(GetNoInstallationTypeText());
  CatalogueState().InstallationTypeIds.Add(kNoTypeId);
}

}  // namespace

CString GetNoInstallationTypeText() { return kdui::Tr(L"@Einbauart@keine"); }

void LoadInstallationTypes() {
  // Emptied first, so that a load that finds no catalogue leaves no trace of the previous one and
  // just the "no type" entry.
  CatalogueState().CurrentInstallationCatalogId.Empty();
  CatalogueState().CurrentInstallationCatalogDb.Empty();
  ResetToNoType();
  // The editions of this platform keep the catalogue in the drawing.
  CString id = TextVar(L"EINBAUART_CATALOGID", 0);
  if (id.IsEmpty()) id = CatalogueState().DefaultInstallationCatalogId;
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  vxCatalogInfo* info = id.IsEmpty() ? nullptr : manager->findCatalogInfo(id);
  CString path;
  if (info) {
    CatalogueState().CurrentInstallationCatalogId = id;
    path = manager->ensureMMDLoaded(info, kCatalogueKind);
  }
  if (info && !path.IsEmpty() && CatalogueState().InstallationCatalogFollowsDrawing) {
    // The drawing remembers the catalogue database it was planned with.
    const CString remembered = TextVar(L"HERSTELLER_KATALOG1988", 2);
    // If no catalogue of the list has the remembered path, the one found through the id stays in
    // use.
    if (!remembered.IsEmpty() && remembered != path) {
      vxCatalogInfoList list;
      manager->getCatalogList(list, nullptr, kCatalogueKind);
      for (POSITION pos = list.GetHeadPosition(); pos;) {
        vxCatalogInfo* other = list.GetNext(pos);
        const CString otherPath = manager->ensureMMDLoaded(other, kCatalogueKind);
        if (!otherPath.IsEmpty() && otherPath == remembered) {
          path = otherPath;
          CatalogueState().CurrentInstallationCatalogId = other->getStrID();
          // Stored so that the next load reaches this catalogue directly through its id.
          SetTextVar(L"EINBAUART_CATALOGID", CatalogueState().CurrentInstallationCatalogId, 0);
          break;
        }
      }
    }
  }
  if (info && !path.IsEmpty()) {
    MatCatalogueScope keep;
    MATHANDLE texts = 0;
    if (matdbSelectCatalog(path) == MATDB_OK && matdbFindNode(0, L"DIN1988.Texte", texts) == MATDB_OK) {
      // Set after both the catalogue and its text table were found; an empty value therefore means
      // that no types were read.
      CatalogueState().CurrentInstallationCatalogDb = path;
      MATHANDLE strings = 0;
      // Runs after a choice in the menu, when the flag is off: the drawing then takes over the new
      // maker and path. While the catalogue follows the drawing, those variables are left alone.
      if (!CatalogueState().InstallationCatalogFollowsDrawing &&
          matdbFindNode(0, L"StringTable", strings) == MATDB_OK) {
        CString maker;
        if (!ReadCatalogueText(strings, L"HERSTELLERNAME", 0, maker)) maker.Empty();
        SetTextVar(L"HERSTELLER_DIN1988", maker, 2);
        SetTextVar(L"HERSTELLER_KATALOG1988", path, 2);
      }
      for (int i = 0;; ++i) {
        CString key, typeId, name;
        // Keys are counted Einbauart0, Einbauart1 and so on; the first one without an identifier
        // ends the list, so entries behind a gap aren't seen.
        key.Format(L"Einbauart%d", i);
        if (!ReadCatalogueText(texts, key, 1, typeId)) break;
        // An entry without a name or with an id already listed is skipped and the count goes on.
        // Name and id are added under one condition to keep the lists parallel.
        if (ReadCatalogueText(texts, key, 0, name) && IndexOf(CatalogueState().InstallationTypeIds, typeId) < 0) {
          CatalogueState().InstallationTypeNames.Add(name);
          CatalogueState().InstallationTypeIds.Add(typeId);
        }
      }
    }
  }
  // The drawing's type, kept when the catalogue lists it.
  const int index = IndexOf(CatalogueState().InstallationTypeIds, TextVar(L"EINBAUART_KZL", 2));
  // Not found (-1) and the "no type" entry (0) both select index 0.
  CatalogueState().SelectedInstallationType = index > 0 ? index : 0;
  // Writes the result back, so a type the catalogue doesn't list is replaced by "_NONE_" in the
  // drawing. The index is valid because ResetToNoType has put in an entry.
  SetTextVar(L"EINBAUART_KZL", CatalogueState().InstallationTypeIds[CatalogueState().SelectedInstallationType], 0);
}

void FillInstallationTypeCombo(CComboBox* combo) {
  // Covers a call before the first load or after a reset.
  if (CatalogueState().InstallationTypeNames.IsEmpty()) ResetToNoType();
  if (!combo) return;
  combo->SetRedraw(FALSE);
  combo->ResetContent();
  for (INT_PTR i = 0; i < CatalogueState().InstallationTypeNames.GetSize(); ++i)
    combo->AddString(CatalogueState().InstallationTypeNames[i]);
  if (combo->GetCount() > 0) {
    // The selection is -1 after a reset or an unknown id; it falls back to the "no type" entry
    // here.
    if (CatalogueState().SelectedInstallationType < 0 ||
        CatalogueState().SelectedInstallationType >= CatalogueState().InstallationTypeNames.GetSize())
      CatalogueState().SelectedInstallationType = 0;
    combo->SetCurSel(CatalogueState().SelectedInstallationType);
  }
  combo->SetRedraw(TRUE);
  combo->Invalidate(TRUE);
}

int SelectInstallationType(const CString& id, CComboBox* combo) {
  // An unknown id leaves the selection at -1 and the combo as it was.
  CatalogueState().SelectedInstallationType = IndexOf(CatalogueState().InstallationTypeIds, id);
  if (CatalogueState().SelectedInstallationType < 0) return CatalogueState().SelectedInstallationType;
  return combo ? combo->SetCurSel(CatalogueState().SelectedInstallationType)
               : CatalogueState().SelectedInstallationType;
}

void StoreInstallationTypeSelection(CComboBox* combo) {
  CatalogueState().SelectedInstallationType = combo ? combo->GetCurSel() : -1;
}

CString GetSelectedInstallationTypeId() {
  if (CatalogueState().SelectedInstallationType > 0 &&
      CatalogueState().SelectedInstallationType < CatalogueState().InstallationTypeIds.GetSize())
    return CatalogueState().InstallationTypeIds[CatalogueState().SelectedInstallationType];
  return CString();
}

const CString& InstallationCatalogueMenuText() {
  // An empty id list means "not built yet". With no catalogues at all, the menu text is therefore
  // rebuilt on each call.
  if (g_menuIds.IsEmpty()) {
    g_menuText = L"|CMD|";
    vxCatalogInfoList list;
    vxCatalogManager::getInstance()->getCatalogList(list, nullptr, kCatalogueKind);
    int i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++i) {
      vxCatalogInfo* info = list.GetNext(pos);
      g_menuIds.Add(info->getStrID());
      CString name = info->getStrDisplayName(), item;
      // A single & would mark a keyboard shortcut in a menu; doubled, it is shown as a character.
      name.Replace(L"&", L"&&");
      item.Format(L"<%i||%s>", i, name.GetString());
      g_menuText += item;
    }
  }
  return g_menuText;
}

const CStringArray& InstallationCatalogueMenuIds() {
  // Called for its effect of filling g_menuIds.
  InstallationCatalogueMenuText();
  return g_menuIds;
}

void ShowInstallationCatalogueMenu(CComboBox* combo) {
  const CString& text = InstallationCatalogueMenuText();
  CString current;
  // Gives "-1", which no item carries, when the current catalogue isn't in the menu.
  current.Format(L"%i", IndexOf(g_menuIds, CatalogueState().CurrentInstallationCatalogId));
  CDynContextMenu menu(true);
  if (!menu.init(text, true, combo ? combo->GetParent() : nullptr)) return;
  menu.setMenuItemState(current, 8, 0);
  const CString command = menu.getCommandFromContextMenu(1, CPoint(-1, -1));
  if (command.IsEmpty()) return;
  wchar_t* end = nullptr;
  const long chosen = std::wcstol(command.GetString(), &end, 10);
  // The command must be a number from start to end and an index of the list; "3x" or an index past
  // the end is ignored.
  if (!end || *end || chosen < 0 || chosen >= g_menuIds.GetSize()) return;
  const CString id = g_menuIds[int(chosen)];
  if (id == CatalogueState().CurrentInstallationCatalogId) return;
  SetTextVar(L"EINBAUART_CATALOGID", id, 5);
  // The id is stored before loading because LoadInstallationTypes reads it back. With the flag
  // off, the path remembered in the drawing can't override the choice and is itself replaced by
  // the new one. The flag goes back on once the combo is filled.
  CatalogueState().InstallationCatalogFollowsDrawing = false;
  LoadInstallationTypes();
  FillInstallationTypeCombo(combo);
  CatalogueState().InstallationCatalogFollowsDrawing = true;
}

// DefaultInstallationCatalogId isn't touched, so it still serves as the fallback for the next
// load.
void ResetInstallationCatalogue() {
  tInstallationCatalogueState& s = CatalogueState();
  s.InstallationTypeNames.RemoveAll();
  s.InstallationTypeIds.RemoveAll();
  s.SelectedInstallationType = -1;
  s.CurrentInstallationCatalogId.Empty();
  s.CurrentInstallationCatalogDb.Empty();
  s.InstallationCatalogFollowsDrawing = true;
  g_menuText.Empty();
  g_menuIds.RemoveAll();
}
