// Process-wide named variables, kept here or in the store a host installs.
#include "corebase/VexaroVarsMgr.h"

#include "corebase/CheckedNumber.h"
#include "corebase/Logger.h"
#include "corebase/RefusedValues.h"

namespace {

struct Vars {
  std::mutex mutex;
  std::map<std::wstring, std::wstring> values;
  CVexaroVarsMgr::IStore* store = nullptr;
};

Vars& State() {
  static Vars v;
  return v;
}

bool SetText(const wchar_t* name, const wchar_t* value, int saveType) {
  if (!name || !*name) return false;
  Vars& v = State();
  std::lock_guard<std::mutex> lock(v.mutex);
  if (v.store) return v.store->Set(name, value ? value : L"", saveType);
  v.values[name] = value ? value : L"";
  return true;
}

bool GetText(const wchar_t* name, CString& value, int saveType) {
  if (!name || !*name) return false;
  Vars& v = State();
  std::lock_guard<std::mutex> lock(v.mutex);
  if (v.store) return v.store->Get(name, value, saveType);
  auto it = v.values.find(name);
  if (it == v.values.end()) return false;
  value = it->second;
  return true;
}

CString Num(int value) {
  CString s;
  s.Format(L"%d", value);
  return s;
}

CString Num(double value) {
  CString s;
  s.Format(L"%.17g", value);
  return s;
}

// A variable's text as a number, whole and finite (a host's store may hold what a drawing or file
// gave); a refused text is logged and noted with the variable's name, and the caller's value stays.
bool TakeNumber(const wchar_t* name, const CString& text, double& out, bool whole) {
  std::wstring why;
  double v = 0.0;
  if (vxNumber::Parse(std::wstring_view(text.GetString(), text.GetLength()), v, vxNumber::Rule::Any(), &why)) {
    int i = 0;
    if (!whole || vxNumber::ToInteger(v, i)) {
      out = v;
      return true;
    }
    why = v == std::floor(v) ? L"outside the whole numbers' range" : L"not a whole number";
  }
  const std::wstring refusal = vxNumber::Refusal(L"Variable", name, text.GetString(), why);
  CLogger::Log(refusal.c_str());
  vxNumber::NoteRefused(refusal);
  return false;
}

}  // namespace

CVexaroVarsMgr* CVexaroVarsMgr::GetInstance() {
  static CVexaroVarsMgr instance;
  return &instance;
}

void CVexaroVarsMgr::SetStore(IStore* store) {
  Vars& v = State();
  std::lock_guard<std::mutex> lock(v.mutex);
  v.store = store;
}

bool CVexaroVarsMgr::make(const wchar_t* name, int value, int saveType) { return SetText(name, Num(value), saveType); }
bool CVexaroVarsMgr::make(const wchar_t* name, double value, int saveType) {
  return SetText(name, Num(value), saveType);
}
bool CVexaroVarsMgr::make(const wchar_t* name, const wchar_t* value, int saveType) {
  return SetText(name, value, saveType);
}
bool CVexaroVarsMgr::set(const wchar_t* name, int value, int saveType) { return SetText(name, Num(value), saveType); }
bool CVexaroVarsMgr::set(const wchar_t* name, double value, int saveType) {
  return SetText(name, Num(value), saveType);
}
bool CVexaroVarsMgr::set(const wchar_t* name, const wchar_t* value, int saveType) {
  return SetText(name, value, saveType);
}

bool CVexaroVarsMgr::get(const wchar_t* name, int& value, int saveType) {
  CString text;
  if (!GetText(name, text, saveType)) return false;
  double v = 0.0;
  if (TakeNumber(name, text, v, true)) value = static_cast<int>(v);  // checked whole and in range
  return true;
}

bool CVexaroVarsMgr::get(const wchar_t* name, double& value, int saveType) {
  CString text;
  if (!GetText(name, text, saveType)) return false;
  TakeNumber(name, text, value, false);
  return true;
}

bool CVexaroVarsMgr::get(const wchar_t* name, CString& value, int saveType) { return GetText(name, value, saveType); }

bool CVexaroVarsMgr::remove(const wchar_t* name) {
  if (!name) return false;
  Vars& v = State();
  std::lock_guard<std::mutex> lock(v.mutex);
  return v.values.erase(name) > 0;
}
