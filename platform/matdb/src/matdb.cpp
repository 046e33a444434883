// The matdb call interface over the catalogue store: catalogues, nodes,
// rows, typed cells, keys and articles, and the function table.
#include "matdb/matdb.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string>
#include <vector>

#include "Store.h"
#include "matdb/MatManager.h"

using namespace matdb::detail;

namespace {

Store& store() { return Store::instance(); }

// Process-wide counter behind matdbGetReadCount and matdbResetReadCount. The public read functions
// raise it before they resolve their handles, so a read that fails counts as well.
long long g_readCount = 0;

// Keeps a readable message for the failures that concern the file.
int report(int result, Catalogue* cat) {
  // Without a catalogue there is no path to put in a message, so the code passes through and
  // whatever the lookup recorded stays the last error.
  if (!cat) return result;
  // Only these codes replace the last error. A success or any other code, for example
  // MATDB_ERR_TYPE, leaves an earlier message in place. The result itself is returned unchanged,
  // so callers can wrap a call in report() directly in their return statement.
  switch (result) {
    case MATDB_ERR_READONLY: store().setError(result, L"Datei: " + cat->path().wstring()); break;
    case MATDB_ERR_LOCKED:
      store().setError(result, L"Materialdatenbank ist durch ein anderes Programm gesperrt: " + cat->path().wstring());
      break;
    case MATDB_ERR_CORRUPT:
    case MATDB_ERR_IO:
      store().setError(result,
                       L"Materialdatenbank kann nicht gelesen oder geschrieben werden: " + cat->path().wstring());
      break;
    default: break;
  }
  return result;
}

// Returns the current catalogue opened, or null with the reason in error. ensureOpen runs on each
// call, so callers may query the catalogue at once and need no open step of their own.
Catalogue* currentCatalogue(int& error) {
  const MATCATALOG slot = store().current();
  // Slot 0 means that no catalogue is selected. That is why a handle with slot 0 can never name a
  // real catalogue.
  if (slot == 0) {
    error = store().setError(MATDB_ERR_NO_CATALOG, L"Kein Katalog ausgewählt.");
    return nullptr;
  }
  error = store().ensureOpen(slot);
  return error ? nullptr : store().get(slot);
}

// Catalogue and local id of a table handle; 0 is the current catalogue's
// root where allowed.
Catalogue* nodeTarget(MATHANDLE node, bool allowRoot, uint32_t& local, int& error) {
  if (node == 0) {
    if (!allowRoot) {
      error = MATDB_ERR_HANDLE;
      return nullptr;
    }
    // The root has no handle of its own. Local id 0 stands for it, so what handle 0 refers to
    // changes with matdbActivateCatalog.
    local = 0;
    return currentCatalogue(error);
  }
  local = localOf(node);
  // Only ids with the node bit are tables. 0x01800003 is slot 1, local 0x800003, and passes;
  // 0x01000003 has the same slot but is a key and gives MATDB_ERR_HANDLE.
  if (!isNodeLocal(local)) {
    error = MATDB_ERR_HANDLE;
    return nullptr;
  }
  // A handle other than 0 carries its own slot, so it works whatever catalogue is current.
  return store().openedForHandle(node, error);
}

// A key handle of another catalogue stands for its key text in this one.
int rowIn(Catalogue* cat, MATHANDLE row, bool create, uint32_t& local) {
  // A local id of 0 names no row, even when the slot bits are set: 0x02000000 is rejected just as
  // 0 is.
  if (row == 0 || localOf(row) == 0) return MATDB_ERR_HANDLE;
  // Within the same catalogue the local id is taken as it stands, key or node, and without
  // checking that it exists.
  if (slotOf(row) == cat->slot()) {
    local = localOf(row);
    return MATDB_OK;
  }
  int error = MATDB_OK;
  Catalogue* other = store().openedForHandle(row, error);
  if (!other) return error;
  // Only keys can cross catalogues, because a key is identified by its text. A node id means
  // nothing outside its own file.
  if (isNodeLocal(localOf(row))) return MATDB_ERR_HANDLE;
  std::wstring text;
  if (const int r = other->keyText(localOf(row), text)) return r;
  // Local ids differ between files for the same text: handle 0x02000005 with text "A" may be local
  // 9 in slot 1. With create unset a text unknown to cat is an error; with create set it is added,
  // which writes to the catalogue, so callers check isReadOnly() first.
  return create ? cat->createKey(text, local) : cat->findKey(text, local);
}

// Shared path of the typed reads and GetStringValueEx: table to catalogue, row to local id, then
// the cell. catOut receives the table's catalogue, which callers need to interpret a handle cell;
// it is set only once both handles are resolved.
int readCell(MATHANDLE table, MATHANDLE row, int sub, int column, CellValue& value, Catalogue** catOut = nullptr) {
  matdb::detail::CountRead();
  uint32_t node = 0, local = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(table, false, node, error);
  if (!cat) return error;
  // A row key whose text this catalogue does not know cannot have a cell here, so the caller sees
  // an ordinary missing cell. The lookup does not create the key, which keeps reading free of
  // writes.
  if (const int r = rowIn(cat, row, false, local)) return r == MATDB_ERR_NO_KEY ? MATDB_ERR_NO_CELL : r;
  if (catOut) *catOut = cat;
  return report(cat->readCell(node, local, sub, column, value), cat);
}

// Shared path of the typed writes. For a handle cell it replaces value.integer with the local id
// that gets stored, so the argument is changed for the caller.
int writeCell(MATHANDLE table, MATHANDLE row, int sub, int column, CellValue& value) {
  uint32_t node = 0, local = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(table, false, node, error);
  if (!cat) return error;
  // Must come before rowIn, which may insert a key text into the catalogue.
  if (cat->isReadOnly()) return report(MATDB_ERR_READONLY, cat);
  if (const int r = rowIn(cat, row, true, local)) return report(r, cat);
  if (value.type == kCellHandle && value.integer != 0) {  // 0 is "no handle"
    uint32_t target = 0;
    // The target is stored without its slot, since slots belong to the running process and not to
    // the file. Writing 0x03000007 into a table of slot 1 looks up the key text in slot 3, finds
    // or creates it in slot 1, say as 0x12, and stores 0x12. matdbReadCellHandle then returns
    // 0x01000012.
    if (const int r = rowIn(cat, static_cast<MATHANDLE>(value.integer), true, target)) return report(r, cat);
    value.integer = target;
  }
  return report(cat->writeCell(node, local, sub, column, value), cat);
}

// Shortest decimal text that reads back to the same number, with a point as separator in any
// locale. A single must be narrowed first: 0.1f formatted as a double would give
// 0.10000000149011612 instead of 0.1.
std::wstring formatReal(double v, bool single) {
  char buf[64];
  const auto r =
      single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)) : std::to_chars(buf, buf + sizeof buf, v);
  // The buffer holds plain ASCII, so each char widens directly. to_chars writes no terminator,
  // hence the end pointer.
  return std::wstring(buf, r.ptr);
}

}  // namespace

