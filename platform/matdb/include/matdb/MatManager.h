// Services of the material database used across the catalogues.
#pragma once

#include "afx/string.h"
#include "matdb/matdbtypes.h"

// Helpers over the matdb calls: key handles, manufacturer names, any cell as
// text, and the error message shown to the user.
class CMatManager {
 public:
  // Handle of a key text in the current catalogue, created when missing;
  // 0 when it cannot be created (write-protected catalogue).
  static MATHANDLE GetOrCreateHandle(const CString& key);
  // Manufacturer name of the catalogue that holds the table (0: the
  // current catalogue), from its "StringTable".
  static int HerstellerNameEx(MATHANDLE table, CString& name);
  // Any cell as text: texts as they are, numbers formatted, handles as
  // their key text.
  static int GetStringValueEx(MATHANDLE table, MATHANDLE row, int column, CString& value, int sub = 0);
  // Shows a database error with the number of the call site; nothing for
  // MATDB_OK.
  static void ShowMatError(int error, int site);
  // The text that ShowMatError shows.
  static CString FormatMatError(int error, int site);
};

// One table of a catalogue.
class CMatTable {
 public:
  explicit CMatTable(MATHANDLE table = 0) : m_hTable(table) {}
  MATHANDLE GetHandle() const { return m_hTable; }
  // Removes all rows and child tables.
  int DeleteContents();

 private:
  MATHANDLE m_hTable;
};
