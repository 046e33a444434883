// Layers found, added, changed and shown; linetypes loaded from a linetype file.
#include "cadcommon/Layers.h"

#include <charconv>
#include <cwctype>
#include <string>
#include <vector>

#include "afx/path.h"
#include "afx/textfile.h"
#include "arx/arx.h"
#include "corebase/InstallRoot.h"

namespace {

// A null database means the working one, which can itself be null, so callers still test the
// result.
AcDbDatabase* dbOr(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

// A missing database, an empty name and an unknown layer all give the null id, so callers have one
// value to test.
AcDbObjectId findLayer(AcDbDatabase* db, const wchar_t* name) {
  AcDbObjectId id;
  AcDbLayerTable* table = nullptr;
  if (!db || !name || !*name || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return id;
  if (table->getAt(name, id) != Acad::eOk) id.setNull();
  table->close();
  return id;
}

AcDbObjectId findLinetype(AcDbDatabase* db, const wchar_t* name) {
  AcDbObjectId id;
  AcDbLinetypeTable* table = nullptr;
  if (!db || !name || !*name || db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk) return id;
  if (table->getAt(name, id) != Acad::eOk) id.setNull();
  table->close();
  return id;
}

// Adds a new record to an open table and closes both: the record's id, or
// null (and the record deleted) when the table refuses it.
AcDbObjectId addRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  // Once added, the record belongs to the database and is closed; until then it belongs to this
  // function.
  if (table->add(id, rec) == Acad::eOk) {
    rec->close();
  } else {
    delete rec;
    id.setNull();
  }
  table->close();
  return id;
}

// Accepts the discrete lineweights AutoCAD knows, in hundredths of a millimetre, plus -1, -2 and
// -3 for by layer, by block and default: 25 passes, 26 does not.
bool validLineweight(int lw) {
  static const int kWeights[] = {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40, 50, 53, 60,
                                 70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};
  for (int w : kWeights)
    if (w == lw) return true;
  return false;
}

std::wstring upper(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

std::wstring trim(const std::wstring& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::iswspace(s[b])) ++b;
  while (e > b && std::iswspace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

CString findLinFile(const wchar_t* linFile) {
  if (!linFile || !*linFile) return CString();
  CString given(linFile);
  // A full path or one with a folder part is taken as it is; a bare file name is looked for in the
  // Support folder of the install root, then in the root itself.
  if (!PathIsRelative(given) || given.FindOneOf(L"\\/") >= 0) return given;
  CString root = vxInstall::GetInstallRoot();
  for (const CString& folder : {afx::PathJoin(root, L"Support"), root}) {
    CString path = afx::PathJoin(folder, given);
    if (PathFileExists(path)) return path;
  }
  return given;
}

// Description and dash lengths of an entry of a linetype file.
bool readLinEntry(const CString& path, const std::wstring& name, std::wstring& description,
                  std::vector<double>& dashes) {
  CStringArray lines;
  if (!afx::ReadTextLines(path, lines)) return false;
  const std::wstring wanted = upper(name);
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    std::wstring line = trim(lines[i].str());
    if (line.size() < 2 || line[0] != L'*') continue;
    size_t comma = line.find(L',');
    // For "*DASHED,Dashed line" the comma is at 7, so substr(1, 6) gives "DASHED", compared in
    // upper case; the text after the comma is the description.
    if (upper(trim(line.substr(1, comma == std::wstring::npos ? std::wstring::npos : comma - 1))) != wanted) continue;
    description = comma == std::wstring::npos ? std::wstring() : trim(line.substr(comma + 1));
    dashes.clear();
    // The pattern line follows (comments skipped).
    for (INT_PTR j = i + 1; j < lines.GetSize(); ++j) {
      std::wstring pat = trim(lines[j].str());
      if (pat.empty() || pat[0] == L';') continue;
      // The next entry begins before any pattern line, so this one counts as found but has no
      // dashes.
      if (pat[0] == L'*') break;
      size_t at = pat.find(L',');
      int depth = 0;
      std::wstring item;
      // Items start after the first comma, which skips the alignment letter. k runs one past the
      // end, where a made-up comma closes the last item.
      for (size_t k = at == std::wstring::npos ? pat.size() : at + 1; k <= pat.size(); ++k) {
        wchar_t c = k < pat.size() ? pat[k] : L',';
        if (c == L'[') ++depth;
        if (c == L']') --depth;
        // Commas inside square brackets do not split: "A,.5,-.25,[X,Y],-.1" gives .5, -.25 and
        // -.1, because the bracketed item keeps its '[' and is dropped by the test below.
        if (c == L',' && depth == 0) {
          std::wstring t = trim(item);
          std::string narrow(t.begin(), t.end());
          double v = 0.0;
          auto res = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
          if (!t.empty() && t[0] != L'[' && res.ec == std::errc() && res.ptr == narrow.data() + narrow.size())
            dashes.push_back(v);
          item.clear();
        } else if (depth > 0 || c != L']') {
          item += c;
        }
      }
      break;
    }
    return true;
  }
  return false;
}

}  // namespace

// A missing layer is created with the given colour, default lineweight and, through the null
// linetype, a continuous line. An existing layer keeps its own colour.
AcDbObjectId vxLayerUtil::getLayerId(const wchar_t* name, int color, AcDbDatabase* db) {
  db = dbOr(db);
  AcDbObjectId id = findLayer(db, name);
  if (id.isNull() && db && name && *name) id = addLayer(name, nullptr, -3, color, 0, 0, db);
  return id;
}

CString vxLayerUtil::getLayername(const AcDbObjectId& layerId) {
  AcDbLayerTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, layerId, AcDb::kForRead) != Acad::eOk) return CString();
  CString name = rec->getName();
  rec->close();
  return name;
}