namespace matdb::detail {
void CountRead() { ++g_readCount; }
}  // namespace matdb::detail

long long matdbGetReadCount() { return g_readCount; }

void matdbResetReadCount() { g_readCount = 0; }

// Empties a row but keeps it in the table's order; matdbRemoveRow takes the row itself out.
int matdbClearRow(MATHANDLE table, MATHANDLE row) {
  uint32_t local = 0, rowLocal = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(table, false, local, error);
  if (!cat) return error;
  if (cat->isReadOnly()) return report(MATDB_ERR_READONLY, cat);
  // The row is only looked up, never created. If its key text is unknown to this catalogue the
  // table cannot contain it, so the missing key is reported as a missing row.
  if (const int r = rowIn(cat, row, false, rowLocal)) return r == MATDB_ERR_NO_KEY ? MATDB_ERR_NOT_FOUND : r;
  return report(cat->clearRow(local, rowLocal), cat);
}

// Makes the handle's catalogue current, so that calls working on the current catalogue, such as
// matdbGetKeyHandle or handle 0 as root, refer to the same file as the handle.
int matdbPrepare(MATHANDLE handle) {
  const MATCATALOG slot = matdbGetHandleCatalog(handle);
  if (slot == 0) return MATDB_ERR_HANDLE;
  // Nothing to switch; this path does not touch the file.
  if (slot == store().current()) return MATDB_OK;
  return matdbActivateCatalog(slot);
}

// ---------------------------------------------------------------- setup

int matdbSetFolders(const CString& catalogueFolder, const CString& userFolder) {
  store().setFolders(toUtf8(catalogueFolder.str()), toUtf8(userFolder.str()));
  return MATDB_OK;
}

void matdbSetLanguage(const CString& language) { store().setLanguage(language.str()); }

// Hands out the last recorded message and its code. Reading them does not reset them.
int matdbGetLastError(CString& message) {
  message = store().lastMessage();
  return store().lastError();
}

