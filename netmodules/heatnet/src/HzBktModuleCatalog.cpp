// The concrete-core module catalogue: the coded catalogue file decoded in memory and read line by
// line into its models and their entries.
#include "heatnet/HzBktModuleCatalog.h"

#include <cerrno>
#include <cmath>
#include <cwchar>

#include <afx/encoding.h>
#include <afx/path.h>
#include <afx/ui/winuser.h>
#include <corebase/Coding.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleImages.h>
#include <netframework/ModuleTranslate.h>

#include "heatnet/HzModule.h"
#include <corebase/CheckedNumber.h>

namespace {

constexpr double kKeyTolerance = 1e-10;

// The ':'-separated fields of a line.
std::vector<CString> Fields(const CString& line) {
  std::vector<CString> fields;
  int start = 0;
  for (;;) {
    const int at = line.Find(L':', start);
    if (at < 0) {
      fields.push_back(line.Mid(start));
      return fields;
    }
    fields.push_back(line.Mid(start, at - start));
    start = at + 1;
  }
}

// A decimal number with a point, the whole field (blanks around it allowed); false otherwise.
bool Number(const CString& field, double& value) {
  CString text = field;
  text.Trim();
  return vxNumber::Parse(text.GetString(), value);
}

// The fields from `first` on as numbers; false when one is missing or no number.
bool Numbers(const std::vector<CString>& fields, size_t first, double* values, size_t count) {
  if (fields.size() < first + count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!Number(fields[first + i], values[i])) return false;
  return true;
}

}  // namespace

void CHzBktModuleCatalog::clear() {
  m_models.clear();
  m_loaded = false;
  m_missingSaid = false;
}

void CHzBktModuleCatalog::read(const std::string& text) {
  std::wstring wide;
  afx::DecodeUtf8(text, wide, afx::Utf8Invalid::Replace);
  size_t at = 0;
  bool first = true;
  bool header = false;
  CHzBktModel* open = nullptr;
  while (at < wide.size()) {
    size_t end = wide.find(L'\n', at);
    if (end == std::wstring::npos) end = wide.size();
    std::wstring raw = wide.substr(at, end - at);
    at = end + 1;
    if (!raw.empty() && raw.back() == L'\r') raw.pop_back();
    if (raw.size() >= kMaxLine) continue;
    const CString line(raw.c_str());
    if (first) {
      first = false;
      header = line.Find(L"BKT-Module") >= 0;
      if (!header) break;
      continue;
    }
    if (line.IsEmpty() || line[0] == L';' || line[0] == L'/') continue;
    if (line.Left(12) == L"ENDE_MODELL:") {
      open = nullptr;
      continue;
    }
    const std::vector<CString> fields = Fields(line);
    if (line.Left(7) == L"MODELL:") {
      double values[3] = {};
      open = nullptr;
      if (fields.size() < 2 || fields[1].IsEmpty() || !Numbers(fields, 2, values, 3)) continue;
      CHzBktModel model;
      model.name = fields[1];
      model.value1 = values[0];
      model.value2 = values[1];
      model.value3 = values[2];
      m_models.push_back(model);
      open = &m_models.back();
      continue;
    }
    if (!open) continue;
    double numbers[4] = {};
    if (fields.empty() || !Numbers(fields, 1, numbers, 4)) continue;
    CHzBktModelEntry entry;
    entry.name = fields[0];
    entry.key1 = numbers[0];
    entry.key2 = numbers[1];
    entry.value4 = numbers[2];
    entry.value5 = numbers[3];
    open->entries.push_back(entry);
  }
  m_loaded = true;
}

bool CHzBktModuleCatalog::load(const CString& fileName) {
  const CString path = GetModuleImageFolder() + fileName;
  if (!PathFileExists(path)) {
    if (!m_missingSaid) {
      m_missingSaid = true;
      CString text;
      text.Format(ModuleTranslate(L"Fehler beim Öffnen der Datei %s !"), path.GetString());
      ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    return false;
  }
  std::string plain;
  if (!DecodierenInSpeicher(path, plain)) return false;
  read(plain);
  return true;
}

bool CHzBktModuleCatalog::findEntry(const CString& model, double key1, double key2, CHzBktModel& outModel,
                                    CHzBktModelEntry& outEntry) {
  if (!m_loaded && !load(HzBktModuleFileName())) return false;
  for (const CHzBktModel& m : m_models) {
    if (m.name != model) continue;
    outModel.name = m.name;
    outModel.value1 = m.value1;
    outModel.value2 = m.value2;
    outModel.value3 = m.value3;
    for (const CHzBktModelEntry& e : m.entries) {
      if (std::fabs(e.key1 - key1) <= kKeyTolerance && std::fabs(e.key2 - key2) <= kKeyTolerance) {
        outEntry = e;
        return true;
      }
    }
  }
  return false;
}

CHzBktModuleCatalog& GetHzBktModuleCatalog() {
  static CHzBktModuleCatalog catalog;
  return catalog;
}

CString HzBktModuleFileName() {
  CString name;
  name.Format(L"%sBkModule.defx", GetHzEditionProfile().manufacturerKey.GetString());
  return name;
}
