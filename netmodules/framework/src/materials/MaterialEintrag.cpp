// Pipe-material entries: their one-line text, the module's list with its
// ids and pipe tables, the drawing variables "LEITUNGSTYPEN_<trade>_<n>"
// and the ".lme" data tree and file.
#include "netframework/MaterialEintrag.h"

#include <climits>
#include <cwchar>
#include <memory>

#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/SubStr.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <PipeTab/DimTab.h>

#include "netframework/ModuleFunctions.h"
#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"
#include "netframework/TextNumbers.h"

namespace {

// Number of values in the text form of an entry. toString must write exactly this many, in the
// order in which fromString picks them by index.
constexpr int kValueCount = 15;

}  // namespace

// ---------------------------------------------------------------- entry text

CString LeitungsMaterialEintrag::toString() const {
  // Writes an entry as one line with ':' between 15 values, used for the drawing, files and the
  // clipboard. Of the pipe systems only the keys are stored; tables and names are found again by
  // resolvePipeTables. Existing data depends on the positions, so a value must not be moved or
  // dropped.
  CVxSubStr list;
  list.AddInit(L':');
  list.Add(m_name);
  list.Add(L"");
  list.Add(m_rigidKey);
  list.Add(m_flexKey);
  // Positions 4 and 5 once held the insulation as name and index. An empty name and -1 keep
  // fromString from starting the conversion for lines written here.
  list.Add(L"");
  list.Add(-1);
  list.Add(m_iso.m_thickness);
  list.Add(m_iso.m_hersteller);
  list.Add(m_iso.m_gruppe);
  list.Add(m_iso.m_produkt);
  list.Add(m_iso.m_reihe);
  list.Add(m_iso.m_ignoreSeries);
  list.Add(m_iso.m_lambda);
  list.Add(m_reserved);
  list.Add(m_id);
  return list.AddEnd();
}

bool LeitungsMaterialEintrag::fromString(const CString& text) {
  CVxSubStr list;
  if (!list.GetInit(text, L':')) return false;
  CString v[kValueCount];
  bool present[kValueCount] = {};
  // Get hands out the values in order, so all are fetched first and then used by index. A short
  // line simply leaves the later ones marked as not present.
  for (int i = 0; i < kValueCount; ++i) present[i] = list.Get(v[i]);
  // Missing or unreadable values keep the entry's defaults.
  auto text_ = [&](int i, CString& out) {
    if (present[i]) out = v[i];
  };
  auto int_ = [&](int i, int& out) {
    if (present[i]) ParseWholeInt(v[i], out);
  };
  text_(0, m_name);
  text_(2, m_rigidKey);
  text_(3, m_flexKey);
  const CString legacyName = v[4];
  int legacyIndex = -1;
  int_(5, legacyIndex);
  int_(6, m_iso.m_thickness);
  text_(7, m_iso.m_hersteller);
  text_(8, m_iso.m_gruppe);
  text_(9, m_iso.m_produkt);
  text_(10, m_iso.m_reihe);
  int_(11, m_iso.m_ignoreSeries);
  if (present[12]) ParseWholeDouble(v[12], m_iso.m_lambda);
  int_(13, m_reserved);
  int_(14, m_id);
  // Runs after the plain values because it replaces the insulation selection read above.
  if (legacyIndex >= 0 && !legacyName.IsEmpty()) convertLegacyInsulation(legacyName, legacyIndex);
  // A line that yields no name, no pipe key and no insulation series counts as unreadable, and the
  // callers discard the entry.
  return !m_name.IsEmpty() || !m_rigidKey.IsEmpty() || !m_flexKey.IsEmpty() || !m_iso.m_reihe.IsEmpty();
}

