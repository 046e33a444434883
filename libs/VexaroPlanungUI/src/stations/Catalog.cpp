// Station catalogues: the list from the catalogue manager, the tables of one
// catalogue, the cascade of selection tables and the station of a choice.
#include "VexaroPlanungUI/stations/Catalog.h"

#include <afxwin.h>

#include <algorithm>
#include <cwctype>

#include "VexaroPlanungUI/App.h"
#include "coreext/CatalogManager.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "MatCells.h"
#include "matdb/matdb.h"

namespace WoSt {

using namespace cells;

namespace {

constexpr int kMaxLevels = 10;

bool StartsWith(const CString& s, const wchar_t* prefix) {
  const std::wstring& w = s.str();
  const std::wstring p(prefix);
  return w.size() >= p.size() && w.compare(0, p.size(), p) == 0;
}

bool EqualNoCase(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// The first value found walking from the node up through its parents.
template <class Get>
auto Inherited(const tSelLevel& node, Get get) {
  for (const tSelLevel* n = &node; n; n = n->parent) {
    auto v = get(*n);
    if (v.first) return v.second;
  }
  return decltype(get(node).second){};
}

// A catalogue file name completed in its folder; empty when it would leave the folder.
CString CatalogFile(const CString& name, const CString& folder, const wchar_t* ext) {
  if (name.IsEmpty() || !vxCatalogIsSafeRelativeName(name)) return CString();
  return CompleteFilePath(name, folder, ext);
}

bool FindPath(const tSelLevel& node, TableHandle key, std::vector<int>& path) {
  for (INT_PTR i = 0; i < node.children.GetSize(); ++i) {
    const tSelLevel& c = *node.children[i];
    if (c.level > kMaxLevels) continue;
    path.push_back(static_cast<int>(i));
    if ((c.value && c.value == key) || (c.row && c.row == key)) return true;
    if (FindPath(c, key, path)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

int LoadCatalogList(const CNode* input, CatalogList& list) {
  CString filter;
  if (input)
    if (const CLeaf* leaf = input->FindLeaf(L"CatFilter")) filter = leaf->GetValue(1);
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  vxCatalogInfoList infos;
  manager->getFilteredCatalogList(infos, L"RS_HZ", L"");
  for (POSITION pos = infos.GetHeadPosition(); pos;) {
    vxCatalogInfo* info = infos.GetNext(pos);
    const CString key = manager->ensureMMDLoaded(info, L"RS_HZ");
    if (!filter.IsEmpty() && !EqualNoCase(filter, key)) continue;
    if (key.IsEmpty() || matdbSelectCatalog(key) != MATDB_OK) continue;
    const TableHandle heizung = Open(0, L"Heizung");
    const TableHandle stations = heizung ? Open(heizung, L"Wohnungsstationen") : 0;
    if (!stations) continue;
    CMemPtr<tCatalog> cat(new tCatalog);
    cat->info = info;
    cat->stations = stations;
    cat->mmdKey = key;
    list.Add(std::move(cat));
    if (!filter.IsEmpty()) break;
  }
  return static_cast<int>(list.GetSize());
}

bool LoadCatalog(tCatalog& cat) {
  if (cat.root.table) return true;
  if (!cat.mmdKey.IsEmpty()) matdbSelectCatalog(cat.mmdKey);
  const TableHandle logic = Open(cat.stations, L"Logik");
  if (!logic) return false;
  if (const TableHandle url = matdbGetKeyHandle(L"HerstellerURL")) {
    cat.url = Text(logic, url, 0);
    const CString logo = Text(logic, url, 1);
    const CString folder = cat.info ? cat.info->getStrRootPath() ^ L"Bmp" : CString(L"Bmp");
    cat.logo = logo.IsEmpty() || !vxCatalogIsSafeRelativeName(logo) ? CString() : folder ^ logo;
  }
  if (const TableHandle ver = matdbGetKeyHandle(L"Versionsnummer")) {
    CString text;
    if (matdbReadCellText(text, logic, ver, 0, 0) == MATDB_OK) cat.version = _wtoi(text.GetString());
  }
  if (cat.version >= 4) {
    CString msg;
    msg.Format(planung::Tr("Der Datensatz %s kann in dieser Programmversion nicht verwendet werden.").GetString(),
               cat.info ? cat.info->getStrDisplayName().GetString() : cat.mmdKey.GetString());
    AfxMessageBox(msg, MB_ICONWARNING);
    return false;
  }
  cat.data = Open(cat.stations, L"Daten");
  cat.exchangers = Open(cat.stations, L"Waermeuebertrager");
  if (!cat.data || !cat.exchangers) return false;
  cat.connections = Open(cat.stations, L"Anschluesse");
  cat.pumps = Open(cat.stations, L"Pumpen");
  cat.balancingValves = Open(cat.stations, L"Strangregulierventile");
  cat.dpRegulators = Open(cat.stations, L"Differenzdruckregler");
  cat.techInfo = Open(cat.stations, L"TechInfo");
  cat.manifoldSets = Open(cat.stations, L"VerteilerSets");
  cat.texts = Open(0, L"Heizung.Texte");
  cat.root.level = 0;
  cat.root.table = logic;
  return BuildSelectionTree(cat, cat.root);
}

bool BuildSelectionTree(tCatalog& cat, tSelLevel& node) {
  const int v = cat.ColumnShift();
  if (node.level >= kMaxLevels) return false;
  for (int k = 1;; ++k) {
    CString name;
    name.Format(L"Auswahl%i_%i", node.level + 1, k);
    const TableHandle t = Open(node.table, name);
    if (!t) break;
    MATHANDLE row = 0;
    if (matdbGetFirstRow(t, row) != MATDB_OK || !row) continue;
    auto make = [&](MATHANDLE r) {
      CMemPtr<tSelLevel> c(new tSelLevel);
      c->parent = &node;
      c->table = t;
      c->level = node.level + 1;
      c->row = r;
      c->caption = Text(t, r, v);
      return c;
    };
    auto first = make(row);
    tSelLevel* c = first.get();
    node.children.Add(std::move(first));
    BuildSelectionTree(cat, *c);
    if (c->children.IsEmpty()) {
      if (v) Ref(t, row, 0, c->value);
      MATHANDLE next = 0;
      for (MATHANDLE r = row; matdbGetNextRow(t, r, next) == MATDB_OK && next; r = next) {
        auto more = make(next);
        if (v) Ref(t, next, 0, more->value);
        node.children.Add(std::move(more));
      }
    }
  }
  return !node.children.IsEmpty();
}

bool FindProductPath(const tCatalog& cat, const wchar_t* key, std::vector<int>& path) {
  path.clear();
  const TableHandle h = key && *key ? matdbGetKeyHandle(key) : 0;
  if (!h) return false;
  return FindPath(cat.root, h, path);
}

bool BuildStation(tStation& st, const tCatalog& cat, const tSelLevel& node) {
  const int v = cat.ColumnShift();
  st.selHandle = node.row;
  if (!node.table || !node.row) return false;
  TableHandle dataRow = node.row;
  if (v && !Ref(node.table, node.row, 0, dataRow)) dataRow = 0;
  st.dataRow = dataRow;
  st.name = Text(node.table, node.row, v);
  if (cat.texts) {
    CString t;
    if (matdbReadCellText(t, cat.texts, dataRow, 0, 0) == MATDB_OK) st.name = t;
  }
  auto text = [&](int column) {
    return Inherited(node, [&](const tSelLevel& n) {
      const CString s = n.table && n.row ? Text(n.table, n.row, column) : CString();
      return std::make_pair(!s.IsEmpty(), s);
    });
  };
  auto ref = [&](int column, bool nonZero) {
    return Inherited(node, [&](const tSelLevel& n) {
      TableHandle h = 0;
      const bool ok = n.table && n.row && Ref(n.table, n.row, column, h) && (!nonZero || h != 0);
      return std::make_pair(ok, h);
    });
  };
  const TableHandle techRef = ref(v + 4, false);
  const CString picture = text(v + 3);
  const CString block2D = text(v + 5);
  const CString block3D = text(v + 6);
  const CString dataSheet = text(v + 7);
  st.link = text(v + 8);
  st.accessoryGroup = ref(v + 9, true);
  st.fbhSetRef = ref(v + 10, true);
  st.techInfo = cat.techInfo && techRef ? Text(cat.techInfo, techRef, 0) : CString();
  st.heatMeter = Int(cat.data, dataRow, 13);
  st.waterMeter = Int(cat.data, dataRow, 16);
  if (!planung::GetApp().m_bInRevit) st.exploded = StartsWith(block2D, L"X_") || StartsWith(block3D, L"X_");
  const CString root = cat.info ? cat.info->getStrRootPath() : CString();
  st.picture = CatalogFile(picture, root ^ L"Bmp", L"bmp");
  st.block2D = CatalogFile(block2D, root ^ L"2D", L"dwg");
  st.block3D = CatalogFile(block3D, root ^ L"3D", L"dwg");
  st.dataSheet = CatalogFile(dataSheet, root ^ L"Pdf", L"Pdf");
  TableHandle exchanger = 0;
  if (!Ref(cat.data, dataRow, 0, exchanger)) {
    AfxMessageBox(planung::Tr("Verweis auf die Tabelle Waermeuebertrager fehlt."), MB_ICONERROR);
    return false;
  }
  st.exchangerRef = exchanger;
  st.type = -1;
  if (!v) {
    const int wohn = st.block2D.Find(L"_WOHNSTATION_");
    if (wohn > 0)
      st.type = 0;
    else if (st.block2D.Find(L"_FWS_") > 0)
      st.type = 1;
  } else {
    for (const tSelLevel* n = &node; n; n = n->parent) {
      if (n->level != 1 && n->level != 2) continue;
      const CString k = KeyText(n->row);
      if (StartsWith(k, L"WOST_") || StartsWith(k, L"WOSTFBH_") || StartsWith(k, L"WOSTHT_")) {
        st.type = 0;
        break;
      }
      if (StartsWith(k, L"FRWS_")) {
        st.type = 1;
        break;
      }
    }
  }
  st.valid = st.type == 0 || st.type == 1;
  return st.valid != 0;
}

namespace {

// Each row of the station's manifold-set table with each circuit count of its
// column 3 (value index, count); nothing without the table.
template <class Visit>
void ForEachManifoldCount(const tCatalog& cat, const tStation& st, Visit visit) {
  if (!cat.manifoldSets || !st.fbhSetRef) return;
  const TableHandle t = Open(cat.manifoldSets, KeyText(static_cast<TableHandle>(st.fbhSetRef)));
  if (!t) return;
  MATHANDLE row = 0;
  if (matdbGetFirstRow(t, row) != MATDB_OK) return;
  while (row) {
    for (int sub = 0;; ++sub) {
      int32_t c = 0;
      if (matdbReadCellInt(c, t, row, sub, 3) != MATDB_OK) break;
      visit(t, row, sub, static_cast<int>(c));
    }
    MATHANDLE next = 0;
    if (matdbGetNextRow(t, row, next) != MATDB_OK) break;
    row = next;
  }
}

}  // namespace

int MaxCircuits(const tCatalog& cat, const tStation& st) {
  int best = 0;
  ForEachManifoldCount(cat, st, [&](TableHandle, TableHandle, int, int c) { best = std::max(best, c); });
  return best;
}

int FloorHeatingArticles(const tCatalog& cat, const tStation& st, int circuits, CArtikelSet& set) {
  ForEachManifoldCount(cat, st, [&](TableHandle t, TableHandle row, int sub, int c) {
    if (c <= 0 || c == circuits) set.Add(static_cast<float>(Num(t, row, 0, sub, 1.0)), row, 0);
  });
  return set.GetCount();
}

}  // namespace WoSt