// Closes every catalogue and commits pending changes on the way. Call matdbFlush(0) first when
// they are to be dropped.
int matdbRelease() { return store().closeAll(true); }

void matdbBeginReadScope() { store().beginReadScope(); }

void matdbEndReadScope() { store().endReadScope(); }

// ---------------------------------------------------------------- catalogues

MATCATALOG matdbGetCatalog(int index) { return store().catalogAt(index); }

int matdbActivateCatalog(MATCATALOG catalog) {
  // Opening comes first, so a catalogue that fails to open leaves the previous one current.
  if (const int r = store().ensureOpen(catalog)) return r;
  store().setCurrent(catalog);
  return MATDB_OK;
}

// Takes the slot from the top 8 bits, for keys and nodes alike: 0x02800001 gives 2. The handle is
// not checked against the store.
MATCATALOG matdbGetHandleCatalog(MATHANDLE handle) { return handle ? static_cast<MATCATALOG>(slotOf(handle)) : 0; }

// Needs only the store's entry and does not open the file, so catalogues can be listed by name
// through matdbGetCatalog cheaply.
int matdbGetCatalogName(MATCATALOG catalog, CString& name) {
  Catalogue* cat = store().get(catalog);
  if (!cat) return MATDB_ERR_NO_CATALOG;
  name = cat->name();
  return MATDB_OK;
}

// Finds a catalogue by name, opens it and makes it current. An unknown name records a message and
// leaves the current catalogue as it was.
int matdbSelectCatalog(const CString& name) {
  const MATCATALOG slot = store().catalogByName(name.str());
  if (slot == 0)
    return store().setError(MATDB_ERR_FILE_NOT_FOUND, L"Materialdatenbank nicht gefunden: \"" + name.str() + L"\"");
  return matdbActivateCatalog(slot);
}

// One return value for two results: the slot of the catalogue that is now current, or the error
// code negated.
int matdbOpenFile(const CString& name) {
  const int r = matdbSelectCatalog(name);
  return r ? -r : store().current();
}

int matdbSetCurrentFile(const CString& name) { return matdbSelectCatalog(name); }

MATCATALOG matdbGetCurrentCatalog() { return store().current(); }

// ---------------------------------------------------------------- nodes

int matdbFindNode(MATHANDLE parent, const CString& name, MATHANDLE& node) {
  matdb::detail::CountRead();
  uint32_t local = 0, found = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(parent, true, local, error);
  // The catalogue's own nodes win. The dotted form below is tried only after this lookup fails, so
  // a node is not hidden by a catalogue of the same name.
  int r = cat ? cat->findChild(local, name.str(), found) : error;
  if (r == MATDB_OK) {
    node = makeHandle(cat->slot(), found);
    return MATDB_OK;
  }
  // "<catalogue>.<path>" from the root of another catalogue.
  const size_t dot = name.str().find(L'.');
  // Applies only to a search from the root. MATDB_ERR_NO_CATALOG is let through so that a full
  // name works before any catalogue has been selected; other errors, such as a locked file, are
  // returned as they are.
  if (parent == 0 && dot != std::wstring::npos && (r == MATDB_ERR_NOT_FOUND || r == MATDB_ERR_NO_CATALOG)) {
    const MATCATALOG slot = store().catalogByName(name.str().substr(0, dot));
    if (slot != 0 && store().ensureOpen(slot) == MATDB_OK) {
      Catalogue* other = store().get(slot);
      // Only the first dot splits off the catalogue: "K.A.B" looks for "A.B" in catalogue "K". The
      // current catalogue is not switched; the returned handle carries the other slot.
      if (other->findChild(0, name.str().substr(dot + 1), found) == MATDB_OK) {
        node = makeHandle(slot, found);
        return MATDB_OK;
      }
    }
  }
  // A failed second search falls back to the code of the first one.
  return report(r, cat);
}

int matdbGetFirstChild(MATHANDLE parent, MATHANDLE& child) {
  matdb::detail::CountRead();
  uint32_t local = 0, found = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(parent, true, local, error);
  if (!cat) return error;
  const int r = cat->firstChild(local, found);
  // The output handle is written only on success, here and in the other navigation calls, so a
  // caller's variable keeps its value when there is nothing to return.
  if (r == MATDB_OK) child = makeHandle(cat->slot(), found);
  return report(r, cat);
}

int matdbGetNextChild(MATHANDLE node, MATHANDLE& next) {
  matdb::detail::CountRead();
  uint32_t local = 0, found = 0;
  int error = MATDB_OK;
  // The root is refused here, as it has no siblings.
  Catalogue* cat = nodeTarget(node, false, local, error);
  if (!cat) return error;
  const int r = cat->nextChild(local, found);
  if (r == MATDB_OK) next = makeHandle(cat->slot(), found);
  return report(r, cat);
}

