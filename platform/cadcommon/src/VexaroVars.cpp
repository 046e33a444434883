// VEXAROVARS: drawing variables kept as records in the drawing's or an
// object's dictionary, with conversions between kinds and the process copy.
#include "cadcommon/VexaroVars.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <limits>

#include "arx/arx.h"
#include "corebase/CheckedNumber.h"

// Stores named variables as extended records, those of the drawing under this key in the named
// objects dictionary and those of an object under the next key in its extension dictionary. The
// make, make_set and set overloads wrap their argument in a Value and go through write, which
// differs by mode; the get overloads go through lookup and convert to the wanted kind. Drawing
// variables can also have a copy in m_process, which lookup consults when the drawing has no
// value. getRecord and setRecord handle whole buffer chains and bypass both the process copy and
// the callbacks.
const wchar_t* const VEXAROVARS::kDrawingDictionary = L"Vexaro";
const wchar_t* const VEXAROVARS::kObjectDictionary = L"VexaroVars";

namespace {

// Longest piece of text put into one record item; toRecord splits longer texts and fromRecord
// joins them again.
constexpr size_t kTextPiece = 2000;

bool isProcessKind(int saveType) { return saveType == VST_USERCONFIG || saveType == VST_LASTVALUES; }

// Makes the key of m_process, so process copies are found whatever the case of the name.
std::wstring upper(const wchar_t* s) {
  std::wstring r(s ? s : L"");
  for (auto& c : r) c = static_cast<wchar_t>(std::towupper(c));
  return r;
}

bool validName(const wchar_t* name) { return name && *name; }

// The whole text (blanks around it allowed) as a number.
bool parseNumber(const std::wstring& text, double& out) {
  size_t b = 0, e = text.size();
  while (b < e && std::iswspace(text[b])) ++b;
  while (e > b && std::iswspace(text[e - 1])) --e;
  if (b == e) return false;
  std::string narrow;
  for (size_t i = b; i < e; ++i) {
    // Refusing anything beyond ASCII keeps the narrowing below free of loss.
    if (text[i] > 0x7F) return false;
    narrow += static_cast<char>(text[i]);
  }
  const char* first = narrow.c_str();
  // from_chars does not accept a leading plus sign, so it is skipped here.
  if (*first == '+') ++first;
  double v = 0.0;
  auto res = std::from_chars(first, narrow.c_str() + narrow.size(), v);
  // Text left over after the number is a failure: "12" is accepted, "12mm" is not. out is not
  // written in that case.
  if (res.ec != std::errc() || res.ptr != narrow.c_str() + narrow.size()) return false;
  out = v;
  return true;
}

// Integers pass straight through; reals and texts go by way of a double, and RoundToInteger
// decides whether the result is usable.
bool toInt(const VEXAROVARS::Value& v, int& out) {
  double d = 0.0;
  switch (v.kind) {
    case VEXAROVARS::Value::kInt: out = v.i; return true;
    case VEXAROVARS::Value::kReal: d = v.d; break;
    case VEXAROVARS::Value::kText:
      if (!parseNumber(v.s, d)) return false;
      break;
    default: return false;
  }
  return vxNumber::RoundToInteger(d, out);
}

bool toDouble(const VEXAROVARS::Value& v, double& out) {
  switch (v.kind) {
    case VEXAROVARS::Value::kInt: out = v.i; return true;
    case VEXAROVARS::Value::kReal: out = v.d; return true;
    case VEXAROVARS::Value::kText: return parseNumber(v.s, out);
    default: return false;
  }
}

bool toText(const VEXAROVARS::Value& v, CString& out) {
  switch (v.kind) {
    case VEXAROVARS::Value::kInt: out = std::to_wstring(v.i); return true;
    case VEXAROVARS::Value::kReal: {
      char buf[64];
      // to_chars writes the shortest text that reads back as the same double, so 0.1 becomes
      // "0.1". It does not depend on the locale and fits well within 64 characters.
      auto res = std::to_chars(buf, buf + sizeof buf, v.d);
      out = CString(std::string(buf, res.ptr).c_str());
      return true;
    }
    case VEXAROVARS::Value::kText: out = v.s; return true;
    default: return false;
  }
}

// Item 70 carries the save type; the value follows under 90 for an integer, 40 for a real or 1 for
// text. fromRecord relies on these codes.
AcDbTypedValueArray toRecord(const VEXAROVARS::Value& v, int saveType) {
  AcDbTypedValueArray data;
  data.push_back(AcDbTypedValue::integer(70, saveType));
  switch (v.kind) {
    case VEXAROVARS::Value::kInt: data.push_back(AcDbTypedValue::integer(90, v.i)); break;
    case VEXAROVARS::Value::kReal: data.push_back(AcDbTypedValue::real(40, v.d)); break;
    default: {
      size_t at = 0;
      // The body runs at least once, so an empty text still leaves one item and reads back as text
      // instead of as no value. A text of 4500 characters gives pieces of 2000, 2000 and 500; one
      // of exactly 2000 gives a single piece.
      do {
        data.push_back(AcDbTypedValue::text(1, v.s.substr(at, kTextPiece)));
        at += kTextPiece;
      } while (at < v.s.size());
    }
  }
  return data;
}

// The first value item fixes the kind and later items of another kind are skipped, while further
// text pieces are joined on. The save type under 70 is passed over. A record with none of the
// three value codes gives false, so it counts as no variable.
bool fromRecord(const AcDbTypedValueArray& data, VEXAROVARS::Value& v) {
  v = VEXAROVARS::Value();
  for (const auto& item : data) {
    if (item.code == 90 && v.kind == VEXAROVARS::Value::kNone) {
      v.kind = VEXAROVARS::Value::kInt;
      v.i = static_cast<int>(item.i);
    } else if (item.code == 40 && v.kind == VEXAROVARS::Value::kNone) {
      v.kind = VEXAROVARS::Value::kReal;
      v.d = item.dbl;
    } else if (item.code == 1 && (v.kind == VEXAROVARS::Value::kNone || v.kind == VEXAROVARS::Value::kText)) {
      v.kind = VEXAROVARS::Value::kText;
      v.s += item.str;
    }
  }
  return v.kind != VEXAROVARS::Value::kNone;
}

// Opens (for read) the dictionary that holds the variables of the owner
// (the drawing when the owner is null); null when there is none.
AcDbDictionary* openVarDictionary(AcDbDatabase* db, const AcDbObjectId& owner) {
  AcDbDictionary* parent = nullptr;
  const wchar_t* entry = VEXAROVARS::kDrawingDictionary;
  if (owner.isNull()) {
    if (db->getNamedObjectsDictionary(parent, AcDb::kForRead) != Acad::eOk) return nullptr;
  } else {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, owner, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObjectId xd = obj->extensionDictionary();
    obj->close();
    if (xd.isNull() || acdbOpenObject(parent, xd, AcDb::kForRead) != Acad::eOk) return nullptr;
    entry = VEXAROVARS::kObjectDictionary;
  }
  AcDbDictionary* dict = nullptr;
  // dict stays null when the entry is missing, which callers take as having no variables.
  parent->getAt(entry, dict, AcDb::kForRead);
  parent->close();
  return dict;
}

// Opens for write the dictionary of the owner's variables, creating it (and
// the extension dictionary) when missing.
AcDbDictionary* createVarDictionary(AcDbDatabase* db, const AcDbObjectId& owner) {
  AcDbDictionary* parent = nullptr;
  const wchar_t* entry = VEXAROVARS::kDrawingDictionary;
  if (owner.isNull()) {
    if (db->getNamedObjectsDictionary(parent, AcDb::kForWrite) != Acad::eOk) return nullptr;
  } else {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, owner, AcDb::kForWrite) != Acad::eOk) return nullptr;
    // The owner is open for write because this step may add an extension dictionary to it.
    if (obj->extensionDictionary().isNull() && obj->createExtensionDictionary() != Acad::eOk) {
      obj->close();
      return nullptr;
    }
    AcDbObjectId xd = obj->extensionDictionary();
    obj->close();
    if (acdbOpenObject(parent, xd, AcDb::kForWrite) != Acad::eOk) return nullptr;
    entry = VEXAROVARS::kObjectDictionary;
  }
  AcDbDictionary* dict = nullptr;
  AcDbObjectId id;
  if (parent->getAt(entry, id) == Acad::eOk) {
    // An entry of that name that is no dictionary is left alone.
    acdbOpenObject(dict, id, AcDb::kForWrite);
  } else {
    dict = new AcDbDictionary;
    // Once set, the new dictionary belongs to the database and stays open for the caller; a
    // refused one is deleted here.
    if (parent->setAt(entry, dict, id) != Acad::eOk) {
      delete dict;
      dict = nullptr;
    }
  }
  parent->close();
  return dict;
}

