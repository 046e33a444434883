// Standards, edition profiles and the module title, without a host.
#include <gtest/gtest.h>

#include <corebase/Localizer.h>
#include <namedreg/NamedRegistry.h>

#include "potablenet/ModuleProfile.h"
#include "potablenet/Standards.h"

namespace {

// Each row ties a standard's number to its key, its display name and five limits in m/s, in the
// order GetVelocityLimits fills its array. Renumbering a standard breaks its row.
TEST(StandardsTest, KeysNamesAndVelocityLimits) {
  struct Case {
    int standard;
    const wchar_t* key;
    const wchar_t* name;
    double limits[5];
  };
  const Case cases[] = {
      {0, L"DIN_1988_3", L"DIN 1988-3", {2.0, 5.0, 2.5, 2.0, 5.0}},
      {1, L"Vewin_Werkblad_NL", L"Vewin Werkbladen 2.1", {2.0, 2.0, 2.0, 2.0, 2.0}},
      {2, L"SNiP_2_04_01-85", L"SP 30.13330.2016", {1.5, 1.5, 1.5, 1.5, 1.5}},
      {3, L"DIN_1988_300", L"DIN 1988-300/ EN 806", {2.0, 5.0, 2.5, 2.0, 5.0}},
      {4, L"SVGW_W3", L"SVGW W3", {2.0, 3.0, 2.0, 3.0, 4.0}},
      {5, L"NF_DTU_60_11", L"NF DTU 60.11", {2.0, 5.0, 2.5, 2.0, 4.0}},
      // 8, 16, 8, 8 and 10 ft/s at 0.3048 m/ft
      {6, L"UPC_2015", L"UPC 2015 (IAPMO)", {2.4384, 4.8768, 2.4384, 2.4384, 3.048}},
      {7, L"IPC_2015", L"IPC 2015 (ICC)", {2.4384, 4.8768, 2.4384, 2.4384, 3.048}},
      {8, L"UPC_2018", L"UPC 2018 (IAPMO)", {2.4384, 4.8768, 2.4384, 2.4384, 3.048}},
      {9, L"IPC_2018", L"IPC 2018 (ICC)", {2.4384, 4.8768, 2.4384, 2.4384, 3.048}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetNormKey(c.standard), CString(c.key));
    EXPECT_EQ(GetNormName(c.standard), CString(c.name));
    double v[5] = {};
    ASSERT_TRUE(GetVelocityLimits(c.standard, v));
    // EXPECT_DOUBLE_EQ tolerates four units in the last place, so limits converted from feet need
    // not match bit for bit.
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(v[i], c.limits[i]) << c.standard << " " << i;
    // The US standards are the block from 6 up; a non-US standard appended as 10 would break this
    // comparison.
    EXPECT_EQ(IsUsNorm(c.standard), c.standard >= 6);
  }
  // -1 and 10 lie just outside the table's 0 to 9, where an off-by-one in a range check would
  // show.
  for (int unknown : {-1, 10, 42}) {
    EXPECT_EQ(GetNormKey(unknown), CString());
    EXPECT_EQ(GetNormName(unknown), CString());
    // The 7s are a marker: a failing call must leave the caller's array as it was, checked on the
    // first element.
    double v[5] = {7, 7, 7, 7, 7};
    EXPECT_FALSE(GetVelocityLimits(unknown, v));
    EXPECT_DOUBLE_EQ(v[0], 7.0);
  }
  EXPECT_FALSE(IsAusstosszeitAktiv(2));
}

// A set product name wins outright and the format is ignored. Otherwise a format with exactly one
// %s takes the module name, and %% becomes a single percent sign. No %s, a second one, or another
// conversion such as %d or %S yields the bare module name.
TEST(ModuleTitleTest, NamedValuesAndTheFormat) {
  struct Case {
    const wchar_t* product;  // null: not set
    const wchar_t* format;   // null: not set
    const wchar_t* title;
  };
  const Case cases[] = {
      {nullptr, nullptr, L"Vexaro Trinkwasserrodevuze"},  {nullptr, L"Orvane %s", L"Orvane Trinkwasserrodevuze"},
      {nullptr, L"%s 2026", L"Trinkwasserrodevuze 2026"}, {nullptr, L"100%% %s", L"100% Trinkwasserrodevuze"},
      {nullptr, L"Planer", L"Trinkwasserrodevuze"},       {nullptr, L"%d %s", L"Trinkwasserrodevuze"},
      {nullptr, L"%s %s", L"Trinkwasserrodevuze"},        {nullptr, L"%S", L"Trinkwasserrodevuze"},
      {L"Wasserplaner", L"Orvane %s", L"Wasserplaner"},
  };
  for (const Case& c : cases) {
    // Both values are set in each round, null included, so no case inherits the previous one's.
    namedreg::SetNamedString(L"FTR_PRODUKTNAME_TRINKWASSER", c.product);
    namedreg::SetNamedString(L"FTR_MODULENAME_FORMATSTR", c.format);
    EXPECT_EQ(GetModuleTitle(), CString(c.title)) << (c.format ? CString(c.format).GetString() : L"-");
  }
  // The last case leaves both values set; clearing them keeps later tests in the process from
  // seeing them.
  namedreg::SetNamedString(L"FTR_PRODUKTNAME_TRINKWASSER", nullptr);
  namedreg::SetNamedString(L"FTR_MODULENAME_FORMATSTR", nullptr);
}

TEST(EditionProfileTest, RegionAndEditionDependentMembers) {
  CLocalizer* localizer = CLocalizer::instance();
  localizer->changeRegionTo(L"ukr");
  GetModuleProfile() = ModuleProfile();
  ApplyKaldrProfile();
  EXPECT_EQ(GetModuleProfile().catalogueKey, CString(L"KALDR_BER_RUS"));
  EXPECT_EQ(GetModuleProfile().inlinerCirculation, 0);
  // The profile is not reset here, so the call itself must replace KALDR_BER_RUS from the first
  // region.
  localizer->changeRegionTo(L"DEU");
  ApplyKaldrProfile();
  EXPECT_EQ(GetModuleProfile().catalogueKey, CString(L"KALDR_BER"));

  localizer->SetEditionData(L"TessaplanSmart", L"21.0.0");
  GetModuleProfile() = ModuleProfile();
  ApplyOwnEditionProfile();
  EXPECT_EQ(GetModuleProfile().allCatalogues, 0);
  EXPECT_EQ(GetModuleProfile().dutchStandard, 0);
  localizer->SetEditionData(L"VexaroKD", L"21.0.0");
  // Again without a reset: allCatalogues has to go from 0 back to 1 through this call.
  ApplyOwnEditionProfile();
  EXPECT_EQ(GetModuleProfile().allCatalogues, 1);
  // The profile is global, so this both checks a default and leaves a fresh profile behind.
  GetModuleProfile() = ModuleProfile();
  EXPECT_EQ(GetModuleProfile().roomBook, 1);
}

}  // namespace
