// Pipe tables in the material database: loading from the selected maker's
// catalogue and the user catalogue, writing the user's tables back.
#include <map>

#include <afx/collections.h>
#include <afx/ui/wnd.h>
#include <corebase/Translation.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>

#include "PipeTab/DimTab.h"
#include "PipeTabInternal.h"

namespace {

const wchar_t* const kUser = L"USER";

CStringArray s_loadedCatalogues;
std::map<CString, CString> s_germanNames;  // display name -> German name
bool s_textTableTried = false;
MATHANDLE s_textTable = 0;

void Report(int r, int site) {
  if (r != MATDB_OK) CMatManager::ShowMatError(r, site);
}

CString LanguageNow() { return CTranslationManager::GetInstance().GetActualLanguage(); }

// Display and German name of a catalogue from its "StringTable".
void CatalogueNames(MATCATALOG cat, CString& display, CString& german) {
  display.Empty();
  german.Empty();
  if (matdbGetDisplayName(cat, display) != MATDB_OK) {
    display.Empty();
    AfxMessageBox(L"MMD INTERNAL: Stringtable not defined", MB_OK | MB_ICONERROR);
    return;
  }
  auto it = s_germanNames.find(display);
  if (it != s_germanNames.end()) {
    german = it->second;
    return;
  }
  const CString userWord =
      PipeTabTranslationModule()->TranslateText(L"@Schlüsselwort Benutzerdefiniert!!!@Benutzerdefiniert");
  if (display == userWord) {
    german = L"Benutzerdefiniert";
  } else if (display == L"Harnek") {
    german = display;
  } else {
    const CString language = LanguageNow();
    CTranslationManager::GetInstance().SetLanguage(L"DE");
    matdbSetLanguage(L"DE");
    if (matdbGetDisplayName(cat, german) != MATDB_OK) german = display;
    CTranslationManager::GetInstance().ResetLanguage();
    matdbSetLanguage(language);
  }
  s_germanNames[display] = german;
}

// Text table of a catalogue for a medium ("KAT.MEDIUM.Texte.DE", else
// without the language); 0 when there is none.
MATHANDLE CatalogueTextTable(const CString& catKey, const CString& medium) {
  CString name;
  MATHANDLE h = 0;
  name.Format(L"%s.%s.%s.%s", catKey.GetString(), medium.GetString(), L"Texte", LanguageNow().GetString());
  if (matdbFindNode(0, name, h) == MATDB_OK) return h;
  name.Format(L"%s.%s.%s", catKey.GetString(), medium.GetString(), L"Texte");
  if (matdbFindNode(0, name, h) == MATDB_OK) return h;
  return 0;
}

// The part of a node's full name before its first '.'; empty when it has none.
CString NodeHead(MATHANDLE node) {
  CString full;
  if (!node || matdbGetFullName(node, full) != MATDB_OK) return CString();
  const int dot = full.Find(L'.');
  return dot >= 0 ? full.Left(dot) : full;
}

}  // namespace

MATHANDLE PipeTabNodeTextTable(MATHANDLE node) {
  const CString head = NodeHead(node);
  if (head.IsEmpty()) return 0;
  MatCatalogueScope scope(node);
  MATHANDLE h = 0;
  if (matdbFindNode(0, head + L".Texte." + LanguageNow(), h) == MATDB_OK ||
      matdbFindNode(0, head + L".Texte", h) == MATDB_OK)
    return h;
  return 0;
}

CString PipeTabLookupText(MATHANDLE table, const CString& key) {
  if (!table || key.IsEmpty()) return key;
  MatCatalogueScope scope(table);
  const MATHANDLE row = matdbGetKeyHandle(key);
  CString text;
  if (row && matdbReadCellText(text, table, row, 0, 0) == MATDB_OK && !text.IsEmpty()) return text;
  return key;
}