// The record of that name in the owner's dictionary, opened for write and
// made when missing; null when it cannot be.
AcDbXrecord* openRecordForWrite(AcDbDatabase* db, const wchar_t* name, const AcDbObjectId& owner) {
  // The dictionary is closed again before returning, but the record stays open and the caller has
  // to close it.
  AcDbDictionary* dict = createVarDictionary(db, owner);
  if (!dict) return nullptr;
  AcDbXrecord* rec = nullptr;
  AcDbObjectId id;
  if (dict->getAt(name, id) == Acad::eOk) {
    if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) rec = nullptr;
  } else {
    rec = new AcDbXrecord;
    if (dict->setAt(name, rec, id) != Acad::eOk) {
      delete rec;
      rec = nullptr;
    }
  }
  dict->close();
  return rec;
}

bool writeRecord(AcDbDatabase* db, const wchar_t* name, const VEXAROVARS::Value& v, int saveType,
                 const AcDbObjectId& owner) {
  AcDbXrecord* rec = openRecordForWrite(db, name, owner);
  if (!rec) return false;
  const bool ok = rec->setData(toRecord(v, saveType)) == Acad::eOk;
  rec->close();
  return ok;
}

}  // namespace

VEXAROVARS::VEXAROVARS(AcDbDatabase* db, Callback defined, Callback changed, Callback missing)
    : m_db(db), m_defined(defined), m_changed(changed), m_missing(missing) {}

