// The insulation catalogue's sources and stores: the "RS_ISO" catalogue
// files, the user material file "USER", the activity store in drawing
// variables, and the take-over of the older user insulation tables.
#include <climits>
#include <cwchar>
#include <memory>

#include <afxwin.h>
#include <corebase/SubStr.h>
#include <coreext/CatalogManager.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/MatHelpers.h>

#include "netframework/IsoCatalog.h"
#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"
#include "netframework/TextNumbers.h"

namespace {

constexpr const wchar_t* kRoot = L"Daemmsysteme";
// The same text names the file for matdbOpenFile and is the key of the user's node in the tree, so
// both uses have to change together.
constexpr const wchar_t* kUserKey = L"USER";
constexpr const wchar_t* kUserGroupKey = L"PG_USER1";
constexpr int kMatErrorSite = 963;

// ---- reading cells; a cell that is missing leaves the value as it was

CString ReadText(MATHANDLE table, MATHANDLE row, int column) {
  CString value;
  matdbReadCellText(value, table, row, 0, column);
  return value;
}

int ReadInt(MATHANDLE table, MATHANDLE row, int column, int def = 0) {
  int32_t value = def;
  matdbReadCellInt(value, table, row, 0, column);
  return value;
}

// Tries the cell as double, then float, then integer, because a length may be stored in any of
// these forms: an integer cell 20 comes back as 20.0. The default is returned when all three reads
// fail.
double ReadReal(MATHANDLE table, MATHANDLE row, int column, double def = 0.0) {
  double value = def;
  if (matdbReadCellDouble(value, table, row, 0, column) == MATDB_OK) return value;
  float f = 0.0f;
  if (matdbReadCellFloat(f, table, row, 0, column) == MATDB_OK) return f;
  int32_t i = 0;
  if (matdbReadCellInt(i, table, row, 0, column) == MATDB_OK) return i;
  return def;
}

// A handle is a number of the material database, while the tree links its nodes by key text, so
// the handle is turned into its text here. A missing cell gives an empty key, which stands for no
// default.
CString ReadHandleKey(MATHANDLE table, MATHANDLE row, int column) {
  MATHANDLE h = 0;
  return matdbReadCellHandle(h, table, row, 0, column) == MATDB_OK ? GetMatHandleText(h) : CString();
}

// Zero means the table has no readable row. Callers test for it before they read cells and then
// leave the node's fields as they were constructed.
MATHANDLE FirstRow(MATHANDLE table) {
  MATHANDLE row = 0;
  return matdbGetFirstRow(table, row) == MATDB_OK ? row : 0;
}

// Calls fn(child) for every child table of a table, in order.
template <class Fn>
void ForEachChild(MATHANDLE table, Fn fn) {
  MATHANDLE child = 0;
  for (int r = matdbGetFirstChild(table, child); r == MATDB_OK; r = matdbGetNextChild(child, child)) fn(child);
}

// The walk cannot be stopped from inside fn, so callers that want one hit carry their own flag and
// ignore the remaining rows. A failed step ends the walk in the same way as the last row does.
template <class Fn>
void ForEachRow(MATHANDLE table, Fn fn) {
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row)) fn(row);
}

CString NodeName(MATHANDLE node) {
  CString name;
  matdbGetNodeName(node, name);
  return name;
}

// The node of a table: key from its first row, name, order and default key.
void FillNode(IsoBaseObject& node, MATHANDLE table, MATHANDLE row) {
  // The key is not a cell of its own but the text of the row's handle. Columns 0 to 2 mean the
  // same in group and product tables. The series layout written below has columns 0 and 1 alone,
  // so a series from such a table gets an empty default key.
  node.m_key = GetMatHandleText(row);
  node.m_name = ReadText(table, row, 0);
  node.m_order = ReadInt(table, row, 1);
  node.m_defaultKey = ReadHandleKey(table, row, 2);
}

// The trade code is part of the name, so each trade keeps its own run of entries in the drawing.
// Trade 5 starts with IsoData2018_5_0, followed by IsoData2018_5_1.
CString StoreName(int tradeCode, int n) {
  CString name;
  name.Format(L"IsoData2018_%d_%d", tradeCode, n);
  return name;
}

// ---- writing the user file; every step reports failure
const int kLayoutRoot[] = {MATDB_COL_HANDLE};
// The position in each layout is the column number that readCatalogueTree reads and writeUserMmd
// writes. A column that is moved or inserted here has to be moved in both of them too.
const int kLayoutGroup[] = {MATDB_COL_TEXT, MATDB_COL_INT, MATDB_COL_HANDLE};
const int kLayoutProduct[] = {MATDB_COL_TEXT, MATDB_COL_INT,  MATDB_COL_HANDLE, MATDB_COL_INT,
                              MATDB_COL_TEXT, MATDB_COL_TEXT, MATDB_COL_INT};