int PipeTabWriteText(MATHANDLE node, const CString& key, const CString& text, MATHANDLE& table) {
  const CString head = NodeHead(node);
  if (head.IsEmpty() || key.IsEmpty()) return MATDB_ERR_HANDLE;
  table = PipeTabNodeTextTable(node);
  MatCatalogueScope scope(node);
  if (!table) {
    MATHANDLE parent = 0;
    if (const int r = matdbFindNode(0, head, parent)) return r;
    const int layout[] = {MATDB_COL_TEXT};
    if (const int r = matdbCreateTable(parent, L"Texte", MATDB_KIND_TABLE, layout, 1, L"Texte", table)) return r;
  }
  MATHANDLE row = 0;
  if (const int r = matdbCreateKey(key, row)) return r;
  if (const int r = matdbAddRow(table, row)) return r;
  return matdbWriteCellText(text, table, row, 0, 0);
}

bool PipeTabCatalogueString(const CString& catalogue, const CString& key, CString& text) {
  MatCatalogueScope keep;
  bool found = false;
  MATHANDLE strings = 0;
  if (!catalogue.IsEmpty() && matdbSelectCatalog(catalogue) == MATDB_OK &&
      matdbFindNode(0, L"StringTable", strings) == MATDB_OK) {
    const MATHANDLE row = matdbGetKeyHandle(key);
    CString value;
    if (row && matdbReadCellText(value, strings, row, 0, 0) == MATDB_OK && !value.IsEmpty()) {
      text = value;
      found = true;
    }
  }
  return found;
}

namespace {

CString LookupText(MATHANDLE table, const CString& key) { return PipeTabLookupText(table, key); }

bool IsReferenceMode(int mode) { return mode == 3 || mode == 4 || mode == 6; }

}  // namespace

// ---------------------------------------------------------------- loading