// An owner's own database takes precedence over the one given to the constructor; the working
// database comes last.
AcDbDatabase* VEXAROVARS::database(const AcDbObjectId& owner) const {
  if (!owner.isNull()) return owner.database();
  return m_db ? m_db : acdbHostApplicationServices()->workingDatabase();
}

// False covers a missing dictionary, a missing record and a record without a usable value alike.
// Nothing is created on the way.
bool VEXAROVARS::readValue(const wchar_t* name, const AcDbObjectId& owner, Value& out) {
  AcDbDatabase* db = database(owner);
  if (!db || !validName(name)) return false;
  AcDbDictionary* dict = openVarDictionary(db, owner);
  if (!dict) return false;
  AcDbXrecord* rec = nullptr;
  dict->getAt(name, rec, AcDb::kForRead);
  dict->close();
  if (!rec) return false;
  bool ok = fromRecord(rec->data(), out);
  rec->close();
  return ok;
}

// The stored record comes first; the process copy is a fallback for drawing variables alone, as it
// keeps no owner. saveType does not narrow the search, it is just passed to the callback for a
// missing variable.
int VEXAROVARS::lookup(const wchar_t* name, int saveType, const AcDbObjectId& owner, Value& out) {
  if (!validName(name)) return 0;
  if (readValue(name, owner, out)) return 1;
  if (owner.isNull()) {
    auto it = m_process.find(upper(name));
    if (it != m_process.end()) {
      out = it->second;
      return 1;
    }
  }
  if (m_missing) m_missing(name, saveType, owner);
  return 0;
}

// Mode 0 defines a variable if the drawing or object lacks it, mode 1 writes it in any case, and
// mode 2 changes one that exists. For a name found nowhere, modes 0 and 1 create it, while mode 2
// calls the missing callback and gives 0.
int VEXAROVARS::write(const wchar_t* name, const Value& v, int saveType, const AcDbObjectId& owner, int mode) {
  if (!validName(name)) return 0;
  Value current;
  bool inDrawing = readValue(name, owner, current);
  auto processIt = owner.isNull() ? m_process.find(upper(name)) : m_process.end();
  bool inProcess = processIt != m_process.end();
  // Already defined counts as success; the stored value stays and no callback runs.
  if (mode == 0 && inDrawing) return 1;
  if (mode == 2 && !inDrawing && !inProcess) {
    if (m_missing) m_missing(name, saveType, owner);
    return 0;
  }
  // A variable the process already holds keeps that value when defined.
  Value value = (mode == 0 && inProcess) ? processIt->second : v;
  AcDbDatabase* db = database(owner);
  bool written = false;
  if (db) {
    written = writeRecord(db, name, value, saveType, owner);
    // A failed record write ends here, before the process copy is touched, so the two do not drift
    // apart.
    if (!written) return 0;
  }
  // A copy already held is refreshed whatever the save type, since lookup could otherwise fall
  // back to an old value. With no database, this is the one place the value can go.
  if (owner.isNull() && (isProcessKind(saveType) || inProcess)) {
    m_process[upper(name)] = value;
    written = true;
  }
  if (!written) return 0;
  // A variable held by the process counts as existing, so defining it in a new drawing reports a
  // change and not a definition.
  Callback cb = (inDrawing || inProcess) ? m_changed : m_defined;
  if (cb) cb(name, saveType, owner);
  return 1;
}

namespace {
VEXAROVARS::Value intValue(int i) {
  VEXAROVARS::Value v;
  v.kind = VEXAROVARS::Value::kInt;
  v.i = i;
  return v;
}
VEXAROVARS::Value realValue(double d) {
  VEXAROVARS::Value v;
  v.kind = VEXAROVARS::Value::kReal;
  v.d = d;
  return v;
}
// A null text is stored as an empty one.
VEXAROVARS::Value textValue(const wchar_t* s) {
  VEXAROVARS::Value v;
  v.kind = VEXAROVARS::Value::kText;
  v.s = s ? s : L"";
  return v;
}
}  // namespace