int matdbGetNodeName(MATHANDLE node, CString& name) {
  matdb::detail::CountRead();
  uint32_t local = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(node, false, local, error);
  if (!cat) return error;
  std::wstring text;
  const int r = cat->nodeName(local, text);
  if (r == MATDB_OK) name = text;
  return report(r, cat);
}

int matdbGetFullName(MATHANDLE node, CString& name) {
  matdb::detail::CountRead();
  uint32_t local = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(node, false, local, error);
  if (!cat) return error;
  std::wstring full;
  // Climbs from the node to the root and puts each name in front. For C below B below A, full
  // becomes "C", "B.C", "A.B.C". The root, id 0, ends the loop and adds no name. An error on the
  // way returns before name is touched.
  while (local != 0) {
    std::wstring part;
    uint32_t parent = 0;
    if (const int r = cat->nodeName(local, part)) return report(r, cat);
    if (const int r = cat->parentOf(local, parent)) return report(r, cat);
    full = full.empty() ? part : part + L"." + full;
    local = parent;
  }
  name = full;
  return MATDB_OK;
}

int matdbGetDisplayName(MATCATALOG catalog, CString& name) {
  matdb::detail::CountRead();
  // Catalogue 0 asks for the current one.
  const MATCATALOG slot = catalog ? catalog : store().current();
  if (const int r = store().ensureOpen(slot)) return r;
  Catalogue* cat = store().get(slot);
  uint32_t table = 0;
  if (cat->findChild(0, L"StringTable", table) != MATDB_OK)
    return store().setError(MATDB_ERR_NOT_FOUND, L"Katalog \"" + cat->name() + L"\" hat keine StringTable.");
  CellValue value;
  uint32_t row = 0;
  const std::wstring& language = store().language();
  // For a language other than DE the row "NAME_" plus the language is tried first, "NAME_EN" for
  // EN. A missing key, missing cell, other type or empty text is no error here; the plain "NAME"
  // row below then serves as the default.
  if (language != L"DE" && cat->findKey(L"NAME_" + language, row) == MATDB_OK &&
      cat->readCell(table, row, 0, 0, value) == MATDB_OK && value.type == kCellText && !value.text.empty()) {
    name = value.text;
    return MATDB_OK;
  }
  if (cat->findKey(L"NAME", row) != MATDB_OK) return MATDB_ERR_NO_CELL;
  if (const int r = cat->readCell(table, row, 0, 0, value)) return report(r, cat);
  if (value.type != kCellText) return MATDB_ERR_TYPE;
  name = value.text;
  return MATDB_OK;
}

// Returns the count itself, so a failure can only show as -1. The error code is not passed on.
int matdbGetColumnCount(MATHANDLE table) {
  matdb::detail::CountRead();
  uint32_t local = 0;
  int error = MATDB_OK, count = 0;
  Catalogue* cat = nodeTarget(table, false, local, error);
  if (!cat || cat->columnCount(local, count) != MATDB_OK) return -1;
  return count;
}

int matdbCreateTable(MATHANDLE parent, const CString& name, int kind, const int* columnTypes, int columnCount,
                     const CString& comment, MATHANDLE& table) {
  uint32_t local = 0, created = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(parent, true, local, error);
  if (!cat) return error;
  // A null layout is accepted only with a count of 0, which gives an empty vector and so a table
  // without a column layout. The check must precede the vector, which reads columnCount elements
  // from the pointer.
  if (columnCount < 0 || (columnCount > 0 && !columnTypes)) return MATDB_ERR_ARGUMENT;
  const std::vector<int> layout(columnTypes, columnTypes + columnCount);
  const int r = cat->createNode(local, name.str(), kind, 0, layout, comment.str(), created);
  if (r == MATDB_OK) table = makeHandle(cat->slot(), created);
  return report(r, cat);
}

// Same path as matdbCreateTable, but with flags from the caller and with neither column layout nor
// comment.
int matdbCreateNode(MATHANDLE parent, const CString& name, int kind, int flags, MATHANDLE& node) {
  uint32_t local = 0, created = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(parent, true, local, error);
  if (!cat) return error;
  const int r = cat->createNode(local, name.str(), kind, flags, {}, std::wstring(), created);
  if (r == MATDB_OK) node = makeHandle(cat->slot(), created);
  return report(r, cat);
}