const int kLayoutSeries[] = {MATDB_COL_TEXT, MATDB_COL_INT};
// Thickness is laid out as a real number here, and ReadReal also copes with tables that hold it as
// an integer.
const int kLayoutArticles[] = {MATDB_COL_TEXT, MATDB_COL_INT,  MATDB_COL_REAL, MATDB_COL_REAL,
                               MATDB_COL_INT,  MATDB_COL_TEXT, MATDB_COL_REAL};

// N is taken from the layout array, so the column count cannot drift from the layout. A table that
// already exists is used as it is: its columns are not compared with the layout, which matters
// when a layout grows.
template <size_t N>
bool OpenOrCreate(MATHANDLE parent, const CString& name, const int (&layout)[N], const wchar_t* comment,
                  MATHANDLE& table) {
  if (matdbFindNode(parent, name, table) == MATDB_OK) return true;
  return matdbCreateTable(parent, name, MATDB_KIND_TABLE, layout, static_cast<int>(N), comment, table) == MATDB_OK;
}

// Collects the outcome of a long run of writes in one flag. Once ok is false it stays false, and
// the cell writes after it are skipped by the short circuit. The caller can therefore write a
// whole row and check once, in its loop condition, before going on.
class UserWriter {
 public:
  bool ok = true;
  void text(MATHANDLE t, MATHANDLE r, int c, const CString& v) { ok = ok && matdbWriteCellText(v, t, r, 0, c) == 0; }
  void integer(MATHANDLE t, MATHANDLE r, int c, int v) { ok = ok && matdbWriteCellInt(v, t, r, 0, c) == 0; }
  void real(MATHANDLE t, MATHANDLE r, int c, double v) { ok = ok && matdbWriteCellDouble(v, t, r, 0, c) == 0; }
  // An empty key leaves the cell unset and does not count as a failure, since a node need not have
  // a default child. A key for which no handle can be made does count.
  void handle(MATHANDLE t, MATHANDLE r, int c, const CString& key) {
    if (key.IsEmpty()) return;
    const MATHANDLE h = CMatManager::GetOrCreateHandle(key);
    ok = ok && h && matdbWriteCellHandle(h, t, r, 0, c) == 0;
  }
  // The row of a table is addressed by the handle of the node's key, the same handle from which
  // FillNode later reads the key back. A zero handle sets the failure flag, so the cell writes
  // that follow do nothing.
  MATHANDLE row(const CString& key) {
    const MATHANDLE h = CMatManager::GetOrCreateHandle(key);
    ok = ok && h;
    return h;
  }
};

void ShowUserFileMessage() {
  AfxMessageBox(ModuleTranslate(L"User-MMD konnte nicht aktualisiert werden. Eventuelle Änderungen und Ergänzungen an "
                                L"den benutzerdefinierten Dämmungssystemen wurden nicht übernommen."),
                MB_OK);
}

}  // namespace

// ---------------------------------------------------------------- reload and save

void IsoManager2K::reload() {
  // The trade code is held across clear() and put back before the store is read, because StoreName
  // builds the variable names from it.
  const int trade = m_tradeCode;
  clear();
  m_defaultKey = L"NESY";
  m_tradeCode = trade;
  // Whatever was changed and not saved is gone with the old tree.
  m_modified = m_userDataChanged = false;
  // The order matters. The store holds nothing but keys and flags, so the catalogue nodes must
  // exist before loadStore can switch them. The user's node is then completed, and the older
  // tables are imported into it last.
  loadSystemCatalogues();
  loadStore();
  ensureUserHersteller();
  importOldUserData();
}

// Two targets are written: the user file, if user data changed, and the activity store in the
// drawing. The store is written even when the file fails, but m_modified then stays set, so the
// next save() tries again. The result tells whether the file part succeeded.
bool IsoManager2K::save() {
  if (!m_modified) return true;
  bool written = true;
  if (m_userDataChanged) {
    if (IsoBaseObject* user = getChild(findChildIndex(kUserKey))) {
      written = writeUserMmd(user);
      // writeUserMmd leaves its changes pending, and this flush commits them. If the commit fails,
      // the flush with 0 drops them, as writeUserMmd does for its own failures.
      if (written && matdbFlush(1) != MATDB_OK) {
        matdbFlush(0);
        ShowUserFileMessage();
        written = false;
      }
    }
  }
  saveStore();
  if (written) m_modified = false;
  return written;
}

