// Article and material database: catalogues (one file each: the makers'
// catalogues and the user catalogue "USER"), named nodes and tables, rows,
// typed cells and key handles.
//
// Result codes: MATDB_OK (0) on success; reading a cell that does not exist
// gives MATDB_ERR_NO_CELL (12) and leaves the output unchanged; every other
// failure is one of MatDbResult. Everything runs on one thread.
#pragma once

#include <cstdint>

#include "afx/string.h"
#include "matdb/matdbtypes.h"

class CArtikelSet;
class CWnd;

// ---- where the catalogues are
// Catalogue files "<name>.mmd" of the makers and the user catalogue
// "USER.mmd" (created on first use). Closes every open catalogue.
// Without a call: VX_MATDB_DIR, else <installation root>/Matdb, else
// <program folder>/../data/Matdb; the user catalogue beside them unless
// VX_MATDB_USER_DIR names its folder.
int matdbSetFolders(const CString& catalogueFolder, const CString& userFolder);
// Language of display names ("DE", "EN" ...).
void matdbSetLanguage(const CString& language);
// Text of the last failure (file, reason), for messages.
int matdbGetLastError(CString& message);
// Saves pending changes and closes every catalogue.
int matdbRelease();

// ---- catalogues
// Catalogue at an enumeration index ("USER" first), 0 after the last.
MATCATALOG matdbGetCatalog(int index);
// Opens the catalogue and makes it current (lookups with parent 0).
int matdbActivateCatalog(MATCATALOG catalog);
int matdbGetCatalogName(MATCATALOG catalog, CString& name);
int matdbSelectCatalog(const CString& name);
// Opens a material file by its name and makes it current: the catalogue
// (> 0), or the negated result code.
int matdbOpenFile(const CString& name);
int matdbSetCurrentFile(const CString& name);
MATCATALOG matdbGetCurrentCatalog();
// The catalogue a key, node or row handle belongs to; 0 for handle 0.
MATCATALOG matdbGetHandleCatalog(MATHANDLE handle);

// ---- nodes and tables (parent 0: root of the current catalogue)
// A name may be a path with '.' ("DIN1988.Systeme"); a first part that names
// another catalogue is looked up there.
int matdbFindNode(MATHANDLE parent, const CString& name, MATHANDLE& node);
int matdbGetFirstChild(MATHANDLE parent, MATHANDLE& child);
int matdbGetNextChild(MATHANDLE node, MATHANDLE& next);
int matdbGetNodeName(MATHANDLE node, CString& name);
// Path from the catalogue root, parts joined with '.'.
int matdbGetFullName(MATHANDLE node, CString& name);
// Display name of a catalogue (0: the current one) from its "StringTable".
int matdbGetDisplayName(MATCATALOG catalog, CString& name);
// Number of columns (layout or cells), -1 for an unknown table.
int matdbGetColumnCount(MATHANDLE table);
int matdbCreateNode(MATHANDLE parent, const CString& name, int kind, int flags, MATHANDLE& node);
// A table with a column layout (MatDbColumnType codes) and a comment.
int matdbCreateTable(MATHANDLE parent, const CString& name, int kind, const int* columnTypes, int columnCount,
                     const CString& comment, MATHANDLE& table);
int matdbDeleteNode(MATHANDLE node);
int matdbRenameNode(MATHANDLE node, const CString& name);
// Removes all rows and child tables of a table.
int matdbDeleteContents(MATHANDLE table);

// ---- rows
int matdbGetFirstRow(MATHANDLE table, MATHANDLE& row);
int matdbGetNextRow(MATHANDLE table, MATHANDLE row, MATHANDLE& next);
// Row number under which a child table is a row of its parent.
int matdbGetChildRow(MATHANDLE parent, MATHANDLE child, MATHANDLE& row);
// Adds a row reference (a key or child) to a table; an existing one stays.
int matdbAddRow(MATHANDLE table, MATHANDLE row);
int matdbRemoveRow(MATHANDLE table, MATHANDLE row);

