// The results a calculation listed, checked in the database the saved drawing was written from:
// per listed element the value of a key in its attribute data.
#pragma once

#include <afx/string.h>

#include <initializer_list>

class AcDbDatabase;

namespace vxbatch {

// One kind of listing line: "<line><handle>: <value prefix><number>", checked against the key
// within the tolerance; `name` counts the checked elements in the closing line.
struct SavedResultKind {
  const wchar_t* line;
  const wchar_t* valuePrefix;
  const wchar_t* key;
  double tolerance;
  const wchar_t* name;
};

// 0 when every listed element holds its value in `db` (the host's, as it went into the file); else
// the failure (Fail) naming the element, `drawing` naming the file. The closing line ("Ergebnisse
// der gespeicherten Zeichnung geprüft: 3 Rohre, 2 Heizkörper") is said.
int CheckSavedResults(const CString& listing, AcDbDatabase* db, const CString& drawing,
                      std::initializer_list<SavedResultKind> kinds);

}  // namespace vxbatch