// ---------------------------------------------------------------- catalogue files

void IsoManager2K::loadSystemCatalogues() {
  // Each catalogue file becomes one child of the manager, with the file as its key, which lets the
  // editor reopen the file later to test it for write protection. Files without the root table are
  // passed over without a message, as they hold no insulation data.
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  vxCatalogInfoList list;
  manager->getFilteredCatalogList(list, L"RS_ISO", L"");
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    vxCatalogInfo* info = list.GetNext(pos);
    const CString file = manager->ensureMMDLoaded(info, L"RS_ISO");
    if (file.IsEmpty()) continue;
    // A missing, locked or damaged file is named to the user and skipped.
    if (const int opened = matdbOpenFile(file); opened <= 0) {
      CMatManager::ShowMatError(-opened, kMatErrorSite);
      continue;
    }
    MATHANDLE root = 0;
    if (matdbFindNode(0, kRoot, root) != MATDB_OK) continue;
    CString makerName;
    if (const int r = CMatManager::HerstellerNameEx(root, makerName); r != MATDB_OK) {
      CMatManager::ShowMatError(r, kMatErrorSite);
      continue;
    }
    IsoBaseObject* hersteller = addChild();
    hersteller->m_key = file;
    hersteller->m_name = makerName;
    if (MATHANDLE row = FirstRow(root)) hersteller->m_defaultKey = ReadHandleKey(root, row, 0);
    readCatalogueTree(hersteller, root);
    // A maker whose tree turned out empty is taken out again. It was added in this same pass, so
    // it is the last child.
    if (hersteller->getChildCount() == 0) removeChild(getChildCount() - 1);
  }
}

// Walks group, product and series tables down to the articles. A group or product node is created
// when the first series with an article table is met below it, not before. Branches without
// articles therefore never enter the tree, and the editor has no empty groups to hide for makers.
void IsoManager2K::readCatalogueTree(IsoBaseObject* hersteller, unsigned root) {
  ForEachChild(root, [&](MATHANDLE groupTable) {
    // This table lies beside the product groups but holds texts, so it must not be read as a
    // group.
    if (NodeName(groupTable).CompareNoCase(L"Vortexte") == 0) return;
    IsoProduktGruppe* group = nullptr;
    ForEachChild(groupTable, [&](MATHANDLE productTable) {
      IsoProdukt* product = nullptr;
      ForEachChild(productTable, [&](MATHANDLE seriesTable) {
        MATHANDLE articles = 0;
        // The articles sit in the first child table of a series. A series without one is skipped
        // before its parents are created.
        if (matdbGetFirstChild(seriesTable, articles) != MATDB_OK) return;
        if (!group) {
          group = static_cast<IsoProduktGruppe*>(hersteller->addChild());
          if (MATHANDLE row = FirstRow(groupTable)) {
            FillNode(*group, groupTable, row);
            group->m_vortextKey = ReadHandleKey(groupTable, row, 3);
          }
        }
        if (!product) {
          product = static_cast<IsoProdukt*>(group->addChild());
          if (MATHANDLE row = FirstRow(productTable)) {
            FillNode(*product, productTable, row);
            product->m_color = ReadInt(productTable, row, 3);
            product->m_picture = ReadText(productTable, row, 4);
            product->m_link = ReadText(productTable, row, 5);
            // A missing mask becomes -1, which has all bits set, so a product from a table without
            // this column is not tied to one trade.
            product->m_tradeMask = ReadInt(productTable, row, 6, -1);
            product->m_vortextKey = ReadText(productTable, row, 7);
          }
        }
        auto* series = static_cast<IsoDimReihe*>(product->addChild());
        if (MATHANDLE row = FirstRow(seriesTable)) FillNode(*series, seriesTable, row);
        ForEachRow(articles, [&](MATHANDLE row) {
          auto* dim = static_cast<IsoDim*>(series->addChild());
          dim->m_key = GetMatHandleText(row);
          dim->m_name = ReadText(articles, row, 0);
          dim->m_daMax = ReadInt(articles, row, 1);
          dim->m_thickness = ReadReal(articles, row, 2);
          dim->m_lambda = ReadReal(articles, row, 3);
          dim->m_kind = ReadInt(articles, row, 4);
          dim->m_articleNumber = ReadText(articles, row, 5);
          // The quantity factor falls back to 1, not 0, so a missing cell does not wipe out an
          // amount that is multiplied by it.
          dim->m_factor = ReadReal(articles, row, 6, 1.0);
          dim->m_order = dim->m_daMax;
        });
        // Children are sorted level by level once they are complete, from the articles up to the
        // groups, because tables may list them in another order than their order numbers.
        series->sortChildren();
      });
      if (product) product->sortChildren();
    });
    if (group) group->sortChildren();
  });
  hersteller->sortChildren();
}

