// Insulation per pipe system as older drawings kept it, converted into pipe-material entries.
#include "heatnet/HzLegacyInsulation.h"

#include <climits>
#include <memory>

#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/OldDaemmung.h>

#include "heatnet/HeatModule.h"

namespace {

// Reads insulation choices that a drawing keeps as numbered string variables, turns them into
// pipe-material entries and then blanks the variables. Names are built from a pattern, the medium
// word and an index from 0, and reading ends at the first missing index, so a gap hides everything
// behind it. ConvertLegacyDaemmungen runs the whole path, while BuildHzInsulationList makes a
// choice list without touching the old variables.
constexpr const wchar_t* kOldName = L"Daemmungen_%s_%d";
constexpr const wchar_t* kNewName = L"Daemmungen2018_%s_%d";
constexpr int kSaveKind = 2;

// Part of the stored names, as in "Daemmungen_Heizung_0", so it must not be translated or changed.
CString MediumWord() { return GetHzNetKind() == 1 ? L"Kaelte" : L"Heizung"; }

CString ValueName(const wchar_t* pattern, int index) { return FormatText(pattern, MediumWord(), index); }

// The value of the name; false when it does not exist.
bool ReadValue(const CString& name, CString& value) {
  CADWrapper* cad = CadInterface::Get();
  value.Empty();
  return cad && cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), name, value,
                                       kSaveKind) != 0;
}

IsoBaseObject* NesyManufacturer() { return FindOldDaemmungManufacturer(); }

void BlankSeries(const wchar_t* pattern) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  for (int i = 0; i < INT_MAX; ++i) {
    const CString name = ValueName(pattern, i);
    CString value;
    // Only a missing name ends this loop; an empty value does not, unlike in LoadOldDaemmungen.
    if (!ReadValue(name, value)) return;
    cad->setStringVariable(module, name, CString(), kSaveKind);
  }
}

}  // namespace

void ClearDaemmungList(IsoSelectionList& list) { ClearInsulationList(list); }

bool ParseOldDaemmung(IsoSelection& choice, const CString& value, wchar_t separator) {
  return ConvertOldDaemmungEintrag(choice, value, separator);
}

void LoadOldDaemmungen(IsoSelectionList& list) {
  if (!NesyManufacturer()) return;
  for (int i = 0; i < INT_MAX; ++i) {
    CString value;
    if (!ReadValue(ValueName(kOldName, i), value) || value.IsEmpty()) return;
    auto choice = std::make_unique<IsoSelection>();
    // A value that cannot be converted is dropped, and reading goes on with the next index.
    if (ParseOldDaemmung(*choice, value, L'^')) list.push_back(std::move(choice));
  }
}

int LoadLegacyDaemmungen(IsoSelectionList& list) {
  LoadOldDaemmungen(list);
  AddDrawingInsulationEntries(list, MediumWord());
  return 1;
}

void ClearLegacyDaemmungen() {
  BlankSeries(kOldName);
  BlankSeries(kNewName);
}

int ConvertLegacyDaemmungen() {
  IsoSelectionList choices;
  ClearDaemmungList(choices);
  auto uninsulated = std::make_unique<IsoSelection>();
  uninsulated->m_text1 = L"*";
  uninsulated->m_text2 = ModuleTranslate(L"ungedämmt");
  choices.push_back(std::move(uninsulated));
  LoadLegacyDaemmungen(choices);
  MaterialEintragsManager& entries = GetMaterialEintragsManager();
  const int before = entries.GetSize();
  entries.takeOverIsoSelections(choices);
  // Must follow the take-over, because the choices are read from the very variables that are
  // blanked here.
  ClearLegacyDaemmungen();
  entries.saveToDrawing();
  // Counts the entries gained: 3 before and 5 after give 2.
  return entries.GetSize() - before;
}

// Rebuilds the list from scratch with the uninsulated choice in front, which is included in the
// returned count.
int BuildHzInsulationList(IsoSelectionList& list) {
  ClearInsulationList(list);
  auto uninsulated = std::make_unique<IsoSelection>();
  uninsulated->m_text1 = L"*";
  uninsulated->m_text2 = ModuleTranslate(L"ungedämmt");
  list.push_back(std::move(uninsulated));
  AddDrawingInsulationEntries(list, MediumWord());
  return static_cast<int>(list.size());
}