int matdbDeleteNode(MATHANDLE node) {
  uint32_t local = 0;
  int error = MATDB_OK;
  // Handle 0 is refused, so the root cannot be deleted by passing an unset handle.
  Catalogue* cat = nodeTarget(node, false, local, error);
  return cat ? report(cat->deleteNode(local), cat) : error;
}

int matdbRenameNode(MATHANDLE node, const CString& name) {
  uint32_t local = 0, parent = 0, existing = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(node, false, local, error);
  if (!cat) return error;
  if (const int r = cat->parentOf(local, parent)) return report(r, cat);
  // Names must stay unique among siblings. Finding the node itself is no conflict, so renaming it
  // to the name it already has passes. A failed lookup counts as a free name.
  if (cat->findChild(parent, name.str(), existing) == MATDB_OK && existing != local) return MATDB_ERR_EXISTS;
  return report(cat->renameNode(local, name.str()), cat);
}

int matdbDeleteContents(MATHANDLE table) {
  uint32_t local = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(table, false, local, error);
  return cat ? report(cat->deleteContents(local), cat) : error;
}

// ---------------------------------------------------------------- rows

int matdbGetFirstRow(MATHANDLE table, MATHANDLE& row) {
  matdb::detail::CountRead();
  uint32_t local = 0, found = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(table, false, local, error);
  if (!cat) return error;
  const int r = cat->firstRow(local, found);
  // A row is a key or a node. Both fit into the 24 local bits and keep the node bit, so the handle
  // tells the caller which one it is.
  if (r == MATDB_OK) row = makeHandle(cat->slot(), found);
  return report(r, cat);
}

int matdbGetNextRow(MATHANDLE table, MATHANDLE row, MATHANDLE& next) {
  matdb::detail::CountRead();
  uint32_t local = 0, rowLocal = 0, found = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(table, false, local, error);
  if (!cat) return error;
  // The row may come from another catalogue and is then matched by key text. A text unknown here
  // returns MATDB_ERR_NO_KEY unchanged.
  if (const int r = rowIn(cat, row, false, rowLocal)) return r;
  const int r = cat->nextRow(local, rowLocal, found);
  if (r == MATDB_OK) next = makeHandle(cat->slot(), found);
  return report(r, cat);
}

// Confirms that child lies directly below parent and returns the child's own handle as the row,
// since a node can itself be a row id. Parent 0 means the root of the current catalogue.
int matdbGetChildRow(MATHANDLE parent, MATHANDLE child, MATHANDLE& row) {
  uint32_t parentLocal = 0, childLocal = 0, actual = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(parent, true, parentLocal, error);
  if (!cat) return error;
  // The slots are compared first, because a local id says nothing about the tree of another file.
  // childLocal is set within this condition and holds the id from here on.
  if (slotOf(child) != cat->slot() || !isNodeLocal(childLocal = localOf(child))) return MATDB_ERR_HANDLE;
  if (const int r = cat->parentOf(childLocal, actual)) return report(r, cat);
  // Only the direct parent counts; a grandchild gives MATDB_ERR_NOT_FOUND.
  if (actual != parentLocal) return MATDB_ERR_NOT_FOUND;
  row = child;
  return MATDB_OK;
}

int matdbAddRow(MATHANDLE table, MATHANDLE row) {
  uint32_t local = 0, rowLocal = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(table, false, local, error);
  if (!cat) return error;
  if (cat->isReadOnly()) return report(MATDB_ERR_READONLY, cat);
  // A key from another catalogue is created here if its text is missing, which is why write
  // protection is tested first.
  if (const int r = rowIn(cat, row, true, rowLocal)) return report(r, cat);
  return report(cat->addRow(local, rowLocal), cat);
}

int matdbRemoveRow(MATHANDLE table, MATHANDLE row) {
  uint32_t local = 0, rowLocal = 0;
  int error = MATDB_OK;
  Catalogue* cat = nodeTarget(table, false, local, error);
  if (!cat) return error;
  if (cat->isReadOnly()) return report(MATDB_ERR_READONLY, cat);
  // Looking the key up without creating it keeps a removal from adding a key text. An unknown text
  // means the row cannot be there.
  if (const int r = rowIn(cat, row, false, rowLocal)) return r == MATDB_ERR_NO_KEY ? MATDB_ERR_NOT_FOUND : r;
  return report(cat->removeRow(local, rowLocal), cat);
}

// ---------------------------------------------------------------- cells