bool DimTabBufferClass::LoadKatalog(MATCATALOG cat, const CString& catName, int& idCounter) {
  MATHANDLE data = 0, list = 0, medium = 0, systeme = 0;
  if (matdbFindNode(0, L"Rohrdaten", data) != MATDB_OK) return false;
  if (matdbFindNode(0, L"RohrListe", list) != MATDB_OK) return false;
  if (matdbFindNode(0, m_sMedium, medium) != MATDB_OK) return false;
  if (matdbFindNode(medium, L"Systeme", systeme) != MATDB_OK) return false;

  CString display, german;
  CatalogueNames(cat, display, german);
  const MATHANDLE texts = CatalogueTextTable(catName, m_sMedium);

  MATHANDLE sys = 0;
  for (int rs = matdbGetFirstChild(systeme, sys); rs == MATDB_OK; rs = matdbGetNextChild(sys, sys)) {
    CString sysName;
    matdbGetNodeName(sys, sysName);
    MATHANDLE rohr = 0;
    if (matdbFindNode(sys, L"Rohr", rohr) != MATDB_OK) continue;
    MATHANDLE node = 0;
    for (int rn = matdbGetFirstChild(rohr, node); rn == MATDB_OK; rn = matdbGetNextChild(node, node)) {
      MATHANDLE row = 0;
      if (matdbGetFirstRow(node, row) != MATDB_OK) continue;
      auto* tab = new DimTabClass;
      matdbGetNodeName(node, tab->m_sName);
      tab->m_sKatalogDisplay = display;
      tab->m_sKatalog = german;
      tab->m_sKatalogKey = catName;
      tab->m_sSystemDisplay = LookupText(texts, sysName);
      tab->m_sSystem = sysName;
      tab->m_nFarbe = PipeTabNextColour();
      tab->m_hNode = node;
      tab->m_hListTable = list;
      tab->m_hDataTable = data;
      Add(tab);

      if (IsReferenceMode(m_nMode)) {
        MATHANDLE childRow = 0;
        if (matdbGetChildRow(rohr, node, childRow) == MATDB_OK) {
          Report(matdbReadCellText(tab->m_sRefTab1, rohr, childRow, 0, 0), 3018);
          Report(matdbReadCellInt(tab->m_nRefFlag1, rohr, childRow, 0, 1), 3019);
          if (matdbGetColumnCount(rohr) > 2) {
            Report(matdbReadCellText(tab->m_sRefTab2, rohr, childRow, 0, 2), 3023);
            Report(matdbReadCellInt(tab->m_nRefFlag2, rohr, childRow, 0, 3), 3024);
          }
        }
      }

      bool first = true;
      for (int rr = MATDB_OK; rr == MATDB_OK; rr = matdbGetNextRow(node, row, row)) {
        auto* dim = new SDim;
        dim->hRow = row;
        Report(matdbReadCellHandle(dim->hKey, data, row, 0, 0), 2918);
        Report(matdbReadCellInt(dim->DN, data, row, 0, 1), 2919);
        Report(matdbReadCellDouble(dim->da, data, row, 0, 2), 2920);
        Report(matdbReadCellDouble(dim->di, data, row, 0, 3), 2921);
        Report(matdbReadCellInt(dim->armatur, data, row, 0, 4), 2922);
        int32_t flags = 0;
        Report(matdbReadCellInt(flags, data, row, 0, 5), 2923);
        dim->flags = static_cast<uint32_t>(flags);
        Report(matdbReadCellText(dim->name, data, row, 0, 6), 2924);
        Report(matdbReadCellHandle(dim->hList, data, row, 0, 7), 2925);
        Report(matdbReadCellHandle(dim->hFurther, data, row, 0, 8), 2926);
        matdbReadCellFloat(dim->fFurther1, data, row, 0, 9);
        matdbReadCellFloat(dim->fFurther2, data, row, 0, 10);
        tab->Add(dim);

        if (!first) continue;
        first = false;
        const MATHANDLE lr = dim->hList;
        Report(matdbReadCellText(tab->m_sKurzbez, list, lr, 0, 0), 2959);
        Report(matdbReadCellText(tab->m_sListKey, list, lr, 0, 1), 2960);
        Report(matdbReadCellFloat(tab->m_fRauhigkeit, list, lr, 0, 2), 2961);
        int32_t usage = 0;
        if (matdbReadCellInt(usage, list, lr, 0, 3) != MATDB_OK) usage = 0;
        tab->m_nUsage = static_cast<uint32_t>(usage);
        Report(matdbReadCellInt(tab->m_nFarbe, list, lr, 0, 4), 2967);
        Report(matdbReadCellInt(tab->m_nId, list, lr, 0, 5), 2968);
        Report(matdbReadCellFloat(tab->m_fDicke, list, lr, 0, 6), 2969);
        Report(matdbReadCellFloat(tab->m_fGewicht, list, lr, 0, 7), 2970);
        Report(matdbReadCellFloat(tab->m_fFurther, list, lr, 0, 8), 2971);
        Report(matdbReadCellFloat(tab->m_fRauhKoeff, list, lr, 0, 14), 2977);
        int32_t rohrtyp = 0;
        Report(matdbReadCellInt(rohrtyp, list, lr, 0, 15), 2978);
        tab->m_nRohrtyp = static_cast<uint32_t>(rohrtyp);
        if (catName != kUser) {
          const CString sel = tab->getPipeSystem(m_sMedium).ToString();
          if (containsBits(tab->m_nUsage, m_nStarrBoth)) m_sDefStarr = sel;
          if (containsBits(tab->m_nUsage, m_nFlexBoth)) m_sDefFlex = sel;
          if (containsBits(tab->m_nUsage, m_nKanalBoth)) m_sDefKanal = sel;
        }
        if (tab->m_nId == 0) tab->m_nId = idCounter++;
      }
      tab->Sort();
      if (tab->m_nUsage == 0) tab->m_nUsage = m_nStarr;
    }
    Sort();
  }
  return true;
}

bool DimTabBufferClass::LoadTabellen() {
  LoescheTab();
  s_loadedCatalogues.RemoveAll();
  int idCounter = 0;
  MATCATALOG cat = 0;
  for (int i = 0; (cat = matdbGetCatalog(i)) != 0; ++i) {
    int r = matdbActivateCatalog(cat);
    if (r != MATDB_OK) {
      Report(r, 2375);
      continue;
    }
    CString name;
    r = matdbGetCatalogName(cat, name);
    if (r != MATDB_OK) {
      Report(r, 2378);
      continue;
    }
    if (name != kUser && name != m_sKatalog) continue;
    s_loadedCatalogues.Add(name);
    LoadKatalog(cat, name, idCounter);
  }
  return true;
}