// ---------------------------------------------------------------- the user file

bool IsoManager2K::writeUserMmd(IsoBaseObject* user) {
  if (!user || matdbOpenFile(kUserKey) <= 0) return true;
  // A write-protected user file is never touched.
  if (matdbIsReadOnly()) {
    ShowUserFileMessage();
    return false;
  }
  MATHANDLE root = 0;
  UserWriter w;
  // The old contents go first, so nodes the user deleted do not survive in the file. The older
  // insulation tables are looked up beside this root, not below it, and are not part of what is
  // emptied.
  w.ok = OpenOrCreate(0, kRoot, kLayoutRoot, L"Dämmsysteme: S:H\r\n[0] Hdl Default Child\r\n", root) &&
         CMatTable(root).DeleteContents() == MATDB_OK;
  for (int g = 0; w.ok && g < user->getChildCount(); ++g) {
    const auto* group = static_cast<const IsoProduktGruppe*>(user->getChild(g));
    MATHANDLE gt = 0;
    // Each node's table is named by the node's key, and the node's own data stands in a row of
    // that table with the same key. Two siblings with one key would therefore land in the same
    // table, so keys must be unique below a parent.
    w.ok = OpenOrCreate(root, group->m_key, kLayoutGroup,
                        L"Produktgruppe: Name, int-Zähler Reihenfolge, Default-Child (Kürzel Produkt)", gt);
    // Without the table there is no handle to write to. The break leads to the common failure exit
    // below the loops.
    if (!w.ok) break;
    MATHANDLE gr = w.row(group->m_key);
    w.text(gt, gr, 0, group->m_name);
    w.integer(gt, gr, 1, group->m_order);
    w.handle(gt, gr, 2, group->m_defaultKey);
    for (int p = 0; w.ok && p < group->getChildCount(); ++p) {
      const auto* product = static_cast<const IsoProdukt*>(group->getChild(p));
      MATHANDLE pt = 0;
      w.ok = OpenOrCreate(gt, product->m_key, kLayoutProduct,
                          L"Produkt: (string)Name, (int)Zähler Reihenfolge, (string)Default-Child (Kürzel Variante), "
                          L"(int/DWORD)RGB-Farbe (siehe RGB Makro), (string)Bild, (CString)Link, "
                          L"(int/DWORD)Gewerke-Map",
                          pt);
      if (!w.ok) break;
      MATHANDLE pr = w.row(product->m_key);
      w.text(pt, pr, 0, product->m_name);
      w.integer(pt, pr, 1, product->m_order);
      w.handle(pt, pr, 2, product->m_defaultKey);
      w.integer(pt, pr, 3, product->m_color);
      w.text(pt, pr, 4, product->m_picture);
      w.text(pt, pr, 5, product->m_link);
      w.integer(pt, pr, 6, product->m_tradeMask);
      for (int s = 0; w.ok && s < product->getChildCount(); ++s) {
        const auto* series = static_cast<const IsoDimReihe*>(product->getChild(s));
        MATHANDLE st = 0, at = 0;
        w.ok = OpenOrCreate(pt, series->m_key, kLayoutSeries, L"Variante: (string)Name, (int)Zähler Reihenfolge", st);
        if (!w.ok) break;
        MATHANDLE sr = w.row(series->m_key);
        w.text(st, sr, 0, series->m_name);
        w.integer(st, sr, 1, series->m_order);
        // The article table has a fixed name and is the single child of the series table, which is
        // what readCatalogueTree relies on when it takes the first child.
        w.ok = w.ok && OpenOrCreate(st, L"Artikel", kLayoutArticles,
                                    L"Artikel: (string)Name, (int)Da_max [mm], (int)Dämmstärke [mm], (float)lambda "
                                    L"[W/(m*K)], (int)Typ, (string)ArtikelNr, (float)Mengenfaktor",
                                    at);
        for (int d = 0; w.ok && d < series->getChildCount(); ++d) {
          const IsoDim* dim = series->getDim(d);
          MATHANDLE dr = w.row(dim->m_key);
          w.text(at, dr, 0, dim->m_name);
          w.integer(at, dr, 1, dim->m_daMax);
          w.real(at, dr, 2, dim->m_thickness);
          w.real(at, dr, 3, dim->m_lambda);
          w.integer(at, dr, 4, dim->m_kind);
          w.text(at, dr, 5, dim->m_articleNumber);
          w.real(at, dr, 6, dim->m_factor);
        }
      }
    }
  }
  // Reaching this point with ok set means each table was opened or created and each cell was
  // accepted.
  if (w.ok) return true;
  // Nothing of the change set reaches the file.
  matdbFlush(0);
  ShowUserFileMessage();
  return false;
}

