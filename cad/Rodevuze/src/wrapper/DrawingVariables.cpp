// Drawing variables: every operation is one call of the plug-in's store.
#include <cwctype>
#include <limits>
#include <vector>

#include "RodevuzeCADWrapper.h"
#include "wrapper/DrawingHelpers.h"
#include "RodevuzeGlobals.h"
#include "arx/arx.h"
#include "cadcommon/Handles.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/CheckedNumber.h"

namespace {

VEXAROVARS& vars() { return *GetRodevuzeVars(); }

// The owner object of an object-bound variable. A handle that names no
// object ("", "0", or one that is gone) gives no owner, and the operation
// fails instead of falling back to the drawing-wide variable of that name.
bool ownerOf(const CString& handle, AcDbObjectId& id) {
  if (handle.IsEmpty() || handle == L"0") return false;
  id = rdv::ResolveHandle(handle);
  return !id.isNull();
}

// The leading decimal number of a text, the sort key of a variable name (0 when it does not
// begin with one; one beyond the double range sorts last).
double leadingNumber(const CString& text) {
  const std::wstring& s = text.str();
  size_t i = 0;
  while (i < s.size() && std::iswspace(s[i])) ++i;
  std::string n;
  if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) n += static_cast<char>(s[i++]);
  bool digits = false;
  while (i < s.size() && std::iswdigit(s[i])) n += static_cast<char>(s[i++]), digits = true;
  if (i < s.size() && s[i] == L'.') {
    n += '.';
    ++i;
    while (i < s.size() && std::iswdigit(s[i])) n += static_cast<char>(s[i++]), digits = true;
  }
  if (!digits) return 0.0;
  if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
    size_t j = i + 1;
    std::string e = "e";
    if (j < s.size() && (s[j] == L'+' || s[j] == L'-')) e += static_cast<char>(s[j++]);
    if (j < s.size() && std::iswdigit(s[j])) {
      while (j < s.size() && std::iswdigit(s[j])) e += static_cast<char>(s[j++]);
      n += e;
    }
  }
  double v = 0.0;
  return vxNumber::Parse(n.c_str(), v) ? v : std::numeric_limits<double>::max();
}

}  // namespace

int RodevuzeCADWrapper::getObjectStringVariable(enModuletype /*module*/, CString name, CString& value, int saveKind,
                                                const CString& owner) {
  AcDbObjectId id;
  if (!ownerOf(owner, id)) return 0;
  // An object's variables live in its extension dictionary.
  if (rdv::KnownWithoutExtensionDictionary(id)) return 0;
  return vars().get(name, value, saveKind, id);
}

int RodevuzeCADWrapper::getStringVariable(enModuletype /*module*/, CString name, CString& value, int saveKind) {
  return vars().get(name, value, saveKind);
}

int RodevuzeCADWrapper::getIntVariable(enModuletype /*module*/, CString name, int& value, int saveKind) {
  return vars().get(name, value, saveKind);
}

int RodevuzeCADWrapper::getDoubleVariable(enModuletype /*module*/, CString name, double& value, int saveKind) {
  return vars().get(name, value, saveKind);
}

int RodevuzeCADWrapper::setObjectStringVariable(enModuletype /*module*/, CString name, CString value, int saveKind,
                                                const CString& owner) {
  AcDbObjectId id;
  if (!ownerOf(owner, id)) return 0;
  return vars().set(name, value, saveKind, id, 1);
}

int RodevuzeCADWrapper::setStringVariable(enModuletype /*module*/, CString name, CString value, int saveKind) {
  return vars().set(name, value, saveKind, AcDbObjectId(), 0);
}

int RodevuzeCADWrapper::setIntVariable(enModuletype /*module*/, CString name, int value, int saveKind) {
  return vars().set(name, value, saveKind);
}

int RodevuzeCADWrapper::setDoubleVariable(enModuletype /*module*/, CString name, double value, int saveKind) {
  return vars().set(name, value, saveKind);
}

int RodevuzeCADWrapper::defineObjectStringVariable(enModuletype /*module*/, CString name, CString defaultValue,
                                                   int saveKind, const CString& owner) {
  AcDbObjectId id;
  if (!ownerOf(owner, id)) return 0;
  return vars().make(name, defaultValue, saveKind, id);
}

int RodevuzeCADWrapper::defineStringVariable(enModuletype /*module*/, CString name, CString defaultValue,
                                             int saveKind) {
  return vars().make(name, defaultValue, saveKind);
}

int RodevuzeCADWrapper::defineIntVariable(enModuletype /*module*/, CString name, int defaultValue, int saveKind) {
  return vars().make(name, defaultValue, saveKind);
}

int RodevuzeCADWrapper::defineDoubleVariable(enModuletype /*module*/, CString name, double defaultValue, int saveKind) {
  return vars().make(name, defaultValue, saveKind);
}

int RodevuzeCADWrapper::storeObjectStringVariable(enModuletype /*module*/, CString name, CString value, int saveKind,
                                                  const CString& owner) {
  AcDbObjectId id;
  if (!ownerOf(owner, id)) return 0;
  return vars().make_set(name, value, saveKind, id);
}

int RodevuzeCADWrapper::storeStringVariable(enModuletype /*module*/, CString name, CString value, int saveKind) {
  return vars().make_set(name, value, saveKind);
}

int RodevuzeCADWrapper::storeIntVariable(enModuletype /*module*/, CString name, int value, int saveKind) {
  return vars().make_set(name, value, saveKind);
}

int RodevuzeCADWrapper::storeDoubleVariable(enModuletype /*module*/, CString name, double value, int saveKind) {
  return vars().make_set(name, value, saveKind);
}

int RodevuzeCADWrapper::findVariableNames(CString pattern, CStringList& names) {
  names.RemoveAll();
  std::vector<CString> found;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbDictionary* nod = nullptr;
  if (db && db->getNamedObjectsDictionary(nod, AcDb::kForRead) == Acad::eOk) {
    AcDbDictionary* product = nullptr;
    nod->getAt(VEXAROVARS::kDrawingDictionary, product, AcDb::kForRead);
    nod->close();
    if (product) {
      int skip = pattern.GetLength() > 0 ? pattern.GetLength() - 1 : 0;
      for (const auto& entry : product->entries())
        if (acutWcMatchEx(entry.first.c_str(), pattern, true)) found.push_back(CString(entry.first).Mid(skip));
      product->close();
    }
  }
  for (const CString& s : found) {
    double ns = leadingNumber(s);
    POSITION pos = names.GetHeadPosition();
    bool inserted = false;
    while (pos) {
      POSITION at = pos;
      const CString& t = names.GetNext(pos);
      double nt = leadingNumber(t);
      if (ns < nt || (ns == nt && s.Compare(t) < 0)) {
        names.InsertBefore(at, s);
        inserted = true;
        break;
      }
    }
    if (!inserted) names.AddTail(s);
  }
  return static_cast<int>(names.GetCount());
}
