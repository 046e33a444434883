// Translation: texts with and without context, the print language, module
// wordbooks, string tables, the shipped English wordbook and unit labels.
#include <gtest/gtest.h>

#include <filesystem>

#include "afx/module.h"
#include "corebase/InstallRoot.h"
#include "corebase/Translation.h"
#include "data_test_util.h"

namespace {

// A fresh installation root with an English wordbook, made current for the
// test; the language goes back to German afterwards.
class TranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.file("Translation/EN"));
    // UTF-8 with mark, tab-separated, with a comment and escapes.
    WriteBytes(dir.file("Translation/EN/common.txt"),
               "\xEF\xBB\xBF# common texts\n"
               "Abbrechen\tCancel\r\n"
               "Heizung\tHeating\n"
               "@LKzl Gewerk 'Heizung'@H\tHT\n"
               "Zeile\\tmit Tab\tLine\\nbreak\n"
               "Gr\xC3\xB6\xC3\x9F"
               "e\tSize\n");
    vxInstall::SetInstallRoot(dir.wpath().c_str());
    CTranslationManager::GetInstance().ReloadTranslations();
    module = CTranslationManager::GetInstance().AddModule(nullptr);
  }
  void TearDown() override {
    auto& tm = CTranslationManager::GetInstance();
    while (tm.GetActualLanguage().Compare(L"DE") != 0) tm.ResetLanguage();
    vxInstall::SetInstallRoot(nullptr);
    tm.ReloadTranslations();
  }
  TempDir dir;
  CTranslationModule* module = nullptr;
};

}  // namespace

TEST_F(TranslationTest, GermanTextWithAndWithoutContext) {
  auto& tm = CTranslationManager::GetInstance();
  struct {
    const wchar_t* language;
    const wchar_t* text;
    const wchar_t* shown;
  } cases[] = {
      // German: the context is removed, nothing else changes.
      {L"DE", L"Abbrechen", L"Abbrechen"},
      {L"DE", L"@Gewerk@Heizung", L"Heizung"},
      {L"DE", L"@Label Prefix: Druckverlust@dp", L"dp"},
      {L"DE", L"@russische Nomenklatur@", L""},
      {L"DE", L"info@vexaro.example", L"info@vexaro.example"},
      {L"DE", L"@", L"@"},
      // English: translated, the context steers the lookup.
      {L"EN", L"Abbrechen", L"Cancel"},
      {L"EN", L"@Gewerk@Heizung", L"Heating"},      // falls back to the plain text
      {L"EN", L"@LKzl Gewerk 'Heizung'@H", L"HT"},  // entry with its context
      {L"EN", L"H", L"H"},                          // that entry needs its context
      {L"EN", L"Zeile\tmit Tab", L"Line\nbreak"},
      {L"EN", L"Größe", L"Size"},
      {L"EN", L"Unbekannter Text", L"Unbekannter Text"},  // no entry: German
      {L"EN", L"@Kontext@Unbekannt", L"Unbekannt"},
      // A language without any file: German.
      {L"FR", L"@Gewerk@Heizung", L"Heizung"},
  };
  for (const auto& c : cases) {
    tm.SetLanguage(c.language);
    EXPECT_EQ(module->TranslateText(c.text).str(), c.shown)
        << CString(c.language).ToUtf8() << ": " << CString(c.text).ToUtf8();
    tm.ResetLanguage();
  }
}

TEST_F(TranslationTest, NoTranslationLoadedGivesGermanText) {
  vxInstall::SetInstallRoot((dir.wpath() + L"/nothing-here").c_str());
  auto& tm = CTranslationManager::GetInstance();
  tm.ReloadTranslations();
  tm.SetLanguage(L"EN");
  EXPECT_EQ(module->TranslateText(L"@Gewerk@Heizung").str(), L"Heizung");
  EXPECT_EQ(module->TranslateText("Abbrechen").str(), L"Abbrechen");
  tm.ResetLanguage();
}

TEST_F(TranslationTest, PrintLanguageSwitchNestsAndResets) {
  auto& tm = CTranslationManager::GetInstance();
  tm.SetPrintLanguage(L"EN");
  EXPECT_EQ(tm.GetActualPrintLanguage().str(), L"EN");
  EXPECT_EQ(tm.GetActualLanguage().str(), L"DE");
  tm.SetLanguage(tm.GetActualPrintLanguage());
  EXPECT_EQ(tm.GetDataText(L"Heizung", module).str(), L"Heating");
  tm.SetLanguage(tm.GetActualPrintLanguage());  // nested switch of a label run
  tm.ResetLanguage();
  EXPECT_EQ(tm.GetActualLanguage().str(), L"EN");
  tm.ResetLanguage();
  EXPECT_EQ(tm.GetActualLanguage().str(), L"DE");
  tm.ResetLanguage();  // more resets than switches change nothing
  EXPECT_EQ(tm.GetActualLanguage().str(), L"DE");
  EXPECT_EQ(module->FindTranslation(L"Heizung", L"EN").str(), L"Heating");
  tm.SetPrintLanguage(L"DE");
}