namespace {

// Reads a cell of one of the given kinds; MATDB_ERR_TYPE for another kind.
int readCellOf(std::initializer_list<int> kinds, MATHANDLE table, MATHANDLE row, int sub, int column, CellValue& cell,
               Catalogue** cat = nullptr) {
  // The cell has been filled even when the type is then refused, so callers take its value only on
  // MATDB_OK.
  if (const int r = readCell(table, row, sub, column, cell, cat)) return r;
  return std::find(kinds.begin(), kinds.end(), cell.type) != kinds.end() ? MATDB_OK : MATDB_ERR_TYPE;
}

// Takes the cell by value: callers can pass a temporary, and writeCell can rewrite the integer of
// a handle cell in this copy.
int writeCellOf(CellValue cell, MATHANDLE table, MATHANDLE row, int sub, int column) {
  return writeCell(table, row, sub, column, cell);
}

}  // namespace

// A failed read leaves the value as it was.
int matdbReadCellText(CString& value, MATHANDLE table, MATHANDLE row, int sub, int column) {
  CellValue cell;
  const int r = readCellOf({kCellText}, table, row, sub, column, cell);
  if (r == MATDB_OK) value = cell.text;
  return r;
}

int matdbReadCellInt(int32_t& value, MATHANDLE table, MATHANDLE row, int sub, int column) {
  CellValue cell;
  const int r = readCellOf({kCellInt}, table, row, sub, column, cell);
  // Cells keep 64-bit integers, while matdbWriteCellInt accepts 32 bits, so what it wrote comes
  // back unchanged.
  if (r == MATDB_OK) value = static_cast<int32_t>(cell.integer);
  return r;
}

// Numbers widen: an integer cell reads as a double or float too.
int matdbReadCellDouble(double& value, MATHANDLE table, MATHANDLE row, int sub, int column) {
  CellValue cell;
  const int r = readCellOf({kCellInt, kCellDouble, kCellFloat}, table, row, sub, column, cell);
  // The value sits in a different member depending on the type: an int cell holding 3 reads as 3.0
  // from integer, double and float cells read from real. A text cell gives MATDB_ERR_TYPE, even if
  // it spells a number.
  if (r == MATDB_OK) value = cell.type == kCellInt ? static_cast<double>(cell.integer) : cell.real;
  return r;
}

int matdbReadCellFloat(float& value, MATHANDLE table, MATHANDLE row, int sub, int column) {
  double d = 0.0;
  // Goes through the double read and so accepts the same types; the read is counted once.
  const int r = matdbReadCellDouble(d, table, row, sub, column);
  if (r == MATDB_OK) value = static_cast<float>(d);
  return r;
}

// A handle cell holds a key of its own catalogue, or 0 for "no handle".
int matdbReadCellHandle(MATHANDLE& value, MATHANDLE table, MATHANDLE row, int sub, int column) {
  CellValue cell;
  Catalogue* cat = nullptr;
  const int r = readCellOf({kCellHandle}, table, row, sub, column, cell, &cat);
  // The slot is added back from the table's catalogue. 0 must stay plain 0: combined with slot 1
  // it would become 0x01000000, which a caller testing for 0 would take for a real handle.
  if (r == MATDB_OK) value = cell.integer == 0 ? 0 : makeHandle(cat->slot(), static_cast<uint32_t>(cell.integer));
  return r;
}

int matdbWriteCellText(const CString& value, MATHANDLE table, MATHANDLE row, int sub, int column) {
  return writeCellOf({kCellText, value.str()}, table, row, sub, column);
}

int matdbWriteCellInt(int32_t value, MATHANDLE table, MATHANDLE row, int sub, int column) {
  // The braces fill CellValue in member order: type, text, integer, real. The real writers below
  // therefore pass an empty text and a 0 before their value.
  return writeCellOf({kCellInt, {}, value}, table, row, sub, column);
}

int matdbWriteCellDouble(double value, MATHANDLE table, MATHANDLE row, int sub, int column) {
  return writeCellOf({kCellDouble, {}, 0, value}, table, row, sub, column);
}

int matdbWriteCellFloat(float value, MATHANDLE table, MATHANDLE row, int sub, int column) {
  return writeCellOf({kCellFloat, {}, 0, value}, table, row, sub, column);
}

int matdbWriteCellHandle(MATHANDLE value, MATHANDLE table, MATHANDLE row, int sub, int column) {
  // Still the full handle with its slot; writeCell turns it into a local id of the table's
  // catalogue.
  return writeCellOf({kCellHandle, {}, value}, table, row, sub, column);
}

// ---------------------------------------------------------------- keys