// ---------------------------------------------------------------- saving

namespace {

// A list key "RLnn" that is not yet in use, created; 0 on failure.
MATHANDLE NewListKey(int& counter, CString& key) {
  do {
    ++counter;
    key.Format(L"RL%02d", counter);
  } while (matdbGetKeyHandle(key) != 0);
  MATHANDLE h = 0;
  if (matdbCreateKey(key, h) != MATDB_OK) return 0;
  return h;
}

bool WriteListRow(DimTabClass* tab, MATHANDLE list, MATHANDLE row) {
  int r = 0;
  bool ok = true;
  auto check = [&ok](int result, int site) {
    if (result != MATDB_OK) {
      Report(result, site);
      ok = false;
    }
  };
  check(r = matdbWriteCellText(tab->m_sKurzbez, list, row, 0, 0), 2936);
  check(matdbWriteCellText(tab->m_sListKey, list, row, 0, 1), 2937);
  check(matdbWriteCellFloat(tab->m_fRauhigkeit, list, row, 0, 2), 2938);
  check(matdbWriteCellInt(static_cast<int32_t>(tab->m_nUsage), list, row, 0, 3), 2939);
  check(matdbWriteCellInt(tab->m_nFarbe, list, row, 0, 4), 2940);
  check(matdbWriteCellInt(tab->m_nId, list, row, 0, 5), 2941);
  check(matdbWriteCellFloat(tab->m_fDicke, list, row, 0, 6), 2942);
  check(matdbWriteCellFloat(tab->m_fGewicht, list, row, 0, 7), 2943);
  check(matdbWriteCellFloat(tab->m_fFurther, list, row, 0, 8), 2944);
  check(matdbWriteCellFloat(tab->m_fRauhKoeff, list, row, 0, 14), 2950);
  check(matdbWriteCellInt(static_cast<int32_t>(tab->m_nRohrtyp), list, row, 0, 15), 2951);
  return ok;
}

}  // namespace