TEST_F(TranslationTest, ModuleWordbooksOfDataFiles) {
  std::filesystem::create_directories(dir.file("Daten"));
  WriteBytes(dir.file("Daten/Stoffe.tec.EN.wbk"), "Kupferrohr\tCopper pipe\n");
  WriteBytes(dir.file("Daten/Layouts.EN.wbk"), "Seite\tPage\nAbbrechen\tStop\n");
  auto& tm = CTranslationManager::GetInstance();
  tm.SetLanguage(L"EN");
  EXPECT_EQ(tm.GetDataText(L"Kupferrohr", module).str(), L"Kupferrohr");
  module->ScanWordbookFiles((dir.wpath() + L"/Daten/Stoffe.tec").c_str());
  EXPECT_EQ(tm.GetDataText(L"Kupferrohr", module).str(), L"Copper pipe");
  EXPECT_EQ(module->TranslateText(L"Seite").str(), L"Seite");
  module->ScanDirectory((dir.wpath() + L"/Daten").c_str());
  EXPECT_EQ(module->TranslateText(L"Seite").str(), L"Page");
  // The module's own wordbook wins over the common one.
  EXPECT_EQ(module->TranslateText(L"Abbrechen").str(), L"Stop");
  // Another module does not see them.
  EXPECT_EQ(tm.GetDataText(L"Kupferrohr", nullptr).str(), L"Kupferrohr");
  tm.ResetLanguage();
  EXPECT_EQ(CTranslationManager::GetInstance()->AddModule(nullptr), module);
}

TEST_F(TranslationTest, StringTableTextsAreTranslated) {
  static const AFX_STRING_ENTRY table[] = {{57600, L"Abbrechen"}, {57601, L"@Gewerk@Heizung"}};
  HINSTANCE instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
  AfxRegisterStringTable(instance, table, 2);
  auto& tm = CTranslationManager::GetInstance();
  CTranslationModule* own = tm.AddModule(instance);
  EXPECT_EQ(tm.GetStringTableText(57601, own).str(), L"Heizung");
  tm.SetLanguage(L"EN");
  EXPECT_EQ(tm.GetStringTableText(57600, own).str(), L"Cancel");
  EXPECT_EQ(tm.GetStringTableText(4711, own).str(), L"");
  tm.ResetLanguage();
  AfxUnregisterStringTable(instance);
}

TEST(Translation, ShippedEnglishWordbook) {
  vxInstall::SetInstallRoot(CString(VX_DATA_DIR));
  auto& tm = CTranslationManager::GetInstance();
  tm.ReloadTranslations();
  CTranslationModule* module = tm.AddModule(nullptr);
  tm.SetLanguage(L"EN");
  EXPECT_EQ(module->TranslateText(L"@Gewerk@Sanitär").str(), L"Plumbing");
  EXPECT_EQ(module->TranslateText(L"Schließen").str(), L"Close");
  tm.ResetLanguage();
  EXPECT_EQ(module->TranslateText(L"@Gewerk@Sanitär").str(), L"Sanitär");
  vxInstall::SetInstallRoot(nullptr);
  tm.ReloadTranslations();
}

TEST_F(TranslationTest, UnitsWithTheirContext) {
  WriteBytes(dir.file("Translation/EN/units.txt"), "@Einheit@Stk\tpcs\n");
  auto& tm = CTranslationManager::GetInstance();
  tm.ReloadTranslations();
  tm.SetLanguage(L"EN");
  EXPECT_EQ(vxTranslation::TranslateUnits(L"m³/h").str(), L"m³/h");
  EXPECT_EQ(vxTranslation::TranslateUnits(L"Stk").str(), L"pcs");
  EXPECT_EQ(vxTranslation::TranslateUnits(L"@Einheit@Stk").str(), L"pcs");
  tm.ResetLanguage();
}

TEST_F(TranslationTest, GenerationCountsWhatCanChangeATranslation) {
  auto& tm = CTranslationManager::GetInstance();
  uint64_t seen = tm.GetGeneration();
  const auto changed = [&] {
    const uint64_t now = tm.GetGeneration();
    const bool moved = now != seen;
    seen = now;
    return moved;
  };
  tm.SetPrintLanguage(L"EN");  // the print language is read only where asked for
  EXPECT_FALSE(changed());
  tm.SetLanguage(L"EN");
  EXPECT_TRUE(changed());
  module->ScanWordbookFiles((dir.wpath() + L"/Daten").c_str());
  EXPECT_TRUE(changed());
  module->ScanWordbookFiles((dir.wpath() + L"/Daten").c_str());  // known already
  EXPECT_FALSE(changed());
  tm.ReloadTranslations();
  EXPECT_TRUE(changed());
  tm.ResetLanguage();
  EXPECT_TRUE(changed());
  tm.SetPrintLanguage(L"DE");
}