// Translates an insulation given by list name and index into the four catalogue keys. The name is
// mapped to a product key, the product is looked up below "NESY", and the series below the
// product. The keys are set only once all of these were found.
void LeitungsMaterialEintrag::convertLegacyInsulation(const CString& name, int seriesIndex) {
  CString legacy = name;
  if (legacy.Find(L'#') >= 0) legacy = vxStrUtil::GetSubStr(name, 3, L'#');
  const CString productKey = MapOldDaemmListName(legacy);
  if (productKey.IsEmpty()) return;
  IsoManager2K* catalogue = GetIsoManager();
  IsoBaseObject* hersteller = catalogue ? catalogue->findChild(L"NESY", true) : nullptr;
  IsoBaseObject* product = hersteller ? hersteller->findGrandchild(productKey, CString()) : nullptr;
  if (!product) return;
  CString seriesName;
  // Index 0 and index 2 both lead to series "100"; they differ in that 0 also sets the flag to
  // ignore the series. Index 3 gives "200", and anything above changes nothing.
  switch (seriesIndex) {
    case 0: seriesName = L"100", m_iso.m_ignoreSeries = 1; break;
    case 1: seriesName = L"50", m_iso.m_ignoreSeries = 0; break;
    case 2: seriesName = L"100", m_iso.m_ignoreSeries = 0; break;
    case 3: seriesName = L"200", m_iso.m_ignoreSeries = 0; break;
    default: return;
  }
  IsoBaseObject* series = product->findChildByKeyOrName(seriesName, CString());
  if (!series) return;
  m_iso.m_hersteller = hersteller->m_key;
  // The product was found as a grandchild of the manufacturer, so its parent is the group in
  // between.
  m_iso.m_gruppe = product->m_parent->m_key;
  m_iso.m_produkt = product->m_key;
  m_iso.m_reihe = series->m_key;
}

// ---------------------------------------------------------------- the list

MaterialEintragsManager& GetMaterialEintragsManager() {
  // One list for the whole module, created on first use. The dialog edits this very object.
  static MaterialEintragsManager manager;
  return manager;
}

// Gives the trade's name for the drawing variables, for example "DIN1988" for code 3, and an empty
// text outside 1 to 7. The last result is cached until the code changes; INT_MIN forces the first
// lookup. Changing a name here would cut off the entries already stored under it.
CString MaterialEintragsManager::getTradeName() const {
  static int cachedCode = INT_MIN;
  static CString cachedName;
  if (cachedCode != m_tradeCode) {
    static const wchar_t* const names[] = {L"Heizung",  L"Kaelte", L"DIN1988",  L"DIN1986",
                                           L"Lueftung", L"Gas",    L"Sprinkler"};
    cachedName = m_tradeCode >= 1 && m_tradeCode <= 7 ? names[m_tradeCode - 1] : L"";
    cachedCode = m_tradeCode;
  }
  return cachedName;
}

// Only stores the tables and defaults. Entries loaded earlier keep their old state until
// resolveAllPipeTables is called.
void MaterialEintragsManager::setPipeSystems(DimTabBufferClass* tables, const CString& defaultRigid,
                                             const CString& defaultFlexible) {
  m_tables = tables;
  m_defaultRigid = defaultRigid;
  m_defaultFlexible = defaultFlexible;
}

LeitungsMaterialEintrag* MaterialEintragsManager::getEintrag(int id) const {
  for (LeitungsMaterialEintrag* e : m_entries)
    if (e->m_id == id) return e;
  return nullptr;
}

// Compares exactly, including case. Names need not be unique; the first match wins.
LeitungsMaterialEintrag* MaterialEintragsManager::findByName(const CString& name) const {
  for (LeitungsMaterialEintrag* e : m_entries)
    if (e->m_name == name) return e;
  return nullptr;
}

CString MaterialEintragsManager::getEntryName(int id) const {
  const LeitungsMaterialEintrag* e = getEintrag(id);
  return e ? e->m_name : CString();
}

// nullptr can mean an unknown id as well as an entry without a resolved table on that side.
DimTabClass* MaterialEintragsManager::getPipeTable(int id, bool rigid) const {
  const LeitungsMaterialEintrag* e = getEintrag(id);
  return e ? (rigid ? e->m_rigidTable : e->m_flexTable) : nullptr;
}

