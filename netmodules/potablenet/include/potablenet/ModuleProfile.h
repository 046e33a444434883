// Edition profiles of the drinking-water module (which optional functions an
// edition offers, its firm, bill-of-material and catalogue keys) and the
// module title.
#pragma once

#include <afx/string.h>

struct ModuleProfile {
  unsigned char printLanguageChoice = 0;
  unsigned char thermalDisinfection = 0;
  unsigned char loweredTemperature = 0;
  unsigned char ringLineClosure = 0;
  unsigned char inlinerCirculation = 0;
  unsigned char lumpSumShare = 0;
  unsigned char allCatalogues = 0;
  unsigned char productData = 0;
  unsigned char manufacturerZeta = 0;
  unsigned char dutchStandard = 0;
  unsigned char frenchStandard = 0;
  unsigned char layers3d = 0;
  unsigned char roomBook = 1;  // on from construction
  CString billOfMaterialKey;
  CString firmKey;
  CString catalogueKey;
};

// The module's one profile.
ModuleProfile& GetModuleProfile();

// Feature switches of the Dutch and the French standard.
inline constexpr const wchar_t* kDutchStandardSwitch = L"TWNORM_VEWIN_NL";
inline constexpr const wchar_t* kFrenchStandardSwitch = L"TWNORM_DTU_FR";

void ApplyOwnEditionProfile();
void ApplyHarnekProfile();
void ApplyKaldrProfile();
void ApplyBrendalProfile();

// Fills the profile for the host's edition name (compared exactly); false for
// an unknown name.
bool SelectEditionProfile(const CString& editionName);

// The caption of the module's messages and the title of its reports.
CString GetModuleTitle();
// "%s" replaced by the text when the format holds exactly one "%s" and no
// other conversion; otherwise the text alone.
CString FormatModuleName(const CString& format, const CString& text);
