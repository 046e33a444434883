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