// Writes one user table; false when the database refused a write.
bool DimTabBufferClass::SaveTab(DimTabClass* tab, MATHANDLE systeme, MATHANDLE data, MATHANDLE list, int& listCounter,
                                bool& restart) {
  restart = false;
  bool ok = true;
  auto check = [&ok](int result, int site) {
    if (result != MATDB_OK) {
      Report(result, site);
      ok = false;
    }
    return result == MATDB_OK;
  };
  const bool bKeyBySize = m_nMode == 5 && (tab->m_nUsage & (m_nKanalBoth | m_nOval));
  const bool bOwnKeyBySize = m_nMode == 5 && (containsBits(tab->m_nUsage, m_nKanalBoth) || (tab->m_nUsage & m_nOval));

  MATHANDLE sys = 0, rohr = 0, node = 0;
  if (matdbFindNode(systeme, tab->m_sSystem, sys) != MATDB_OK &&
      !check(matdbCreateNode(systeme, tab->m_sSystemDisplay.IsEmpty() ? tab->m_sSystem : tab->m_sSystemDisplay,
                             MATDB_KIND_TABLE, 0, sys),
             2600))
    return false;
  if (matdbFindNode(sys, L"Rohr", rohr) != MATDB_OK &&
      !check(matdbCreateNode(sys, L"Rohr", MATDB_KIND_TABLE, 0, rohr), 2610))
    return false;

  const bool nodeExists = matdbFindNode(rohr, tab->m_sName, node) == MATDB_OK;
  if (tab->m_nUsage & PipeTabBits::kDelete) {
    if (!nodeExists) return true;
    if (!check(matdbDeleteNode(node), 2662)) return false;
    Del(tab);
    restart = true;
    return true;
  }
  if (!nodeExists && !check(matdbCreateNode(rohr, tab->m_sName, MATDB_KIND_TABLE, 0, node), 2670)) return false;
  tab->m_hNode = node;
  tab->m_hListTable = list;
  tab->m_hDataTable = data;

  if (IsReferenceMode(m_nMode)) {
    MATHANDLE childRow = 0;
    CString probe;
    if (matdbGetChildRow(rohr, node, childRow) == MATDB_OK &&
        matdbReadCellText(probe, rohr, childRow, 0, 0) != MATDB_OK) {
      check(matdbWriteCellText(tab->m_sRefTab1, rohr, childRow, 0, 0), 2680);
      check(matdbWriteCellInt(1, rohr, childRow, 0, 1), 2681);
      if (matdbGetColumnCount(rohr) > 2) {
        check(matdbWriteCellText(tab->m_sRefTab2, rohr, childRow, 0, 2), 2682);
        check(matdbWriteCellInt(1, rohr, childRow, 0, 3), 2683);
      }
    }
  }

  auto giveListHandle = [tab](MATHANDLE h) {
    for (SDim* d = tab->GetFirst(); d; d = d->next) d->hList = h;
  };

  bool firstWritten = false;
  SDim* dim = tab->GetFirst();
  while (dim) {
    CString rowKeyText, rowKey;
    if (dim->hRow) matdbGetKeyText(dim->hRow, rowKeyText);
    if (rowKeyText.IsEmpty()) {
      CString listKey;
      if (dim->hList) matdbGetKeyText(dim->hList, listKey);
      if (listKey.IsEmpty()) {
        const MATHANDLE h = NewListKey(listCounter, listKey);
        if (!h) {
          check(MATDB_ERR_READONLY, 2700);
          return false;
        }
        giveListHandle(h);
      }
      if (bKeyBySize)
        rowKey.Format(L"%s#%.0fx%.0f", listKey.GetString(), dim->di, dim->da);
      else
        rowKey.Format(L"%s#%d", listKey.GetString(), dim->DN);
      tab->m_sListKey = listKey;
      ok = WriteListRow(tab, list, dim->hList) && ok;
    }
    CString ownKey;
    if (bOwnKeyBySize)
      ownKey.Format(L"%s!%.0fx%.0f", tab->m_sListKey.GetString(), dim->di, dim->da);
    else
      ownKey.Format(L"%s!%d", tab->m_sListKey.GetString(), dim->DN);

    if (dim->flags & PipeTabBits::kDimDelete) {
      if (dim->hRow) {
        check(matdbRemoveRow(node, dim->hRow), 2772);
        check(matdbRemoveRow(data, dim->hRow), 2775);
      }
      tab->Del(dim);
      dim = tab->GetFirst();
      firstWritten = false;
      continue;
    }
    if (rowKeyText.IsEmpty()) {
      dim->hRow = CMatManager::GetOrCreateHandle(rowKey);
      if (!dim->hRow) {
        check(MATDB_ERR_READONLY, 2790);
        return false;
      }
      check(matdbAddRow(node, dim->hRow), 2796);
    }
    dim->flags &= PipeTabBits::kDimKeep;
    const MATHANDLE own = CMatManager::GetOrCreateHandle(ownKey);
    int32_t storedDn = 0;
    MATHANDLE storedKey = 0;
    matdbReadCellInt(storedDn, data, dim->hRow, 0, 1);
    matdbReadCellHandle(storedKey, data, dim->hRow, 0, 0);
    if (storedDn != dim->DN || storedKey != own || dim->hKey == 0) dim->hKey = own;
    check(matdbWriteCellHandle(dim->hKey, data, dim->hRow, 0, 0), 2900);
    check(matdbWriteCellInt(dim->DN, data, dim->hRow, 0, 1), 2901);
    check(matdbWriteCellDouble(dim->da, data, dim->hRow, 0, 2), 2902);
    check(matdbWriteCellDouble(dim->di, data, dim->hRow, 0, 3), 2903);
    check(matdbWriteCellInt(dim->armatur, data, dim->hRow, 0, 4), 2904);
    check(matdbWriteCellInt(static_cast<int32_t>(dim->flags), data, dim->hRow, 0, 5), 2905);
    check(matdbWriteCellText(dim->name, data, dim->hRow, 0, 6), 2906);
    check(matdbWriteCellHandle(dim->hList, data, dim->hRow, 0, 7), 2907);
    check(matdbWriteCellHandle(dim->hFurther, data, dim->hRow, 0, 8), 2908);
    check(matdbWriteCellFloat(dim->fFurther1, data, dim->hRow, 0, 9), 2909);
    check(matdbWriteCellFloat(dim->fFurther2, data, dim->hRow, 0, 10), 2910);

    if (!firstWritten) {
      firstWritten = true;
      bool listKnown = false;
      MATHANDLE lr = 0;
      for (int r = matdbGetFirstRow(list, lr); r == MATDB_OK && !listKnown; r = matdbGetNextRow(list, lr, lr)) {
        CString probe;
        Report(matdbReadCellText(probe, list, lr, 0, 0), 2845);
        listKnown = lr == dim->hList;
      }
      if (!listKnown) {
        CString listKey;
        const MATHANDLE h = NewListKey(listCounter, listKey);
        if (!h) {
          check(MATDB_ERR_READONLY, 2850);
          return false;
        }
        giveListHandle(h);
        tab->m_sListKey = listKey;
      }
      ok = WriteListRow(tab, list, dim->hList) && ok;
    }
    dim = dim->next;
  }
  return ok;
}

