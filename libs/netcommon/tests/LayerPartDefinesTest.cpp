// Layer-name keyword texts: the German texts and short forms, the shared result, and a language change.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <corebase/InstallRoot.h>
#include <corebase/Translation.h>

#include "netcommon/LayerPartDefines.h"

namespace {

using LayerPartDefines::GetDisplayString;

// Checks the texts GetDisplayString gives for layer keywords, first in German and then after a
// switch to English. Show copies the result at once, since the next call may overwrite it, and
// turns null into a visible text so that misses compare like hits. The language test changes the
// installation root and the translation manager, both shared by the whole process, and has to put
// them back.
CString Show(const wchar_t* keyword) {
  const wchar_t* text = GetDisplayString(keyword);
  return text ? CString(text) : CString(L"<null>");
}

TEST(LayerPartDefines, GermanTextsAndShortForms) {
  struct Case {
    const wchar_t* keyword;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"GEWERK_SANITAER", L"Sanit\u00e4r"},
      {L"GEWERK_SANITAER_LKRZ", L"S"},
      {L"GEWERK_KAELTE", L"K\u00e4lte"},
      {L"GESCHOSS_EG_LKRZ", L"EG"},
      {L"ANLAGE_OHNE", L"Keine Anlage"},
      {L"PLANART_AUSFUERUNGSPLANUNG", L"Ausf\u00fchrungsplanung"},
      {L"KOMPONENTE_TEXTE_LKRZ", L"TEXTE"},
      {L"KOMPONENTE_FORMATE_LKRZ", L"@FORMAT"},
      {L"MEDIUM_OHNE", L"<ohne>"},
      {L"MEDIUM_RUECKLAUF_LKRZ", L"RL"},
      // Not in the map: no short form, a trailing blank, lower case.
      {L"PLANART_AUSFUERUNGSPLANUNG_LKRZ", L"<null>"},
      {L"ANLAGE_OHNE_LKRZ", L"<null>"},
      {L"GEWERK_GAS ", L"<null>"},
      {L"gewerk_gas", L"<null>"},
  };
  for (const Case& c : cases) EXPECT_EQ(CString(c.text), Show(c.keyword)) << CStringA(c.keyword).GetString();
  EXPECT_EQ(nullptr, GetDisplayString(nullptr));
}

TEST(LayerPartDefines, ResultIsOverwrittenByTheNextCall) {
  const wchar_t* first = GetDisplayString(L"GEWERK_GAS_LKRZ");
  ASSERT_NE(nullptr, first);
  EXPECT_STREQ(L"G", first);
  GetDisplayString(L"GEWERK_ELEKTRO_LKRZ");
  // The pointer from the first call now reads the second text, so a caller that needs a result for
  // longer must copy it.
  EXPECT_STREQ(L"E", first);
}

TEST(LayerPartDefines, LanguageChangeRefillsTheTexts) {
  // An installation root of its own with English texts for some keywords.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("layerparts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Translation" / "EN");
  {
    // The inner block closes the stream, so the words are on disk before the manager is told to
    // reload.
    std::ofstream words(root / "Translation" / "EN" / "layer.txt", std::ios::binary);
    // A line holds @context@German text, a tab and the English text. The short form H has a
    // context of its own, so a lone letter can be translated for this trade only.
    words << "@Gewerk@Heizung\tHeating\n"
          << "@LKzl Gewerk 'Heizung'@H\tHT\n"
          << "@Gewerk@Sanit\xc3\xa4r\tPlumbing\n";
  }
  vxInstall::SetInstallRoot(CString((root.string() + "/").c_str()));
  CTranslationManager& manager = CTranslationManager::GetInstance();
  manager.ReloadTranslations();

  // Asked before the switch so that the German texts are already filled in; the English answers
  // then prove a refill and not a first fill.
  EXPECT_EQ(CString(L"H"), Show(L"GEWERK_HEIZUNG_LKRZ"));
  manager.SetLanguage(L"EN");
  EXPECT_EQ(CString(L"Heating"), Show(L"GEWERK_HEIZUNG"));
  EXPECT_EQ(CString(L"HT"), Show(L"GEWERK_HEIZUNG_LKRZ"));
  EXPECT_EQ(CString(L"Plumbing"), Show(L"GEWERK_SANITAER"));
  EXPECT_EQ(CString(L"Gas"), Show(L"GEWERK_GAS"));  // no English text: the German one
  manager.ResetLanguage();
  EXPECT_EQ(CString(L"Heizung"), Show(L"GEWERK_HEIZUNG"));

  // The checks above are all EXPECT, so a failed one still reaches this clean-up; an ASSERT would
  // return early and leave the changed root to later tests.
  vxInstall::SetInstallRoot(L"");
  manager.ReloadTranslations();
  std::filesystem::remove_all(root);
}

}  // namespace