// The make overloads use mode 0, so an existing value wins over the one given here.
int VEXAROVARS::make(const wchar_t* name, int value, int saveType, const AcDbObjectId& owner) {
  return write(name, intValue(value), saveType, owner, 0);
}
int VEXAROVARS::make(const wchar_t* name, double value, int saveType, const AcDbObjectId& owner) {
  return write(name, realValue(value), saveType, owner, 0);
}
int VEXAROVARS::make(const wchar_t* name, const wchar_t* value, int saveType, const AcDbObjectId& owner) {
  return write(name, textValue(value), saveType, owner, 0);
}
// The make_set overloads use mode 1: create or overwrite.
int VEXAROVARS::make_set(const wchar_t* name, int value, int saveType, const AcDbObjectId& owner) {
  return write(name, intValue(value), saveType, owner, 1);
}
int VEXAROVARS::make_set(const wchar_t* name, double value, int saveType, const AcDbObjectId& owner) {
  return write(name, realValue(value), saveType, owner, 1);
}
int VEXAROVARS::make_set(const wchar_t* name, const wchar_t* value, int saveType, const AcDbObjectId& owner) {
  return write(name, textValue(value), saveType, owner, 1);
}
// The set overloads use mode 2 and give 0 for a variable that does not exist.
int VEXAROVARS::set(const wchar_t* name, int value, int saveType, const AcDbObjectId& owner) {
  return write(name, intValue(value), saveType, owner, 2);
}
int VEXAROVARS::set(const wchar_t* name, double value, int saveType, const AcDbObjectId& owner) {
  return write(name, realValue(value), saveType, owner, 2);
}
int VEXAROVARS::set(const wchar_t* name, const wchar_t* value, int saveType, const AcDbObjectId& owner,
                    int /*option*/) {
  return write(name, textValue(value), saveType, owner, 2);
}

// 0 means either missing or not convertible, such as the text "abc" read as an integer; the
// missing callback runs in the first case alone.
int VEXAROVARS::get(const wchar_t* name, int& value, int saveType, const AcDbObjectId& owner) {
  Value v;
  if (!lookup(name, saveType, owner, v)) return 0;
  return toInt(v, value) ? 1 : 0;
}
int VEXAROVARS::get(const wchar_t* name, double& value, int saveType, const AcDbObjectId& owner) {
  Value v;
  if (!lookup(name, saveType, owner, v)) return 0;
  return toDouble(v, value) ? 1 : 0;
}
int VEXAROVARS::get(const wchar_t* name, CString& value, int saveType, const AcDbObjectId& owner) {
  Value v;
  if (!lookup(name, saveType, owner, v)) return 0;
  return toText(v, value) ? 1 : 0;
}

// The default also stands in for a value that exists but cannot be converted, so a caller that
// must tell the two apart needs get.
int VEXAROVARS::getInt(const wchar_t* name, int saveType, int def, const AcDbObjectId& owner) {
  int v = def;
  return get(name, v, saveType, owner) ? v : def;
}
double VEXAROVARS::getDouble(const wchar_t* name, int saveType, double def, const AcDbObjectId& owner) {
  double v = def;
  return get(name, v, saveType, owner) ? v : def;
}
CString VEXAROVARS::getString(const wchar_t* name, int saveType, const wchar_t* def, const AcDbObjectId& owner) {
  CString v;
  return get(name, v, saveType, owner) ? v : CString(def ? def : L"");
}

int VEXAROVARS::getRecord(const wchar_t* name, resbuf*& chain, const AcDbObjectId& owner) {
  // Cleared first, so the caller sees null on the early failures. On success the caller owns the
  // chain and releases it with acutRelRb.
  chain = nullptr;
  AcDbDatabase* db = database(owner);
  if (!db || !validName(name)) return 0;
  AcDbDictionary* dict = openVarDictionary(db, owner);
  if (!dict) return 0;
  AcDbXrecord* rec = nullptr;
  dict->getAt(name, rec, AcDb::kForRead);
  dict->close();
  if (!rec) return 0;
  const bool ok = rec->rbChain(&chain, db) == Acad::eOk;
  rec->close();
  return ok ? 1 : 0;
}

// Creates the record and its dictionaries when missing. If the new contents hold no item under 90,
// 40 or 1, the get overloads no longer see a stored value under that name.
int VEXAROVARS::setRecord(const wchar_t* name, const resbuf* chain, const AcDbObjectId& owner) {
  AcDbDatabase* db = database(owner);
  if (!db || !validName(name)) return 0;
  AcDbXrecord* rec = openRecordForWrite(db, name, owner);
  if (!rec) return 0;
  const bool ok = rec->setFromRbChain(chain, db) == Acad::eOk;
  rec->close();
  return ok ? 1 : 0;
}