bool DimTabBufferClass::SaveTabellen() {
  // The modified flag stays set until everything is written, so a failed
  // save can be repeated.
  MATCATALOG user = 0;
  CString userName;
  MATCATALOG cat = 0;
  for (int i = 0; (cat = matdbGetCatalog(i)) != 0; ++i) {
    int r = matdbActivateCatalog(cat);
    if (r != MATDB_OK) {
      Report(r, 2546);
      continue;
    }
    CString name;
    r = matdbGetCatalogName(cat, name);
    if (r != MATDB_OK) {
      Report(r, 2550);
      continue;
    }
    if (name == kUser) {
      user = cat;
      userName = name;
      break;
    }
  }
  if (!user) return false;
  if (matdbSaveGuard(1)) return false;
  MATHANDLE data = 0, list = 0, medium = 0, systeme = 0;
  if (matdbFindNode(0, L"Rohrdaten", data) != MATDB_OK) return false;
  if (matdbFindNode(0, L"RohrListe", list) != MATDB_OK) return false;
  if (matdbFindNode(0, m_sMedium, medium) != MATDB_OK) return false;
  if (matdbFindNode(medium, L"Systeme", systeme) != MATDB_OK) return false;

  int listCounter = 0;
  bool ok = true;
  DimTabClass* tab = m_pFirst;
  while (tab) {
    if (tab->m_sKatalogKey.CompareNoCase(userName) != 0) {
      tab = tab->next;
      continue;
    }
    DimTabClass* following = tab->next;
    bool restart = false;
    ok = SaveTab(tab, systeme, data, list, listCounter, restart) && ok;
    tab = restart ? m_pFirst : following;
  }
  const int r = matdbFlush(1);
  if (r != MATDB_OK) {
    Report(r, 2990);
    matdbFlush(0);
    return false;
  }
  if (!ok) return false;
  m_bModified = false;
  return true;
}

// ---------------------------------------------------------------- texts

bool DimTabBufferClass::TranslateName(CString& text) {
  if (!s_textTableTried) {
    for (DimTabClass* t = m_pFirst; t; t = t->next) {
      if (t->m_sKatalogKey != m_sKatalog) continue;
      s_textTableTried = true;
      matdbSelectCatalog(t->m_sKatalogKey);
      s_textTable = PipeTabNodeTextTable(t->m_hNode);
      break;
    }
  }
  if (!s_textTable || text.IsEmpty()) return false;
  text = LookupText(s_textTable, text);
  return true;
}
