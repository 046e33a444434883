// Edition profiles and the module title.
#include "potablenet/ModuleProfile.h"

#include <corebase/Localizer.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "ModuleText.h"

namespace {

// Turns the host's edition name into a set of feature switches and storage keys, and builds the
// title shown for the module. SelectEditionProfile looks the name up in a table and runs the
// matching Apply function, which writes into the one profile object that GetModuleProfile hands
// out. An Apply function sets just the fields its edition needs and resets nothing else, so the
// other fields keep the values they had. The title functions do not read the profile and can run
// before an edition is selected.
bool SwitchOn(const wchar_t* name) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->isBetaFeatureEnabled(name) != 0;
}

bool RegionIs(const wchar_t* token) { return CLocalizer::instance()->GetMyRegionsToken().CompareNoCase(token) == 0; }

}  // namespace

ModuleProfile& GetModuleProfile() {
  static ModuleProfile profile;
  return profile;
}

void ApplyOwnEditionProfile() {
  ModuleProfile& p = GetModuleProfile();
  p.printLanguageChoice = 1;
  p.thermalDisinfection = 1;
  p.loweredTemperature = 1;
  p.ringLineClosure = 1;
  p.inlinerCirculation = 1;
  p.lumpSumShare = 1;
  // One edition name is excluded here: "TessaplanSmart" gives 0, any other name gives 1.
  p.allCatalogues = CLocalizer::instance()->GetEditionName() == L"TessaplanSmart" ? 0 : 1;
  p.productData = 1;
  p.manufacturerZeta = 1;
  // Writes 0 or 1 either way, so a switch that is off, or a missing CAD interface, clears the
  // field.
  p.dutchStandard = SwitchOn(kDutchStandardSwitch) ? 1 : 0;
  p.frenchStandard = SwitchOn(kFrenchStandardSwitch) ? 1 : 0;
  p.layers3d = 1;
  p.roomBook = 1;
  p.billOfMaterialKey = L"VX1988STL";
  p.firmKey = L"VEXARO";
  p.catalogueKey = L"RN_USER";
}

void ApplyHarnekProfile() {
  ModuleProfile& p = GetModuleProfile();
  p.printLanguageChoice = 1;
  p.thermalDisinfection = 1;
  p.loweredTemperature = 1;
  p.ringLineClosure = 1;
  p.inlinerCirculation = 1;
  p.productData = 1;
  p.manufacturerZeta = 1;
  // Unlike the own edition's profile, a switch that is off leaves the field as it was.
  if (SwitchOn(kDutchStandardSwitch)) p.dutchStandard = 1;
  p.layers3d = 1;
  p.roomBook = 1;
  p.billOfMaterialKey = L"H1988STL";
  p.firmKey = L"HARNEK";
  p.catalogueKey = L"HARNEK_BER";
}

void ApplyKaldrProfile() {
  ModuleProfile& p = GetModuleProfile();
  p.printLanguageChoice = 1;
  p.thermalDisinfection = 1;
  p.ringLineClosure = 1;
  p.productData = 1;
  p.manufacturerZeta = 1;
  p.roomBook = 1;
  p.billOfMaterialKey = L"K1988STL";
  p.firmKey = L"KALDR";
  // The conditional binds weaker than ||, so either region token selects the "_RUS" key.
  p.catalogueKey = RegionIs(L"RUS") || RegionIs(L"UKR") ? L"KALDR_BER_RUS" : L"KALDR_BER";
}

void ApplyBrendalProfile() {
  ModuleProfile& p = GetModuleProfile();
  p.printLanguageChoice = 1;
  p.thermalDisinfection = 1;
  p.ringLineClosure = 1;
  p.allCatalogues = 1;
  p.productData = 1;
  p.layers3d = 1;
  p.roomBook = 1;
  p.billOfMaterialKey = L"BD1988STL";
  p.firmKey = L"BRENDAL";
  p.catalogueKey = L"BRND_BER";
}

bool SelectEditionProfile(const CString& edition) {
  struct Row {
    const wchar_t* names[3];
    void (*apply)();
  };
  // Rows with fewer than three names are padded with nullptr, which the loop skips. The whole name
  // must match: "KALCADInt" is found through its own entry, not through "KALCAD". With no match
  // the profile stays untouched and the result is false.
  static const Row kRows[] = {
      {{L"VexaroKD", L"VexaroSP", L"VexaroRS"}, ApplyOwnEditionProfile},
      {{L"Dremlo", L"DremloRidazo", nullptr}, ApplyHarnekProfile},
      {{L"KALCAD", L"KALCADInt", nullptr}, ApplyKaldrProfile},
      {{L"Calvero", L"CalveroMorvic", nullptr}, ApplyBrendalProfile},
  };
  for (const Row& row : kRows)
    for (const wchar_t* name : row.names)
      if (name && edition == name) {
        row.apply();
        return true;
      }
  return false;
}

// Puts the text into the format without handing the format to a printf-style function, so a bad
// registry value can at worst give the plain text. "Vexaro %s" gives "Vexaro " and the text.
CString FormatModuleName(const CString& format, const CString& text) {
  // Exactly one conversion, and that one "%s"; "%%" is a plain percent sign.
  const std::wstring& f = format.str();
  int conversions = 0;
  size_t at = std::wstring::npos;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != L'%') continue;
    if (i + 1 < f.size() && f[i + 1] == L'%') {
      ++i;
      continue;
    }
    ++conversions;
    if (i + 1 < f.size() && f[i + 1] == L's') at = i;
  }
  // "%d %s" has two conversions, "%5s" has one that is not "%s", and "%%s" has none: all three
  // return the text alone.
  if (conversions != 1 || at == std::wstring::npos) return text;
  std::wstring out;
  for (size_t i = 0; i < f.size(); ++i) {
    if (i == at) {
      out += text.str();
      ++i;
    } else if (f[i] == L'%' && i + 1 < f.size() && f[i + 1] == L'%') {
      out += L'%';
      ++i;
    } else {
      out += f[i];
    }
  }
  return CString(out.c_str());
}

// A non-empty registered product name wins as it stands; otherwise the translated module name goes
// through the registered format, with "Vexaro %s" as the default.
CString GetModuleTitle() {
  CString title;
  if (namedreg::GetNamedString(L"FTR_PRODUKTNAME_TRINKWASSER", title) && !title.IsEmpty()) return title;
  const CString text = Translate(L"Trinkwasserrodevuze");
  return FormatModuleName(namedreg::GetNamedString(L"FTR_MODULENAME_FORMATSTR", L"Vexaro %s"), text);
}