void IsoManager2K::ensureUserHersteller() {
  // Catalogue loading drops a group that has no articles, so an unused user group is not in the
  // tree after a reload. It is put back here to give the user a place to add products. Existing
  // nodes are left alone, so repeated calls add nothing.
  IsoBaseObject* user = findChild(kUserKey, false);
  if (!user) {
    user = addChild();
    user->m_name = L"Benutzerdefinierte Dämmungen";
    user->m_key = kUserKey;
  }
  if (!user->findChild(kUserGroupKey, false)) {
    IsoBaseObject* group = user->addChild();
    group->m_name = L"Benutzerdefinierte Produktgruppe";
    group->m_key = kUserGroupKey;
  }
}

// ---------------------------------------------------------------- the activity store

void IsoManager2K::clearStore() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const auto module = static_cast<CADWrapper::enModuletype>(getModuleNumber());
  // Blanks the entries until a name is reached that the drawing does not have. Entries that are
  // already empty do not stop it, so leftovers of an earlier, longer list are cleared too.
  for (int n = 0;; ++n) {
    CString value;
    if (!cad->getStringVariable(module, StoreName(m_tradeCode, n), value, 2)) break;
    cad->setStringVariable(module, StoreName(m_tradeCode, n), CString(), 2);
  }
}

void IsoManager2K::saveStore() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // Clearing comes first because the new list may be shorter. With three old entries and two new
  // ones, entry 2 stays blank, and loadStore ends there instead of reading the old value.
  clearStore();
  const auto module = static_cast<CADWrapper::enModuletype>(getModuleNumber());
  int n = 0;
  // One variable is stored per series: the keys of maker, group, product and series, then a pair
  // of diameter bound and active flag for each dimension. Two dimensions with bounds 20 and 35,
  // the first one active, add 20, 1, 35, 0 after the four keys.
  for (IsoBaseObject* h : m_children)
    for (int g = 0; g < h->getChildCount(); ++g) {
      IsoBaseObject* group = h->getChild(g);
      for (int p = 0; p < group->getChildCount(); ++p) {
        IsoBaseObject* product = group->getChild(p);
        for (int s = 0; s < product->getChildCount(); ++s) {
          auto* series = static_cast<IsoDimReihe*>(product->getChild(s));
          CVxSubStr list;
          list.AddInit(L':');
          list.Add(h->m_key);
          list.Add(group->m_key);
          list.Add(product->m_key);
          list.Add(series->m_key);
          for (int d = 0; d < series->getChildCount(); ++d) {
            list.Add(series->getDim(d)->m_daMax);
            list.Add(series->getDim(d)->m_active);
          }
          // The number rises only when an entry is stored, so the run has no gaps. A gap would end
          // loadStore early and lose everything behind it.
          cad->storeStringVariable(module, StoreName(m_tradeCode, n++), list.AddEnd(), 0);
        }
      }
    }
}

void IsoManager2K::loadStore() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const auto module = static_cast<CADWrapper::enModuletype>(getModuleNumber());
  for (int n = 0; n < 2147483647; ++n) {
    CString value;
    // A blank value ends the list just as a missing one does, because clearStore leaves blank
    // entries behind.
    if (!cad->getStringVariable(module, StoreName(m_tradeCode, n), value, 2) || value.IsEmpty()) break;
    CVxSubStr list;
    if (!list.GetInit(value, L':')) continue;
    CString keys[4];
    for (CString& key : keys) list.Get(key);
    // Only the series that the four keys name exactly takes the flags; an
    // entry of a series that is gone would switch another one's dimensions.
    IsoBaseObject* h = findChild(keys[0], false);
    IsoBaseObject* g = h ? h->findChild(keys[1], false) : nullptr;
    IsoBaseObject* p = g ? g->findChild(keys[2], false) : nullptr;
    // A product that is not meant for the current trade is dropped here, so its stored flags are
    // ignored.
    if (p && !static_cast<IsoProdukt*>(p)->isForTrade(tradeBit())) p = nullptr;
    auto* series = p ? static_cast<IsoDimReihe*>(p->findChild(keys[3], false)) : nullptr;
    if (!series) continue;
    // The flags are tied to the diameter, not to a position, so they can still be matched when the
    // catalogue has gained or lost rows since the drawing was saved.
    std::vector<std::pair<int, int>> pairs;
    CString d, a;
    // Both values must be present. A single diameter left at the end of the text stops the loop
    // and is not used.
    while (list.Get(d) && list.Get(a)) {
      int diameter = 0, active = 0;
      // A pair with a number that does not read is dropped on its own.
      if (!ParseWholeInt(d, diameter) || !ParseWholeInt(a, active)) continue;
      pairs.emplace_back(diameter, active);
    }
    series->applyActiveList(pairs);
  }
}

