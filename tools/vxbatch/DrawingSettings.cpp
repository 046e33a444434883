// The drawing settings given on the command line.
#include "DrawingSettings.h"

#include <corebase/CheckedNumber.h>
#include <corebase/DataTree.h>
#include <netcommon/CADWrapper.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "BatchLog.h"

namespace vxbatch {

namespace {

// Turns NAME=VALUE texts into checked assignments and later writes them into a drawing through the
// CAD bridge. CheckSetting looks the name up in the table of one medium and fills a
// SettingAssignment that points back into that table. The run's assignments, medium and project
// file sit in function-local statics, which the store functions read, so they must be filled
// before those run. Failures travel as message texts, and an empty text means success.
CADWrapper::enModuletype ModuleOf(Medium medium) {
  switch (medium) {
    case Medium::Potable: return CADWrapper::MODULE_TRINKWASSER;
    case Medium::Heating: return CADWrapper::MODULE_HEIZUNG;
    case Medium::Gas: return CADWrapper::MODULE_GAS;
    case Medium::Drainage: return CADWrapper::MODULE_ABWASSER;
  }
  return CADWrapper::MODULE_NONE;
}

CString Known(const std::vector<DrawingSetting>& table) {
  CString names;
  for (const DrawingSetting& s : table) {
    if (!names.IsEmpty()) names += L", ";
    names += s.name;
  }
  return names;
}

// The unit is dereferenced, so a table row without one needs an empty string, not null; the blank
// before it is then dropped too.
CString RangeText(const DrawingSetting& s) {
  return CString(vxNumber::Shown(s.lo).c_str()) + L" … " + vxNumber::Shown(s.hi).c_str() +
         (*s.unit ? CString(L" ") + s.unit : CString());
}

}  // namespace

// CheckSetting keeps a pointer to a row of the answered table, so the table has to outlive each
// assignment made from it.
const std::vector<DrawingSetting>& DrawingSettingsOf(Medium medium) {
  switch (medium) {
    case Medium::Potable: return PotableDrawingSettings();
    case Medium::Heating: return HeatingDrawingSettings();
    case Medium::Gas: return GasDrawingSettings();
    case Medium::Drainage: return DrainageDrawingSettings();
  }
  return PotableDrawingSettings();
}

const wchar_t* MediumName(Medium medium) {
  switch (medium) {
    case Medium::Potable: return L"drinking water";
    case Medium::Heating: return L"heating";
    case Medium::Gas: return L"gas";
    case Medium::Drainage: return L"drainage";
  }
  return L"";
}

// Matching is exact and case-sensitive; on an unknown command `medium` keeps its former value.
bool MediumOfCommand(const char* command, Medium& medium) {
  if (!std::strcmp(command, "network"))
    medium = Medium::Potable;
  else if (!std::strcmp(command, "heating"))
    medium = Medium::Heating;
  else if (!std::strcmp(command, "gas"))
    medium = Medium::Gas;
  else if (!std::strcmp(command, "drainage"))
    medium = Medium::Drainage;
  else
    return false;
  return true;
}

// `out` is assigned only after each check has passed, so a refused text leaves the caller's
// assignment as it was.
CString CheckSetting(Medium medium, const CString& text, SettingAssignment& out) {
  const int equals = text.Find(L'=');
  // Find gives -1 without an equals sign and 0 when nothing stands before it; both are refused
  // here.
  if (equals <= 0) return L"--set takes NAME=VALUE, not \"" + text + L"\"";
  // Only the first equals sign splits: "A=B=C" gives the name "A" and the value "B=C". The name is
  // trimmed below, the value keeps its blanks.
  CString name = text.Left(equals), value = text.Mid(equals + 1);
  name.Trim();
  const std::vector<DrawingSetting>& table = DrawingSettingsOf(medium);
  const DrawingSetting* row = nullptr;
  for (const DrawingSetting& s : table)
    if (name.CompareNoCase(s.name) == 0) row = &s;
  if (!row)
    return L"--set " + name + L": no " + MediumName(medium) + L" drawing setting of that name (the settings: " +
           Known(table) + L"; docs/drawing-settings.md)";
  // Messages from here on use the table's spelling of the name, since the match ignored case.
  const CString what = CString(L"--set ") + row->name + L"=" + value + L": ";
  if (value.IsEmpty()) return what + L"the value is empty (" + row->meaning + L")";
  SettingAssignment taken;
  taken.setting = row;
  taken.value = value;
  if (row->kind != DrawingSetting::Kind::Text) {
    double v = 0;
    std::wstring why;
    if (!vxNumber::Parse(value.GetString(), v, vxNumber::Rule::Any(), &why))
      return what +
             (value.Find(L',') >= 0 ? CString(L"a number is written with a decimal point") : CString(L"not a number"));
    // Runs before the range check, so 2.5 for an integer setting is reported as not whole even
    // when it is also out of range.
    if (row->kind == DrawingSetting::Kind::Integer && !vxNumber::ToInteger(v, taken.integer))
      return what + L"a whole number is expected";
    // Both limits are themselves allowed. Text settings never get here, so their lo and hi are not
    // looked at.
    if (v < row->lo || v > row->hi) return what + L"outside " + RangeText(*row) + L" (" + row->meaning + L")";
    taken.real = v;
  }
  out = taken;
  return CString();
}

// The one list shared by the whole process; callers get a reference and change it in place.
std::vector<SettingAssignment>& RunSettings() {
  static std::vector<SettingAssignment> settings;
  return settings;
}

// Has to be the medium the assignments were checked against, because WriteRunSettings picks the
// module from it and not from the assignments.
Medium& RunSettingsMedium() {
  static Medium medium = Medium::Potable;
  return medium;
}

CString& RunProjectFile() {
  static CString project;
  return project;
}

// `command` serves only the placeholder text stored when no project file is given. A failed store
// ends the run through the leaves at once, and values stored before it are not taken back.
CString StoreRunProjectData(CADWrapper& cad, const wchar_t* command) {
  // Project data are settings of the drawing (save kind 0) of no module.
  const auto none = static_cast<CADWrapper::enModuletype>(0);
  const CString& file = RunProjectFile();
  if (file.IsEmpty()) {
    const CString text = CString(L"Keine Projektdaten angegeben (vxbatch ") + command + L" --project <Datei.tree>)";
    if (!cad.storeStringVariable(none, L"PR_1", text, 0)) return L"cannot store the project value PR_1";
    Say(L"Keine Projektdaten angegeben");
    return CString();
  }
  // The tree owns its leaves, so it must live until the loop below is done with them.
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(file, 1));
  if (!tree) return L"cannot read the project data " + file + L": " + TreeItems::GetLastError();
  int stored = 0;
  for (POSITION pos = tree->GetFirstLeafPos(); pos;) {
    CLeaf* leaf = tree->GetNextLeaf(pos);
    if (!cad.storeStringVariable(none, leaf->GetName(), leaf->GetOnlyValue(), 0))
      return L"cannot store the project value " + leaf->GetName();
    ++stored;
  }
  // A file that reads well but has no leaves counts as a failure, unlike a run with no file named
  // at all.
  if (stored == 0) return L"cannot read the project data " + file + L": it holds no values";
  CString line;
  line.Format(L"Projektdaten gespeichert: %d Werte", stored);
  Say(line);
  return CString();
}

// Writes in list order and stops at the first setting the bridge refuses; those before it stay
// written. An empty list succeeds without touching the drawing.
CString WriteRunSettings(CADWrapper& cad) {
  const CADWrapper::enModuletype module = ModuleOf(RunSettingsMedium());
  for (const SettingAssignment& a : RunSettings()) {
    const DrawingSetting& s = *a.setting;
    int written = 0;
    // The kind decides which member of the assignment is valid: `integer` is filled for integer
    // settings only, `real` for both number kinds, `value` for all.
    switch (s.kind) {
      case DrawingSetting::Kind::Integer: written = cad.storeIntVariable(module, s.name, a.integer, 0); break;
      case DrawingSetting::Kind::Real: written = cad.storeDoubleVariable(module, s.name, a.real, 0); break;
      case DrawingSetting::Kind::Text: written = cad.storeStringVariable(module, s.name, a.value, 0); break;
    }
    if (!written) return CString(L"the drawing setting ") + s.name + L" could not be written into the drawing";
    // Logs the value as it was typed, not the parsed number.
    Say(CString(L"Zeichnungseinstellung gesetzt: ") + s.name + L" = " + a.value);
  }
  return CString();
}

}  // namespace vxbatch
