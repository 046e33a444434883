// VEXAROVARS: named drawing variables (integer, real or text) with a save
// kind, kept in the drawing so that they travel with it.
//
// Where the values live:
//   - a variable without owner: a record (xrecord) named after the variable
//     in the dictionary "Vexaro" of the drawing's named-object dictionary;
//   - a variable bound to an object (owner id not null): a record named after
//     the variable in the dictionary "VexaroVars" of the owner's extension
//     dictionary. It goes when the object is erased.
// A record holds group 70 the save kind of the last write and the value:
// group 90 an integer, group 40 a real, or groups 1 a text (cut into pieces
// of at most 2000 characters, joined again on reading).
//
// Names are compared without regard to case (dictionary names are). A name
// has one value per place, whatever the save kind: readers find the value
// defined or last written under the name with any save kind (the tools read
// with 2 or 4 what was defined with 0, 1, 3 or 5). The save kind decides
// only one more thing: the user's configuration (1) and last dialog values
// (3) are also kept for the process, so that a drawing that does not hold
// such a variable still reads the value last written in this process, and
// without any drawing they are kept in the process alone.
//
// Values of another kind are converted when read: integer and real into each
// other (a real rounded to the nearest integer), numbers into text, and a
// text into a number when the whole text is one. A write gives the variable
// the kind of the new value.
//
// The store works on the database given at construction or, when that is
// null, on the working database at the moment of each call. The optional
// callbacks are told of every variable defined, changed or looked for in
// vain.
#pragma once

#include <map>
#include <string>

#include "afx/string.h"
#include "arx/db.h"
#include "arx/resbuf.h"

enum VarSaveType {
  VST_DRAWING = 0,      // setting of the drawing
  VST_USERCONFIG = 1,   // the user's configuration
  VST_ANY = 2,          // readers: wherever the variable was kept
  VST_LASTVALUES = 3,   // last values of the dialogs
  VST_OBJECT = 4,       // bound to one drawing object
  VST_DRAWING_ALT = 5,  // setting of the drawing (second group)
};

class VEXAROVARS {
 public:
  // name, save kind, owner (null id: the drawing)
  using Callback = void (*)(const wchar_t* name, int saveType, const AcDbObjectId& owner);

  explicit VEXAROVARS(AcDbDatabase* db = nullptr, Callback defined = nullptr, Callback changed = nullptr,
                      Callback missing = nullptr);
  VEXAROVARS(const VEXAROVARS&) = delete;
  VEXAROVARS& operator=(const VEXAROVARS&) = delete;

  // Define: creates the variable with the value when it does not exist; an
  // existing one keeps its value. Non-zero when the variable exists afterwards.
  int make(const wchar_t* name, int value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  int make(const wchar_t* name, double value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  int make(const wchar_t* name, const wchar_t* value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  // Define or change: the variable holds the value afterwards. Non-zero on success.
  int make_set(const wchar_t* name, int value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  int make_set(const wchar_t* name, double value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  int make_set(const wchar_t* name, const wchar_t* value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  // Change: gives an existing variable the value; 0 (nothing written) when
  // it does not exist. The option of the text form is accepted and has no
  // effect on where the value goes (the owner decides that).
  int set(const wchar_t* name, int value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  int set(const wchar_t* name, double value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  int set(const wchar_t* name, const wchar_t* value, int saveType, const AcDbObjectId& owner = AcDbObjectId(),
          int option = 0);
  // Read: non-zero and the value when the variable exists (and converts);
  // 0 with the value untouched otherwise.
  int get(const wchar_t* name, int& value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  int get(const wchar_t* name, double& value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  int get(const wchar_t* name, CString& value, int saveType, const AcDbObjectId& owner = AcDbObjectId());
  // The value, or the default when the variable is missing.
  int getInt(const wchar_t* name, int saveType, int def, const AcDbObjectId& owner = AcDbObjectId());
  double getDouble(const wchar_t* name, int saveType, double def, const AcDbObjectId& owner = AcDbObjectId());
  CString getString(const wchar_t* name, int saveType, const wchar_t* def, const AcDbObjectId& owner = AcDbObjectId());

  // A named block of values (a record beside the variables, read and written
  // as a whole): a new chain of its values, freed by the caller with
  // acutRelRb / replaced by the chain. Non-zero on success.
  int getRecord(const wchar_t* name, resbuf*& chain, const AcDbObjectId& owner = AcDbObjectId());
  int setRecord(const wchar_t* name, const resbuf* chain, const AcDbObjectId& owner = AcDbObjectId());

  // Names of the dictionaries that hold the variables.
  static const wchar_t* const kDrawingDictionary;  // "Vexaro" below the named-object dictionary
  static const wchar_t* const kObjectDictionary;   // "VexaroVars" in an extension dictionary

  // One value.
  struct Value {
    enum Kind { kNone, kInt, kReal, kText } kind = kNone;
    int i = 0;
    double d = 0.0;
    std::wstring s;
  };

 private:
  AcDbDatabase* database(const AcDbObjectId& owner) const;
  bool readValue(const wchar_t* name, const AcDbObjectId& owner, Value& out);
  // mode: 0 define, 1 define or change, 2 change
  int write(const wchar_t* name, const Value& v, int saveType, const AcDbObjectId& owner, int mode);
  int lookup(const wchar_t* name, int saveType, const AcDbObjectId& owner, Value& out);

  AcDbDatabase* m_db;
  Callback m_defined, m_changed, m_missing;
  // Save kinds 1 and 3 for the process, by upper-case name.
  std::map<std::wstring, Value> m_process;
};