int matdbGetKeyText(MATHANDLE handle, CString& text) {
  matdb::detail::CountRead();
  int error = MATDB_OK;
  Catalogue* cat = store().openedForHandle(handle, error);
  // An unusable handle is reported as a missing key, so callers testing a handle need to expect
  // one code for it. Errors about the file are passed on.
  if (!cat) return error == MATDB_ERR_HANDLE ? MATDB_ERR_NO_KEY : error;
  std::wstring value;
  const int r = cat->keyText(localOf(handle), value);
  if (r == MATDB_OK) text = value;
  return r;
}

// Looks up a text in the current catalogue without creating it. 0 covers no catalogue, an empty
// text and an unknown key alike; matdbCreateKey is the call that adds keys and returns a code.
MATHANDLE matdbGetKeyHandle(const CString& text) {
  matdb::detail::CountRead();
  int error = MATDB_OK;
  Catalogue* cat = currentCatalogue(error);
  uint32_t local = 0;
  if (!cat || text.IsEmpty() || cat->findKey(text.str(), local) != MATDB_OK) return 0;
  return makeHandle(cat->slot(), local);
}

int matdbCreateKey(const CString& text, MATHANDLE& handle) {
  int error = MATDB_OK;
  Catalogue* cat = currentCatalogue(error);
  if (!cat) return error;
  uint32_t local = 0;
  // Only a new text needs write access. A key that already exists passes this test in a
  // write-protected catalogue too.
  if (cat->findKey(text.str(), local) != MATDB_OK && cat->isReadOnly()) return report(MATDB_ERR_READONLY, cat);
  const int r = cat->createKey(text.str(), local);
  if (r == MATDB_OK) handle = makeHandle(cat->slot(), local);
  return report(r, cat);
}

// ---------------------------------------------------------------- articles

int matdbFindArticle(const CString& articleNumber, MATHANDLE& article) {
  matdb::detail::CountRead();
  int error = MATDB_OK;
  Catalogue* cat = currentCatalogue(error);
  if (!cat) return error;
  uint32_t row = 0;
  const int r = cat->findArticle(articleNumber.str(), row);
  // The row id of the article becomes its handle. It carries the slot, so the text calls below
  // still work after another catalogue is made current.
  if (r == MATDB_OK) article = makeHandle(cat->slot(), row);
  return report(r, cat);
}

namespace {

// Reads one text column of an article, in sub 0 of the "Artikel" table. The table is looked up in
// the catalogue of the article handle, not in the current one, so the handle's local id can serve
// as the row directly.
int articleColumn(MATHANDLE article, int column, CString& text) {
  matdb::detail::CountRead();
  int error = MATDB_OK;
  Catalogue* cat = store().openedForHandle(article, error);
  if (!cat) return error;
  uint32_t table = 0;
  if (cat->findChild(0, L"Artikel", table) != MATDB_OK) return MATDB_ERR_NOT_FOUND;
  CellValue cell;
  if (const int r = cat->readCell(table, localOf(article), 0, column, cell)) return report(r, cat);
  if (cell.type != kCellText) return MATDB_ERR_TYPE;
  text = cell.text;
  return MATDB_OK;
}

}  // namespace

int matdbGetArticleText(MATHANDLE article, CString& text) { return articleColumn(article, 1, text); }

int matdbGetArticleLongText(MATHANDLE article, CString& text) { return articleColumn(article, 2, text); }

// ---------------------------------------------------------------- state

bool matdbIsReadOnly() {
  int error = MATDB_OK;
  Catalogue* cat = currentCatalogue(error);
  // No usable catalogue counts as read-only, so a caller that asks before editing is held back in
  // that case too.
  return !cat || cat->isReadOnly();
}

// True means do not save: no catalogue, write-protected or locked. The reason is left as the last
// error for matdbGetLastError.
bool matdbSaveGuard(int /*kind*/) {
  int error = MATDB_OK;
  Catalogue* cat = currentCatalogue(error);
  if (!cat) return true;
  if (cat->saveBlocked()) {
    report(cat->isReadOnly() ? MATDB_ERR_READONLY : MATDB_ERR_LOCKED, cat);
    return true;
  }
  return false;
}

// Ends the pending changes of every catalogue, not just the current one: save 0 drops them, any
// other value commits them.
int matdbFlush(int save) {
  int result = MATDB_OK;
  for (Catalogue* cat : store().all()) {
    if (!save) {
      cat->rollback();
      continue;
    }
    std::wstring message;
    // A failure does not stop the loop, so the remaining catalogues are still committed. Only the
    // first failure is recorded and returned.
    if (const int r = cat->commit(message); r && !result) result = store().setError(r, message);
  }
  return result;
}