// ---- cells: (value, table, row, sub-index, column)
int matdbReadCellText(CString& value, MATHANDLE table, MATHANDLE row, int sub, int column);
int matdbReadCellInt(int32_t& value, MATHANDLE table, MATHANDLE row, int sub, int column);
int matdbReadCellDouble(double& value, MATHANDLE table, MATHANDLE row, int sub, int column);
int matdbReadCellFloat(float& value, MATHANDLE table, MATHANDLE row, int sub, int column);
int matdbReadCellHandle(MATHANDLE& value, MATHANDLE table, MATHANDLE row, int sub, int column);
int matdbWriteCellText(const CString& value, MATHANDLE table, MATHANDLE row, int sub, int column);
int matdbWriteCellInt(int32_t value, MATHANDLE table, MATHANDLE row, int sub, int column);
int matdbWriteCellDouble(double value, MATHANDLE table, MATHANDLE row, int sub, int column);
int matdbWriteCellFloat(float value, MATHANDLE table, MATHANDLE row, int sub, int column);
int matdbWriteCellHandle(MATHANDLE value, MATHANDLE table, MATHANDLE row, int sub, int column);

// ---- keys (of the current catalogue unless the handle names another)
int matdbGetKeyText(MATHANDLE handle, CString& text);
MATHANDLE matdbGetKeyHandle(const CString& text);  // 0 when none
int matdbCreateKey(const CString& text, MATHANDLE& handle);

// ---- articles: root table "Artikel", row = article key,
// column 0 article number, 1 text, 2 long text
int matdbFindArticle(const CString& articleNumber, MATHANDLE& article);
int matdbGetArticleText(MATHANDLE article, CString& text);
int matdbGetArticleLongText(MATHANDLE article, CString& text);

// ---- state of the current catalogue
// Write-protected by its own flag or by the file's permissions.
bool matdbIsReadOnly();
// Asked before saving: true when a save cannot reach the file.
bool matdbSaveGuard(int kind);
// Changes collect in one change set per catalogue. save != 0 writes them
// (all or nothing), 0 drops them.
int matdbFlush(int save);

// ---- rows kept in place
// Deletes the cells of a row; the row keeps its place in the table.
int matdbClearRow(MATHANDLE table, MATHANDLE row);

// ---- table information: root table "Tabelleninfo", row = the table's node,
// column 0 its standard row (handle), column 1 its count (integer)
// The standard row of a table; MATDB_ERR_NO_CELL when it names none.
int matdbGetStandardRow(MATHANDLE table, MATHANDLE& row);
// The count of a table (the connection kinds of a consumer-set table, the
// most items of a group table); -1 when it names none.
int matdbGetTableCount(MATHANDLE table);

// ---- preparation: makes the catalogue of a handle current, so that names
// looked up from the root and key texts refer to it.
int matdbPrepare(MATHANDLE handle);

// ---- article-set groups (a row of an "ArtikelSetGruppen" table): column k is
// item k with the quantity at sub-index 0, the article at 1 and the item
// flags at 2. A column with neither quantity nor article ends the group; a
// column with a quantity and no article is skipped.
// Appends the group's items to the set and makes the group the set's.
int matdbReadArtikelSetGroup(CArtikelSet& set, MATHANDLE groupTable, MATHANDLE group);
// Refills the set from its group: the items are replaced by the group's,
// except those added for one component (flag 0x20000), which follow them.
int matdbFillArtikelSet(CArtikelSet& set);
// Hands the set a group: another group than its own refills it from that
// group (as matdbFillArtikelSet); its own group changes nothing.
int matdbSetArtikelSetGroup(CArtikelSet& set, MATHANDLE groupTable, MATHANDLE group);
// After an edit of the set's items: an emptied set is flagged as reset, and
// the standard flag is recomputed.
int matdbArtikelSetChanged(CArtikelSet& set);
// Writes the set's items into the group row (item k into column k); the row's
// cells are deleted first. Part of the pending change set (matdbFlush).
int matdbWriteArtikelSetGroup(const CArtikelSet& set, MATHANDLE groupTable, MATHANDLE group);
// The class of a group for a question: the child table "Klassen" of the group
// table, row = group, column = question (3: manifold kind, answered 2 for a
// variable manifold). 0 when nothing is stored.
int matdbGetGroupClass(MATHANDLE groupTable, MATHANDLE group, int question);
// Expands a variable manifold set for two outlet counts: an empty set is
// filled from its group; the counts take part through the caller's
// selection of the manifold variant.
int matdbExpandVariableSet(CArtikelSet& set, int outlets1, int outlets2);
// Fills an empty set from a key number: the row "<group key>#<number>" of the
// set's group table. MATDB_ERR_NOT_FOUND when there is none.
int matdbFillSetFromKeyNumber(CArtikelSet& set, int number);