const IsoSelection* MaterialEintragsManager::getIsoSelection(int id) const {
  const LeitungsMaterialEintrag* e = getEintrag(id);
  return e ? &e->m_iso : nullptr;
}

bool MaterialEintragsManager::anyIgnoresInsulationSeries() const {
  for (const LeitungsMaterialEintrag* e : m_entries)
    if (e->m_iso.m_ignoreSeries) return true;
  return false;
}

// Builds a text such as "|<ohne Zuweisung>|1: PE|2: Stahl". The numbers are positions in the list,
// counted from 1, and not ids, so they shift when a row is inserted or removed.
CString MaterialEintragsManager::getChoiceList() const {
  CString list = L"|" + ModuleTranslate(L"@Umgebungsdialog@<ohne Zuweisung>");
  for (size_t i = 0; i < m_entries.size(); ++i) {
    CString item;
    item.Format(L"|%d: %s", static_cast<int>(i) + 1, m_entries[i]->m_name.GetString());
    list += item;
  }
  return list;
}

// Turns the stored keys into table pointers and names. Both sides are described by references into
// the entry, so the one loop below writes directly to its rigid and flexible fields.
void MaterialEintragsManager::resolvePipeTables(LeitungsMaterialEintrag& e) const {
  struct Side {
    bool rigid;
    CString& key;
    const CString& fallback;
    DimTabClass*& table;
    CString& name;
    CString& shortName;
    CString& display;
  } sides[] = {{true, e.m_rigidKey, m_defaultRigid, e.m_rigidTable, e.m_rigidTableName, e.m_rigidShortName,
                e.m_rigidDisplayName},
               {false, e.m_flexKey, m_defaultFlexible, e.m_flexTable, e.m_flexTableName, e.m_flexShortName,
                e.m_flexDisplayName}};
  for (Side& s : sides) {
    if (s.key.IsEmpty() || !m_tables) continue;
    s.table = m_tables->GetTab(s.rigid, s.key);
    if (!s.table) {
      // A key that the tables do not know is replaced by the default in the entry itself, so the
      // default is also what gets saved next time.
      s.key = s.fallback;
      s.table = s.key.IsEmpty() ? nullptr : m_tables->GetTab(s.rigid, s.key);
    }
    if (!s.table) continue;
    s.name = s.table->m_sName;
    s.shortName = s.table->m_sKurzbez;
    s.display = s.table->m_sName;
    m_tables->TranslateName(s.display);
  }
}

void MaterialEintragsManager::resolveAllPipeTables() {
  for (LeitungsMaterialEintrag* e : m_entries) resolvePipeTables(*e);
}

// One more than the largest id, not the first gap: 0, 1 and 5 give 6, and an empty list gives 0.
// The sum is formed in long long so that it cannot overflow; close to INT_MAX the smallest unused
// id is searched instead.
int MaterialEintragsManager::nextFreeId() const {
  long long largest = -1;
  for (const LeitungsMaterialEintrag* e : m_entries)
    if (e->m_id > largest) largest = e->m_id;
  if (largest + 1 < INT_MAX) return static_cast<int>(largest + 1);
  for (int id = 0;; ++id)
    if (!getEintrag(id)) return id;
}

int MaterialEintragsManager::findIdByIsoText(const CString& text) const {
  if (text.IsEmpty()) return -1;
  for (const LeitungsMaterialEintrag* e : m_entries)
    if (e->m_iso.m_text1 == text) return e->m_id;
  return -1;
}

LeitungsMaterialEintrag* MaterialEintragsManager::appendEintrag() {
  m_entries.push_back(new LeitungsMaterialEintrag);
  return m_entries.back();
}

LeitungsMaterialEintrag* MaterialEintragsManager::addNewEintrag() {
  // Determined before the entry is appended, so the new entry's own initial id plays no part.
  const int id = nextFreeId();
  LeitungsMaterialEintrag* entry = appendEintrag();
  entry->m_id = id;
  return entry;
}

