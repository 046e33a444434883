// Insulation per pipe system as older drawings kept it, converted into pipe-material entries.
#include "heatnet/HzLegacyInsulation.h"

#include <climits>
#include <cwchar>
#include <memory>

#include <corebase/StringFormat.h>
#include <corebase/SubStr.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include "heatnet/HeatModule.h"

namespace {

constexpr const wchar_t* kOldName = L"Daemmungen_%s_%d";
constexpr const wchar_t* kNewName = L"Daemmungen2018_%s_%d";
constexpr int kSaveKind = 2;

CString MediumWord() { return GetHzNetKind() == 1 ? L"Kaelte" : L"Heizung"; }

CString ValueName(const wchar_t* pattern, int index) { return FormatText(pattern, MediumWord(), index); }

// The value of the name; false when it does not exist.
bool ReadValue(const CString& name, CString& value) {
  CADWrapper* cad = CadInterface::Get();
  value.Empty();
  return cad && cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), name, value,
                                       kSaveKind) != 0;
}

IsoBaseObject* NesyManufacturer() {
  IsoManager2K* root = GetIsoManager();
  return root ? dynamic_cast<IsoHersteller*>(root->findChild(L"NESY", true)) : nullptr;
}

// A product of the manufacturer by key or name.
IsoBaseObject* FindProduct(const IsoBaseObject* manufacturer, const CString& name) {
  for (int g = 0; g < manufacturer->getChildCount(); ++g) {
    const IsoBaseObject* group = manufacturer->getChild(g);
    for (int p = 0; p < group->getChildCount(); ++p) {
      IsoBaseObject* product = group->getChild(p);
      if (product->m_key == name || product->m_name == name) return product;
    }
  }
  return nullptr;
}

bool ReadCode(const CString& field, int& code) {
  const CString text = CString(field).Trim();
  if (text.IsEmpty()) return false;
  wchar_t* end = nullptr;
  const long read = std::wcstol(text.GetString(), &end, 10);
  if (!end || *end != L'\0') return false;
  code = read >= -1 && read <= 4 ? static_cast<int>(read) : -1;
  return true;
}

void BlankSeries(const wchar_t* pattern) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  for (int i = 0; i < INT_MAX; ++i) {
    const CString name = ValueName(pattern, i);
    CString value;
    if (!ReadValue(name, value)) return;
    cad->setStringVariable(module, name, CString(), kSaveKind);
  }
}

}  // namespace

void ClearDaemmungList(IsoSelectionList& list) { ClearInsulationList(list); }

bool ParseOldDaemmung(IsoSelection& choice, const CString& value, wchar_t separator) {
  IsoBaseObject* manufacturer = NesyManufacturer();
  if (!manufacturer) return false;
  choice.fromShortString(value, separator);
  if (choice.m_text1.IsEmpty() || choice.m_text1 == L"*") return false;
  // Field 4: the thickness code, giving the neutral flag and the series.
  int code = -1;
  if (!ReadCode(vxStrUtil::GetSubStr(value.GetString(), 4, separator), code)) return false;
  static const wchar_t* const kSeries[] = {L"100", L"50", L"100", L"200"};
  if (code < 0 || code > 3) return false;
  const wchar_t* series = kSeries[code];
  choice.m_ignoreSeries = code == 0 ? 1 : 0;
  IsoBaseObject* product = FindProduct(manufacturer, choice.m_produkt);
  if (!product && GetIsoManager()) product = GetIsoManager()->takeOverOldUserList(choice.m_produkt);
  if (!product) {
    choice.m_reihe.Empty();
    choice.m_produkt.Empty();
    return choice.m_ignoreSeries != 0;
  }
  IsoBaseObject* found = product->findChildByKeyOrName(CString(), series);
  if (!found) {
    choice.m_reihe.Empty();
    return false;
  }
  choice.m_hersteller = manufacturer->m_key;
  choice.m_gruppe = product->m_parent ? product->m_parent->m_key : CString();
  choice.m_produkt = product->m_key;
  choice.m_reihe = found->m_key;
  if (found->getChildCount() > 0)
    if (const auto* dim = dynamic_cast<const IsoDim*>(found->getChild(0))) choice.m_lambda = dim->m_lambda;
  return true;
}

void LoadOldDaemmungen(IsoSelectionList& list) {
  if (!NesyManufacturer()) return;
  for (int i = 0; i < INT_MAX; ++i) {
    CString value;
    if (!ReadValue(ValueName(kOldName, i), value) || value.IsEmpty()) return;
    auto choice = std::make_unique<IsoSelection>();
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
  ClearLegacyDaemmungen();
  entries.saveToDrawing();
  return entries.GetSize() - before;
}

int BuildHzInsulationList(IsoSelectionList& list) {
  ClearInsulationList(list);
  auto uninsulated = std::make_unique<IsoSelection>();
  uninsulated->m_text1 = L"*";
  uninsulated->m_text2 = ModuleTranslate(L"ungedämmt");
  list.push_back(std::move(uninsulated));
  AddDrawingInsulationEntries(list, MediumWord());
  return static_cast<int>(list.size());
}