// Expands the set's groups into their articles: an item whose article is a
// group row of the table (0: the set's own group table) is replaced, in its
// place, by the group's items with their quantities times the item's; groups
// inside groups are expanded too (a group met again inside itself, or deeper
// than 8 levels, stays as it is). Other items stay.
int matdbExpandArticleGroups(CArtikelSet& set, MATHANDLE groupTable);
// The table whose rows (articles) the set's article dialog offers.
int matdbBindArticleTable(CArtikelSet& set, MATHANDLE table);

// ---- pictures: root table "Bilder", row = article or group, column 0 = file
// name in the catalogue folder
// The picture file of an article or group; the empty picture when the
// catalogue names none or the file is missing (then MATDB_ERR_NOT_FOUND).
int matdbGetPicture(MATHANDLE handle, CString& path);
// The empty picture: no file (an empty path).
CString matdbGetEmptyPicture();

// ---- article chooser "Artikelauswahl": a dialog through the interaction
// driver listing the articles of the system's catalogue, the first article
// of the start group (a row of the group table) selected. 1 when an article
// was chosen, else 0.
int matdbChooseArticle(CWnd* parent, MATHANDLE system, MATHANDLE groupTable, MATHANDLE group, MATHANDLE& article);
// Template id of the article chooser.
constexpr UINT MATDB_IDD_ARTIKELAUSWAHL = 30600;
constexpr UINT MATDB_IDC_ARTIKELLISTE = 30601;

// ---- article-set choice: a dialog through the interaction driver with the
// given caption listing the group rows of a set table (their key texts), the
// set's own group selected when it is a row of that table. On OK the set takes
// the chosen group (matdbSetArtikelSetGroup), a variable set is expanded for
// the two outlet counts, a set that holds articles is no longer marked reset,
// and 1 is returned; else 0 (also without a table).
int matdbChooseArtikelSet(CWnd* parent, MATHANDLE setTable, const CString& caption, CArtikelSet& set, int outlets1,
                          int outlets2);
// Template id of the article-set choice.
constexpr UINT MATDB_IDD_SETAUSWAHL = 30602;
constexpr UINT MATDB_IDC_SETLISTE = 30603;

// ---- article dialog: through the interaction driver, the rows of the set's
// bound table (matdbBindArticleTable) as "number  text" with the quantity the
// set holds for each (0 when none) in an edit box below the list. On OK the set
// holds the rows with a quantity above 0, in table order, with the flags they
// had, and 1 is returned; else 0 (also without a bound table). The options are
// kept for callers of the library's older dialog and change nothing here.
int matdbChooseArticles(CWnd* parent, CArtikelSet& set, const CString& title, int option1, int option2, int option3);
constexpr UINT MATDB_IDD_ARTIKELDIALOG = 30604;
constexpr UINT MATDB_IDC_ARTIKELDIALOG_LISTE = 30605;
constexpr UINT MATDB_IDC_ARTIKELDIALOG_MENGE = 30606;

