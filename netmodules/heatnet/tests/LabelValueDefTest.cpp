// The label value definitions: a few kinds against the table of prefixes, value types and unit
// lists; the kinds outside it; one definition per kind, also when two threads ask first; prefixes
// that follow a change of language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <corebase/InstallRoot.h>
#include <corebase/Translation.h>
#include <afx/path.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "heatnet/HeatModule.h"

namespace {

std::string Units(const LabelValueFormat& f) {
  if (!f.unitList) return "-";
  std::string out;
  for (INT_PTR i = 0; i < f.unitList->GetSize(); ++i)
    out += (i ? " " : "") + std::to_string(f.unitList->GetAt(i).unit) + "/" +
           std::to_string(f.unitList->GetAt(i).precision);
  return out;
}

TEST(HzLabelValueDef, KindsAgainstTheTable) {
  const struct {
    int kind;
    const wchar_t* prefix;
    int valueKind, unit;
    const char* units;
  } rows[] = {
      {0, L"", 0, 1000001, "-"},
      {1, L"dp", 1, 19001, "19001/0 19002/2 19003/2 19004/3"},
      {10, L"p(v)", 1, 19006, "19004/2 19006/3"},
      {23, L"L", 1, 1001, "1004/0 1003/1 1002/1 1001/2"},
      {29, L"M", 1, 16001, "16003/2 16001/0"},
      {33, L"Rho", 1, 20001, "20002/0 20001/0 20003/0"},
      {34, L"", 1, 22001, "22001/0 22003/2"},
      {55, L"Nr.", 2, 1000001, "-"},
      {57, L"FL-Nr.", 2, 1000001, "-"},
      {58, L"Raum-Nr.", 0, 1000001, "-"},
      {67, L"", 0, 1000001, "-"},
      {70, L"Bauabschnittsnr.", 0, 1000001, "-"},
      {72, L"Raum", 0, 1000001, "-"},
      {75, L"Q(zapf)", 1, 15003, "15003/2 15005/0 15002/3 15001/2"},
      {76, L"Q", 1, 28001, "28001/0 28002/2"},
  };
  for (const auto& r : rows) {
    const LabelValueFormat* f = GetLabelValueDef(r.kind);
    ASSERT_NE(f, nullptr) << r.kind;
    EXPECT_EQ(f->prefix, CString(r.prefix)) << r.kind;
    EXPECT_TRUE(f->postfix.IsEmpty()) << r.kind;
    EXPECT_EQ(f->valueKind, r.valueKind) << r.kind;
    EXPECT_EQ(f->unitId, r.unit) << r.kind;
    EXPECT_EQ(Units(*f), r.units) << r.kind;
    EXPECT_EQ(f->showUnit, 1) << r.kind;
    EXPECT_EQ(f->unitSetting, nullptr) << r.kind;
    // Asked again: the same definition, its units as they were.
    EXPECT_EQ(GetLabelValueDef(r.kind), f) << r.kind;
    EXPECT_EQ(Units(*f), r.units) << r.kind;
  }
  EXPECT_EQ(GetLabelValueDef(-1), nullptr);
  EXPECT_EQ(GetLabelValueDef(77), nullptr);
}

TEST(HzLabelValueDef, TwoThreadsGetOneDefinition) {
  std::vector<const LabelValueFormat*> first(77), second(77);
  std::thread a([&] {
    for (int k = 0; k < 77; ++k) first[static_cast<size_t>(k)] = GetLabelValueDef(k);
  });
  std::thread b([&] {
    for (int k = 76; k >= 0; --k) second[static_cast<size_t>(k)] = GetLabelValueDef(k);
  });
  a.join();
  b.join();
  EXPECT_EQ(first, second);
  for (int k = 0; k < 77; ++k) {
    ASSERT_NE(first[static_cast<size_t>(k)], nullptr) << k;
    if (first[static_cast<size_t>(k)]->valueKind == 1) {
      EXPECT_GT(first[static_cast<size_t>(k)]->unitList->GetSize(), 0) << k;
    }
  }
}

// An English wordbook for two prefixes: after the switch both follow, back in German both are
// German again.
TEST(HzLabelValueDef, PrefixesFollowTheLanguage) {
  const CString root = vxInstall::GetInstallRoot();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vx_hz_label_prefixes_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Translation" / "EN");
  std::ofstream(dir / "Translation" / "EN" / "t.txt") << "@Prefix@Raum\tRoom\n@Label Prefix: Druckverlust@dp\tdP\n";
  vxInstall::SetInstallRoot(AfxWindowsPath(dir.string() + "/"));
  CTranslationManager& translations = CTranslationManager::GetInstance();
  translations.ReloadTranslations();
  CTranslationModule* const before = GetNetModuleState().translationModule;
  GetNetModuleState().translationModule = translations.AddModule(nullptr);
  EXPECT_EQ(GetLabelValueDef(72)->prefix, L"Raum");
  translations.SetLanguage(L"EN");
  EXPECT_EQ(GetLabelValueDef(72)->prefix, L"Room");
  EXPECT_EQ(GetLabelValueDef(1)->prefix, L"dP");
  EXPECT_EQ(GetLabelValueDef(23)->prefix, L"L");  // no translation: the German text
  translations.ResetLanguage();
  EXPECT_EQ(GetLabelValueDef(72)->prefix, L"Raum");
  EXPECT_EQ(GetLabelValueDef(1)->prefix, L"dp");
  GetNetModuleState().translationModule = before;
  vxInstall::SetInstallRoot(root);
  translations.ReloadTranslations();
  std::filesystem::remove_all(dir);
}

}  // namespace

// A kind key compared without making it, in heating ("HT"), cooling ("CO") and heating again:
// the first "_HT_" after the first character takes the kind's code, other keys stay as they are.
TEST(HzNetKindKey, ComparedInBothKinds) {
  const int kind = GetHzNetKind();
  struct Case {
    int kind;
    const wchar_t* candidate;
    const wchar_t* key;
    bool same;
  };
  const Case cases[] = {
      {0, L"VX_HT_LEG_DN", L"VX_HT_LEG_DN", true},
      {0, L"VX_CO_LEG_DN", L"VX_HT_LEG_DN", false},
      {0, L"VX_HT_LEG_DM", L"VX_HT_LEG_DN", false},
      {0, L"NUM", L"NUM", true},
      {0, L"", L"", true},
      {0, L"X", L"", false},
      {1, L"VX_CO_LEG_DN", L"VX_HT_LEG_DN", true},
      {1, L"VX_HT_LEG_DN", L"VX_HT_LEG_DN", false},
      {1, L"VX_CO_LEG_D", L"VX_HT_LEG_DN", false},
      {1, L"VX_CO_LEG_DNX", L"VX_HT_LEG_DN", false},
      {1, L"A_CO_B_HT_C", L"A_HT_B_HT_C", true},  // the first alone
      {1, L"_HT_X", L"_HT_X", true},              // at the first character: kept
      {1, L"_CO_X", L"_HT_X", false},
      {1, L"DN", L"DN", true},
      {0, L"VX_HT_ZETA", L"VX_HT_ZETA", true},  // heating again
      {0, L"VX_CO_ZETA", L"VX_HT_ZETA", false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SetHzNetKind(c.kind);
    EXPECT_EQ(IsNetKindKey(c.candidate, c.key), c.same) << "case " << i;
    EXPECT_EQ(CString(c.candidate) == MakeNetKindKey(c.key), c.same) << "case " << i;
  }
  SetHzNetKind(kind);
}