// ---------------------------------------------------------------- CMatManager

MATHANDLE CMatManager::GetOrCreateHandle(const CString& key) {
  MATHANDLE handle = 0;
  return matdbCreateKey(key, handle) == MATDB_OK ? handle : 0;
}

int CMatManager::HerstellerNameEx(MATHANDLE table, CString& name) {
  int error = MATDB_OK;
  uint32_t local = 0, strings = 0, row = 0;
  // The table only selects the catalogue, and 0 selects the current one. The value itself is read
  // from that catalogue's StringTable, row "HERSTELLER", column 0.
  Catalogue* cat = nodeTarget(table, true, local, error);
  if (!cat) return error;
  if (cat->findChild(0, L"StringTable", strings) != MATDB_OK) return MATDB_ERR_NOT_FOUND;
  if (cat->findKey(L"HERSTELLER", row) != MATDB_OK) return MATDB_ERR_NO_CELL;
  CellValue cell;
  if (const int r = cat->readCell(strings, row, 0, 0, cell)) return report(r, cat);
  if (cell.type != kCellText) return MATDB_ERR_TYPE;
  name = cell.text;
  return MATDB_OK;
}

// Reads a cell of any of the five types as text, where matdbReadCellText refuses everything but
// text. An int cell 12 gives "12", a float cell 0.1 gives "0.1", a handle cell gives the text of
// its key.
int CMatManager::GetStringValueEx(MATHANDLE table, MATHANDLE row, int column, CString& value, int sub) {
  CellValue cell;
  Catalogue* cat = nullptr;
  if (const int r = readCell(table, row, sub, column, cell, &cat)) return r;
  switch (cell.type) {
    case kCellText: value = cell.text; break;
    case kCellInt: value = std::to_wstring(cell.integer); break;
    case kCellDouble: value = formatReal(cell.real, false); break;
    case kCellFloat: value = formatReal(cell.real, true); break;
    case kCellHandle: {
      std::wstring text;
      // "No handle" reads as an empty string and counts as success; there is no key 0 to look up.
      if (cell.integer == 0) {
        value.Empty();
        break;
      }
      // The cell holds a local id, so its text must come from the table's catalogue, which
      // readCell returned in cat.
      if (const int r = cat->keyText(static_cast<uint32_t>(cell.integer), text)) return r;
      value = text;
      break;
    }
    default: return MATDB_ERR_TYPE;
  }
  return MATDB_OK;
}

int CMatTable::DeleteContents() { return matdbDeleteContents(m_hTable); }

// ---------------------------------------------------------------- table

extern "C" const MatDbFunctions* matdbGetFunctions() {
  // Built once and valid until the program ends, so callers may keep the pointer. Entries are
  // matched to MatDbFunctions by position. Swapping two functions with the same signature, such as
  // matdbGetFirstChild and matdbGetNextChild, would still compile and send calls to the wrong one.
  static const MatDbFunctions functions = {
      MATDB_FUNCTIONS_VERSION,
      matdbSetFolders,
      matdbSetLanguage,
      matdbGetLastError,
      matdbRelease,
      matdbGetCatalog,
      matdbActivateCatalog,
      matdbGetCatalogName,
      matdbSelectCatalog,
      matdbOpenFile,
      matdbSetCurrentFile,
      matdbGetCurrentCatalog,
      matdbFindNode,
      matdbGetFirstChild,
      matdbGetNextChild,
      matdbGetNodeName,
      matdbGetFullName,
      matdbGetDisplayName,
      matdbGetColumnCount,
      matdbCreateNode,
      matdbCreateTable,
      matdbDeleteNode,
      matdbRenameNode,
      matdbDeleteContents,
      matdbGetFirstRow,
      matdbGetNextRow,
      matdbGetChildRow,
      matdbAddRow,
      matdbRemoveRow,
      matdbReadCellText,
      matdbReadCellInt,
      matdbReadCellDouble,
      matdbReadCellFloat,
      matdbReadCellHandle,
      matdbWriteCellText,
      matdbWriteCellInt,
      matdbWriteCellDouble,
      matdbWriteCellFloat,
      matdbWriteCellHandle,
      matdbGetKeyText,
      matdbGetKeyHandle,
      matdbCreateKey,
      matdbFindArticle,
      matdbGetArticleText,
      matdbGetArticleLongText,
      matdbIsReadOnly,
      matdbSaveGuard,
      matdbFlush,
  };
  return &functions;
}