bool MaterialEintragsManager::takeOverIsoSelections(const IsoSelectionList& choices) {
  for (const auto& choice : choices) {
    // Empty choices and those whose text is blank or "*" are skipped; each of the others becomes a
    // new entry named after its second text.
    if (!choice || choice->m_text1.IsEmpty() || choice->m_text1 == L"*") continue;
    LeitungsMaterialEintrag* entry = addNewEintrag();
    entry->m_iso = *choice;
    entry->m_name = choice->m_text2;
  }
  return true;
}

// Stores a copy that the list owns. An index that is negative or at or beyond the end appends. An
// id that is still free is kept, which preserves ids when a drawing is loaded; with ids 0 to 3 in
// the list, an entry with id 2 becomes 4 and one with id 9 stays 9.
void MaterialEintragsManager::insertEntry(const LeitungsMaterialEintrag& entry, int index) {
  // Has to be decided before the copy joins the list, as getEintrag would otherwise find the copy
  // itself and treat each id as taken.
  const bool fresh = entry.m_id < 0 || getEintrag(entry.m_id) != nullptr;
  auto* copy = new LeitungsMaterialEintrag(entry);
  if (index < 0 || index >= GetSize())
    m_entries.push_back(copy);
  else
    m_entries.insert(m_entries.begin() + index, copy);
  resolvePipeTables(*copy);
  if (fresh) copy->m_id = nextFreeId();
}

bool MaterialEintragsManager::insertFromString(const CString& text, int index) {
  LeitungsMaterialEintrag entry;
  if (!entry.fromString(text)) return false;
  insertEntry(entry, index);
  return true;
}

// The list owns its entries, so the entry is deleted as well as taken out. The ids of the others
// do not change.
void MaterialEintragsManager::removeAt(int index) {
  if (index < 0 || index >= GetSize()) return;
  delete m_entries[static_cast<size_t>(index)];
  m_entries.erase(m_entries.begin() + index);
}

void MaterialEintragsManager::deleteAll() {
  for (LeitungsMaterialEintrag* e : m_entries) delete e;
  m_entries.clear();
}

// Own insulation needs both a thickness and a conductivity above 1e-6. The first entry that lacks
// one is reported by its row, counted from 1, and 0 is returned; 1 means that all entries pass.
int MaterialEintragsManager::checkOwnInsulation() const {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const IsoSelection& iso = m_entries[i]->m_iso;
    if (iso.m_ignoreSeries == 1 && (iso.m_thickness == 0 || iso.m_lambda <= 1e-6)) {
      CString text;
      text.Format(ModuleTranslate(L"Zeile %d:\nDämmstoff ohne Angabe der Dicke ist ungültig!"),
                  static_cast<int>(i) + 1);
      ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
      return 0;
    }
  }
  return 1;
}

// ---------------------------------------------------------------- the drawing

CString MaterialEintragsManager::variableName(int position) const {
  // Position 0 of the heating trade gives "LEITUNGSTYPEN_Heizung_0". The number is the place in
  // the list, not the id.
  CString name;
  name.Format(L"%s_%s_%d", L"LEITUNGSTYPEN", getTradeName().GetString(), position);
  return name;
}

void MaterialEintragsManager::saveToDrawing() const {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  // Empties the old variables before writing, as the list may have become shorter. After going
  // from 5 entries to 3, numbers 3 and 4 stay behind empty, and loadFromDrawing stops at the first
  // empty one.
  for (int n = 0;; ++n) {
    CString value;
    if (!cad->getStringVariable(module, variableName(n), value, 2)) break;
    cad->setStringVariable(module, variableName(n), CString(), 2);
  }
  for (int n = 0; n < GetSize(); ++n) cad->storeStringVariable(module, variableName(n), GetAt(n)->toString(), 2);
}