// An existing layer is returned unchanged, so the other arguments apply to a new layer alone. The
// table is opened before the record is allocated, so a failed open leaves nothing to free.
AcDbObjectId vxLayerUtil::addLayer(const wchar_t* name, const wchar_t* linetype, int lineweight, int color, int off,
                                   int frozen, AcDbDatabase* db) {
  db = dbOr(db);
  AcDbObjectId id = findLayer(db, name);
  if (!id.isNull() || !db || !name || !*name) return id;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return id;
  auto* rec = new AcDbLayerTableRecord;
  if (rec->setName(name) != Acad::eOk) {
    delete rec;
    table->close();
    return id;
  }
  rec->setColor(AcCmColor(static_cast<std::uint16_t>(color >= 1 && color <= 255 ? color : 7)));
  // The linetype has to be in the database already; it is not loaded from a file here, and an
  // unknown one becomes continuous.
  AcDbObjectId lt = findLinetype(db, linetype);
  rec->setLinetypeObjectId(lt.isNull() ? db->continuousLinetype() : lt);
  // By layer and by block make no sense on a layer itself, so -1 and -2 become -3 like any unknown
  // value: 25 stays 25, 26 becomes -3.
  rec->setLineWeight(static_cast<AcDb::LineWeight>(
      validLineweight(lineweight) && lineweight != -1 && lineweight != -2 ? lineweight : -3));
  rec->setIsOff(off != 0);
  rec->setIsFrozen(frozen != 0);
  return addRecord(table, rec);
}

// An argument out of range leaves its property as it is: color 0, off 2 or lineweight 26 change
// nothing, nor does a linetype the database lacks. True says that the layer was opened, not that
// something changed.
bool vxLayerUtil::modifyLayer(const wchar_t* name, const wchar_t* linetype, int lineweight, int color, int off,
                              AcDbDatabase* db) {
  db = dbOr(db);
  AcDbObjectId id = findLayer(db, name);
  AcDbLayerTableRecord* rec = nullptr;
  if (id.isNull() || acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) return false;
  AcDbObjectId lt = findLinetype(db, linetype);
  if (!lt.isNull()) rec->setLinetypeObjectId(lt);
  if (lineweight >= -3 && validLineweight(lineweight) && lineweight != -1 && lineweight != -2)
    rec->setLineWeight(static_cast<AcDb::LineWeight>(lineweight));
  if (color >= 1 && color <= 255) rec->setColor(AcCmColor(static_cast<std::uint16_t>(color)));
  if (off == 0 || off == 1) rec->setIsOff(off == 1);
  rec->close();
  return true;
}

bool vxLayerUtil::setLayerId(const AcDbObjectId& entityId, const AcDbObjectId& layerId) {
  if (layerId.isNull() || layerId.objectClass() != AcDbLayerTableRecord::desc()) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, entityId, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = e->setLayer(layerId) == Acad::eOk;
  e->close();
  return ok;
}

// With mode 0 the layers are opened for write and closed again, which merely tests them; any other
// mode turns them on, thaws and unhides them. The second layer is optional: a null id ends the
// loop, and failing to open it does not affect the result.
bool vxLayerUtil::ensureLayerVisibility(int mode, const AcDbObjectId& layerId, const AcDbObjectId& secondLayerId,
                                        bool unlock) {
  bool ok = true;
  int n = 0;
  for (const AcDbObjectId& id : {layerId, secondLayerId}) {
    if (n++ > 0 && id.isNull()) break;
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) {
      // n was raised above, so 1 means the first layer.
      if (n == 1) ok = false;
      continue;
    }
    if (mode != 0) {
      rec->setIsOff(false);
      rec->setIsFrozen(false);
      rec->setIsHidden(false);
      if (unlock) rec->setIsLocked(false);
    }
    rec->close();
  }
  return ok;
}

AcDbObjectId vxLineTypeUtil::getTypeId(const wchar_t* name, AcDbDatabase* db, int /*flags*/, const wchar_t* linFile) {
  db = dbOr(db);
  AcDbObjectId id = findLinetype(db, name);
  if (id.isNull() && db && name && *name) id = loadLinetype(name, linFile, db);
  return id;
}

// The file entry is read before the table is opened for write, so a missing file or entry leaves
// the database untouched.
AcDbObjectId vxLineTypeUtil::loadLinetype(const wchar_t* name, const wchar_t* linFile, AcDbDatabase* db) {
  db = dbOr(db);
  AcDbObjectId id = findLinetype(db, name);
  if (!id.isNull() || !db || !name || !*name) return id;
  std::wstring description;
  std::vector<double> dashes;
  if (!readLinEntry(findLinFile(linFile), name, description, dashes)) return id;
  AcDbLinetypeTable* table = nullptr;
  if (db->getLinetypeTable(table, AcDb::kForWrite) != Acad::eOk) return id;
  auto* rec = new AcDbLinetypeTableRecord;
  rec->setName(name);
  rec->setComments(description.c_str());
  rec->setDashes(dashes);
  return addRecord(table, rec);
}
