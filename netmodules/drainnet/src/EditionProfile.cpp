// The four edition profiles of the drainage module.
#include "drainnet/EditionProfile.h"

#include <corebase/Localizer.h>

namespace {

// Gives an EditionProfile the switches and keys of one edition: each setter passes its fixed set
// to Fill, which overwrites the same fields every time, so the last setter called wins.
// GetEditionProfile hands out one shared profile, made on the first call.
void Fill(EditionProfile& p, const bool (&switches)[5], const wchar_t* bom, const wchar_t* manufacturer,
          const CString& catalogue) {
  p.languageChoice = switches[0];
  p.productDataButton = switches[1];
  p.ownMaterialKey = switches[2];
  p.calculationGroup = switches[3];
  p.componentGroup = switches[4];
  // Has no switch of its own but follows productDataButton, so setKaldr and setBrendal turn both
  // off.
  p.manufacturerChoice = switches[1];
  p.bomKey = bom;
  p.manufacturerKey = manufacturer;
  p.catalogueKey = catalogue;
}

}  // namespace

void EditionProfile::setNeutral() { Fill(*this, {true, true, true, true, true}, L"12056STL", L"VEXARO", L"RN_USER"); }

void EditionProfile::setHarnek() {
  Fill(*this, {true, true, false, true, true}, L"12056STL", L"HARNEK", L"HARNEK_BER");
}

void EditionProfile::setKaldr() {
  const CString region = CLocalizer::instance()->GetMyRegionsToken();
  // Case is ignored, so "rus" also selects KALDR_BER_RUS.
  const bool russian = region.CompareNoCase(L"RUS") == 0 || region.CompareNoCase(L"UKR") == 0;
  Fill(*this, {true, false, false, true, false}, L"K12056STL", L"KALDR", russian ? L"KALDR_BER_RUS" : L"KALDR_BER");
}

void EditionProfile::setBrendal() {
  Fill(*this, {true, false, true, true, true}, L"12056STL", L"BRENDAL", L"BRND_BER");
}

EditionProfile& GetEditionProfile() {
  static EditionProfile profile;
  return profile;
}