void MaterialEintragsManager::loadFromDrawing() {
  // The list is emptied first, so without a CAD connection it ends up empty.
  deleteAll();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  for (int n = 0; n < INT_MAX; ++n) {
    CString value;
    if (!cad->getStringVariable(module, variableName(n), value, 2) || value.IsEmpty()) break;
    // A line that cannot be read is passed over and the later ones move up. insertEntry also
    // resolves the pipe keys, for which setPipeSystems must have been called before; otherwise
    // resolveAllPipeTables has to follow.
    insertFromString(value, -1);
  }
}

// ---------------------------------------------------------------- ".lme" files

bool MaterialEintragsManager::importItem(const CString& source, int& asked) {
  CString text = source;
  text.Remove(L'\u2248');
  LeitungsMaterialEintrag read;
  if (!read.fromString(text)) return false;
  if (LeitungsMaterialEintrag* existing = findByName(read.m_name)) {
    // asked is shared by all items of one file and records a Yes, after which further equal names
    // are overwritten without a question. A No keeps the existing entry and still counts as
    // handled.
    if (!asked && ShowModuleMessageBox(ModuleTranslate(L"Bereits vorhandene gleichnamige Einträge überschreiben?"),
                                       MB_YESNO | MB_ICONQUESTION) != IDYES)
      return true;
    const int id = existing->m_id;
    *existing = read;
    // The id survives the overwrite, so whatever refers to the entry by its id now gets the new
    // values.
    existing->m_id = id;
    resolvePipeTables(*existing);
    asked = 1;
    return true;
  }
  insertEntry(read, -1);
  return true;
}

bool MaterialEintragsManager::readTree(CNode* root, bool quiet) {
  if (!root) return false;
  // A file marked for another trade is refused before anything is read; quiet only suppresses the
  // message. A tree without the GWK leaf is accepted.
  if (const CLeaf* trade = root->FindLeaf(L"GWK"); trade && trade->GetOnlyValue(L':') != GetNetKey()) {
    if (!quiet)
      ShowModuleMessageBox(ModuleTranslate(L"Material-Einträge sind für ein anderes Gewerk bestimmt."),
                           MB_OK | MB_ICONINFORMATION);
    return false;
  }
  const CNode* data = root->FindChild(L"MATERIALDATEN");
  if (!data) return true;
  int asked = 0;
  POSITION pos = data->GetFirstLeafPos();
  while (pos) {
    const CLeaf* leaf = data->GetNextLeaf(pos);
    // Items are added one by one, and one that cannot be read does not stop the rest.
    if (leaf && leaf->GetName() == L"MATERIALITEM") importItem(leaf->GetRawData(), asked);
  }
  return true;
}

bool MaterialEintragsManager::readFile(const CString& path) {
  if (path.IsEmpty()) return false;
  // A file that does not read as a whole tree is refused whole.
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(path, 0));
  if (!tree) return false;
  readTree(tree.get(), false);
  return true;
}

void MaterialEintragsManager::writeItems(CNode* node) const {
  if (!node) return;
  for (const LeitungsMaterialEintrag* e : m_entries) {
    CLeaf* leaf = node->AddLeaf(L"MATERIALITEM", L"");
    // Stored raw, since the text itself is full of ':'; importItem gets it back through
    // GetRawData.
    leaf->SetRawData(e->toString());
  }
}

// The node names must match those that readTree and the dialog's file check look for, and GWK is
// what lets readTree recognise files of another trade.
bool MaterialEintragsManager::writeFile(const CString& path) const {
  if (path.IsEmpty()) return false;
  CNode root(L"MATERIALEINTRAEGE");
  root.AddLeaf(L"VERSION", L"1");
  root.AddLeaf(L"GWK", GetNetKey());
  root.AddLeaf(L"COMMENT", L"Vexaro MaterialEinträge");
  writeItems(root.AddChild(L"MATERIALDATEN"));
  return root.WriteToFile(path, false, true, true, 0, L':');
}