// ---- read scopes: while one is open, every catalogue is read in one read
// transaction that keeps the file as it is (another program's save waits), and
// its lookups are kept in memory. Write-protected catalogues are always read
// so, until they close. A change made here ends the transaction and drops
// what was kept; later reads start a new one. Scopes nest.
void matdbBeginReadScope();
void matdbEndReadScope();

// ---- read counter: every call that reads the catalogues counts one.
long long matdbGetReadCount();
void matdbResetReadCount();

// ---- the functions as one table, for binding the library at run time
struct MatDbFunctions {
  int version;
  int (*SetFolders)(const CString&, const CString&);
  void (*SetLanguage)(const CString&);
  int (*GetLastError)(CString&);
  int (*Release)();
  MATCATALOG (*GetCatalog)(int);
  int (*ActivateCatalog)(MATCATALOG);
  int (*GetCatalogName)(MATCATALOG, CString&);
  int (*SelectCatalog)(const CString&);
  int (*OpenFile)(const CString&);
  int (*SetCurrentFile)(const CString&);
  MATCATALOG (*GetCurrentCatalog)();
  int (*FindNode)(MATHANDLE, const CString&, MATHANDLE&);
  int (*GetFirstChild)(MATHANDLE, MATHANDLE&);
  int (*GetNextChild)(MATHANDLE, MATHANDLE&);
  int (*GetNodeName)(MATHANDLE, CString&);
  int (*GetFullName)(MATHANDLE, CString&);
  int (*GetDisplayName)(MATCATALOG, CString&);
  int (*GetColumnCount)(MATHANDLE);
  int (*CreateNode)(MATHANDLE, const CString&, int, int, MATHANDLE&);
  int (*CreateTable)(MATHANDLE, const CString&, int, const int*, int, const CString&, MATHANDLE&);
  int (*DeleteNode)(MATHANDLE);
  int (*RenameNode)(MATHANDLE, const CString&);
  int (*DeleteContents)(MATHANDLE);
  int (*GetFirstRow)(MATHANDLE, MATHANDLE&);
  int (*GetNextRow)(MATHANDLE, MATHANDLE, MATHANDLE&);
  int (*GetChildRow)(MATHANDLE, MATHANDLE, MATHANDLE&);
  int (*AddRow)(MATHANDLE, MATHANDLE);
  int (*RemoveRow)(MATHANDLE, MATHANDLE);
  int (*ReadCellText)(CString&, MATHANDLE, MATHANDLE, int, int);
  int (*ReadCellInt)(int32_t&, MATHANDLE, MATHANDLE, int, int);
  int (*ReadCellDouble)(double&, MATHANDLE, MATHANDLE, int, int);
  int (*ReadCellFloat)(float&, MATHANDLE, MATHANDLE, int, int);
  int (*ReadCellHandle)(MATHANDLE&, MATHANDLE, MATHANDLE, int, int);
  int (*WriteCellText)(const CString&, MATHANDLE, MATHANDLE, int, int);
  int (*WriteCellInt)(int32_t, MATHANDLE, MATHANDLE, int, int);
  int (*WriteCellDouble)(double, MATHANDLE, MATHANDLE, int, int);
  int (*WriteCellFloat)(float, MATHANDLE, MATHANDLE, int, int);
  int (*WriteCellHandle)(MATHANDLE, MATHANDLE, MATHANDLE, int, int);
  int (*GetKeyText)(MATHANDLE, CString&);
  MATHANDLE (*GetKeyHandle)(const CString&);
  int (*CreateKey)(const CString&, MATHANDLE&);
  int (*FindArticle)(const CString&, MATHANDLE&);
  int (*GetArticleText)(MATHANDLE, CString&);
  int (*GetArticleLongText)(MATHANDLE, CString&);
  bool (*IsReadOnly)();
  bool (*SaveGuard)(int);
  int (*Flush)(int);
};

constexpr int MATDB_FUNCTIONS_VERSION = 1;

// Every entry is set; callers that bind the library by name look this up.
extern "C" const MatDbFunctions* matdbGetFunctions();