// ---------------------------------------------------------------- older user insulations

namespace {

// One built-in list of the older data: its full name, its short key, and a word that is enough to
// recognise a changed name.
struct OldBuiltin {
  const wchar_t* name;
  const wchar_t* key;
  const wchar_t* word;
};

const OldBuiltin kOldLists[] = {
    {L"Armaflex Platten (nur für Lüftung)", L"AxPl", L"Platten"},
    {L"Armaflex Schlauch", L"AxSch", L"Schlauch"},
    {L"Missel Kompakt-Dämmhülse", L"MKDH", L"Kompakt"},
    {L"Misselon Robust, verstärkt", L"MR", L"Robust"},
    {L"Mineralwolle / alukaschiert (nur für Lüftung)", L"MWAlu", L"Mineralwolle"},
    {L"Rockwool Heizungsschale 800 / alukaschiert", L"RH800Alu", L"800"},
    {L"Rockwool Heizungsschale 835 (Bestand)", L"RH835", L"835"},
    {L"Rockwool Steinwollmatte Klimarock / alukaschiert", L"RSKAlu", L"Steinwollmatte"},
    {L"Schwitzwasser-Isolierung", L"SW-ISO", L"Schwitzwasser"},
};

}  // namespace

// Texts of up to 8 characters are taken to be keys already; the longest key in the table,
// RH800Alu, has exactly 8. Longer texts are compared with the full names first and then searched
// for the words. "Missel Kompakt 13 mm" matches no full name but contains "Kompakt" and gives
// MKDH. The result is empty if nothing fits.
CString MapOldDaemmListName(const CString& text) {
  if (text.GetLength() <= 8) return text;
  for (const OldBuiltin& b : kOldLists)
    if (text == b.name) return b.key;
  // The first word found in table order wins, and case matters. A text with both "Platten" and
  // "800" gives AxPl, so the order of the table is part of the rule.
  for (const OldBuiltin& b : kOldLists)
    if (text.Find(b.word) >= 0) return b.key;
  return CString();
}

// Tells the built-in lists from the user's own, so that the import takes over the latter. The
// comparison is exact. AxSH is known here although the name table above has no entry for it.
bool IsOldSystemListKey(const CString& key) {
  static const wchar_t* const keys[] = {L"AxPl",  L"AxSch",    L"AxSH",  L"MKDH",   L"MR",
                                        L"MWAlu", L"RH800Alu", L"RH835", L"RSKAlu", L"SW-ISO"};
  for (const wchar_t* k : keys)
    if (key == k) return true;
  return false;
}

// Translates the old flag word into a trade mask. Zero means no restriction and becomes -1. For
// 0x2A0, the 0x200 bit gives 8 and the 0xA0 bits give 4, so the mask is 12. A word with none of
// the tested bits, such as 0x5, gives 0.
int ConvertOldDaemmFlags(int w) {
  if (w == 0) return -1;
  int mask = 0;
  if (w & 0xAAA000) mask = 16;
  if (w & 0xA00) mask |= 8;
  if (w & 0xA0) mask |= 4;
  if (w & 0xA) mask |= 3;
  return mask;
}

IsoBaseObject* GetUserProduktGruppe(IsoBaseObject* hersteller) {
  if (!hersteller) return nullptr;
  if (IsoBaseObject* group = hersteller->findChildOrFilledDefault(kUserGroupKey, true)) return group;
  IsoBaseObject* group = hersteller->addChild();
  group->m_name = L"Benutzerdefinierte Produktgruppe";
  group->m_key = kUserGroupKey;
  return group;
}

// Turns one old list into three series, one for each thickness class. Each old entry adds a
// dimension to all three, with the same diameter and lambda but a thickness from its own column.
// For list key AB the series keys are AB_R50, AB_R100 and AB_R200.
void CreateEnEVSeries(IsoProdukt* produkt, const std::vector<oldIsoPre19::DaemmMaterialEintrag>& entries,
                      const oldIsoPre19::DaemmListenEintrag& list, unsigned daemmDaten) {
  if (!produkt || entries.empty()) return;
  static const struct {
    const wchar_t* name;
    const wchar_t* suffix;
    int column;
  } kClasses[] = {{L"EnEV 50 %", L"_R50", 1}, {L"EnEV 100 %", L"_R100", 2}, {L"EnEV 200 %", L"_R200", 5}};
  IsoDimReihe* series[3];
  for (int i = 0; i < 3; ++i) {
    series[i] = static_cast<IsoDimReihe*>(produkt->addChild());
    series[i]->m_name = kClasses[i].name;
    // The key comes from the first entry, so the caller has to pass entries that belong to one
    // list.
    series[i]->m_key = entries.front().listKey + kClasses[i].suffix;
  }
  // The mask -1 also has bit 16 set, so it is excluded by name. Otherwise a product open to all
  // trades would be turned into plates.
  const bool plate = produkt->m_tradeMask != -1 && (produkt->m_tradeMask & 16);
  for (const auto& entry : entries) {
    const MATHANDLE row = matdbGetKeyHandle(entry.rowName);
    int32_t daMax = 0;
    // An entry without a data row is left out of all three series. The series themselves exist by
    // then and can stay empty, which is why takeOverOldUserList checks the result with
    // HasDimensions.
    if (!row || matdbReadCellInt(daMax, daemmDaten, row, 0, 0) != MATDB_OK) continue;
    for (int i = 0; i < 3; ++i) {
      auto* dim = static_cast<IsoDim*>(series[i]->addChild());
      dim->m_daMax = daMax;
      dim->m_order = daMax;
      dim->m_lambda = static_cast<double>(list.lambda);
      dim->m_thickness = ReadInt(daemmDaten, row, kClasses[i].column);
      if (plate) dim->m_kind = 1;
    }
  }
  for (IsoDimReihe* s : series) s->sortChildren();
}

namespace {

oldIsoPre19::DaemmListenEintrag ReadOldListEntry(MATHANDLE listTable, MATHANDLE row) {
  oldIsoPre19::DaemmListenEintrag e;
  e.key = ReadText(listTable, row, 0);
  e.lambda = static_cast<float>(ReadReal(listTable, row, 1));
  e.value2 = ReadInt(listTable, row, 2);
  e.flags = ReadInt(listTable, row, 3);
  e.value4 = ReadInt(listTable, row, 4);
  return e;
}

// A row's key text is made of parts joined by '#', and two of them give the list key and a number.
// A number part that does not start with digits reads as 0.
std::vector<oldIsoPre19::DaemmMaterialEintrag> ReadOldMaterialEntries(MATHANDLE table) {
  std::vector<oldIsoPre19::DaemmMaterialEintrag> entries;
  ForEachRow(table, [&](MATHANDLE row) {
    oldIsoPre19::DaemmMaterialEintrag e;
    e.rowName = GetMatHandleText(row);
    e.listKey = vxStrUtil::GetSubStr(e.rowName, 1, L'#');
    e.number = static_cast<int>(std::wcstol(vxStrUtil::GetSubStr(e.rowName, 2, L'#').GetString(), nullptr, 10));
    entries.push_back(e);
  });
  return entries;
}

bool HasDimensions(const IsoBaseObject* product) {
  for (int i = 0; i < product->getChildCount(); ++i)
    if (product->getChild(i)->getChildCount() > 0) return true;
  return false;
}

}  // namespace

// Compares the key text of the rows, not a cell. The first match is kept and the rest of the walk
// is ignored; 0 means no match or no table.
unsigned FindMatRowByText(unsigned table, const CString& text) {
  MATHANDLE found = 0;
  if (!table) return 0;
  ForEachRow(table, [&](MATHANDLE row) {
    if (!found && GetMatHandleText(row) == text) found = row;
  });
  return found;
}

// Takes over one old list by the name of its row, when it is asked for, while importOldUserData
// handles them all. The list row gives lambda and flags, the material table gives the entries.
// Returns the new product, or null if a needed table, the row or usable dimensions are missing.
IsoBaseObject* IsoManager2K::takeOverOldUserList(const CString& name) {
  if (name.IsEmpty() || matdbOpenFile(kUserKey) <= 0) return nullptr;
  MATHANDLE material = 0, data = 0, listTable = 0;
  if (matdbFindNode(0, L"DaemmListe", listTable) != MATDB_OK || !listTable) return nullptr;
  matdbFindNode(0, L"DaemmMaterial", material);
  matdbFindNode(0, L"DaemmDaten", data);
  const MATHANDLE row = FindMatRowByText(listTable, name);
  if (!row) return nullptr;
  const oldIsoPre19::DaemmListenEintrag list = ReadOldListEntry(listTable, row);
  if (list.key.IsEmpty() || !material) return nullptr;
  MATHANDLE materialTable = 0;
  std::vector<oldIsoPre19::DaemmMaterialEintrag> entries;
  ForEachChild(material, [&](MATHANDLE table) {
    if (materialTable) return;
    std::vector<oldIsoPre19::DaemmMaterialEintrag> read = ReadOldMaterialEntries(table);
    // A material table does not name its list; it is recognised by the list key in its first row.
    if (read.empty() || read.front().listKey != list.key) return;
    materialTable = table;
    entries = std::move(read);
  });
  if (!materialTable) return nullptr;
  IsoBaseObject* user = findChild(kUserKey, false);
  if (!user) {
    ensureUserHersteller();
    user = findChild(kUserKey, false);
  }
  IsoBaseObject* group = user ? GetUserProduktGruppe(user) : nullptr;
  if (!group) return nullptr;
  auto* product = static_cast<IsoProdukt*>(group->addChild());
  product->m_name = NodeName(materialTable);
  product->m_key = list.key;
  product->m_tradeMask = ConvertOldDaemmFlags(list.flags);
  CreateEnEVSeries(product, entries, list, data);
  if (HasDimensions(product)) return product;
  // A product without dimensions could not be chosen sensibly, so it is taken out of the tree
  // again before null is returned.
  group->removeChild(group->indexOf(product));
  return nullptr;
}

// Takes over the user's own lists from the older tables and leaves out the built-in ones. All
// three tables are needed. The import does not mark the tree as modified, so it is repeated at
// each reload until a save has written the products to the user file.
void IsoManager2K::importOldUserData() {
  if (matdbOpenFile(kUserKey) <= 0) return;
  MATHANDLE material = 0, data = 0, listTable = 0;
  const bool tables = matdbFindNode(0, L"DaemmMaterial", material) == MATDB_OK &&
                      matdbFindNode(0, L"DaemmDaten", data) == MATDB_OK &&
                      matdbFindNode(0, L"DaemmListe", listTable) == MATDB_OK;
  IsoBaseObject* user = findChild(kUserKey, false);
  if (!user) {
    ensureUserHersteller();
    user = findChild(kUserKey, false);
  }
  if (!tables || !user) return;

  std::vector<oldIsoPre19::DaemmListenEintrag> lists;
  ForEachRow(listTable, [&](MATHANDLE row) {
    oldIsoPre19::DaemmListenEintrag e = ReadOldListEntry(listTable, row);
    if (e.key.IsEmpty() || IsOldSystemListKey(e.key)) return;
    lists.push_back(e);
  });
  if (lists.empty()) return;
  IsoBaseObject* group = GetUserProduktGruppe(user);

  ForEachChild(material, [&](MATHANDLE table) {
    std::vector<oldIsoPre19::DaemmMaterialEintrag> entries = ReadOldMaterialEntries(table);
    if (entries.empty() || IsOldSystemListKey(entries.front().listKey)) return;
    const oldIsoPre19::DaemmListenEintrag* list = nullptr;
    // If two rows carry the same list key, the first one counts. The pointer stays valid because
    // the vector is not changed after this walk begins.
    for (const auto& l : lists)
      if (l.key == entries.front().listKey) {
        list = &l;
        break;
      }
    // A product that is already in the group, for instance from the saved user file, is kept with
    // the user's changes and not added a second time.
    if (!list || group->findChildIndex(list->key) >= 0) return;
    auto* product = static_cast<IsoProdukt*>(group->addChild());
    product->m_name = NodeName(table);
    product->m_key = list->key;
    product->m_tradeMask = ConvertOldDaemmFlags(list->flags);
    CreateEnEVSeries(product, entries, *list, data);
  });
}

void ClearInsulationList(IsoSelectionList& list) { list.clear(); }

// Reads the run of drawing variables for one word, such as Daemmungen2018_X_0 for the word X,
// until a missing or blank one. Entries that do not parse are skipped without ending the run.
// Returns how many were added.
int AddDrawingInsulationEntries(IsoSelectionList& list, const CString& word) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  int added = 0;
  for (int i = 0; i < INT_MAX; ++i) {
    CString name, value;
    name.Format(L"Daemmungen2018_%s_%d", word.GetString(), i);
    if (!cad->getStringVariable(module, name, value, 2) || value.IsEmpty()) break;
    IsoSelection read;
    if (!read.fromString(value, L':')) continue;
    bool known = false;
    // Entries are compared by m_text2 alone, against those just read as well as those the list
    // held before the call.
    for (const auto& c : list) known = known || c->m_text2 == read.m_text2;
    if (known) continue;
    list.push_back(std::make_unique<IsoSelection>(read));
    ++added;
  }
  return added;
}
