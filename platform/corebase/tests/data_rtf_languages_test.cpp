// RTF to plain text as a table of cases (malformed ones among them), the
// table of languages and the edition's language filter.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "corebase/EditStream.h"
#include "corebase/InstallRoot.h"
#include "corebase/LangFilter.h"
#include "corebase/LocalizedNames.h"

namespace fs = std::filesystem;

namespace {

TEST(EditStreamPlainText, TableOfCases) {
  const struct {
    const wchar_t* rtf;
    const wchar_t* text;
  } cases[] = {
      // Not RTF: as it is.
      {L"Hallo\r\nWelt", L"Hallo\r\nWelt"},
      {L"", L""},
      // Paragraphs, tables of fonts and colours, trailing breaks.
      {L"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
       L"\\pard\\f0\\fs20 Hallo\\par\r\n\\b Welt\\b0\\par\r\n}",
       L"Hallo\r\nWelt"},
      // A word's delimiting blank is not text; a second one is.
      {L"{\\rtf1 a\\tab b\\line c  d}", L"a\tb\r\nc  d"},
      // Escaped characters and named ones.
      {L"{\\rtf1 \\{x\\} \\\\ \\~\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
       L"{x} \\ \u00A0\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
      // Windows-1252 bytes, and another code page.
      {L"{\\rtf1\\ansi Gr\\'fc\\'dfe \\'80}", L"Grüße €"},
      {L"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", L"Привет"},
      {L"{\\rtf1\\ansi\\ansicpg1250 \\'9a\\'e8}", L"šč"},
      // Unicode with its fallback characters (\uc), negative numbers and
      // surrogate pairs.
      {L"{\\rtf1 \\u8364? Euro}", L"€ Euro"},
      {L"{\\rtf1\\uc2 \\u252\\'fc\\'fcx}", L"üx"},
      {L"{\\rtf1\\uc0 \\u252 x}", L"üx"},
      {L"{\\rtf1 \\u-3913?}", L"\uF0B7"},
      {L"{\\rtf1 \\u-10179?\\u-8704?!}", L"\U0001F600!"},
      // Hidden destinations, pictures, fields (their result stays).
      {L"{\\rtf1{\\*\\generator Riched20 10.0;}{\\info{\\author X}}{\\pict\\pngblip 89504e47}Text}", L"Text"},
      {L"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt Link}} ok}", L"Link ok"},
      {L"{\\rtf1 a{\\*\\unknowndest hidden}b{\\unknownword c}}", L"abc"},
      // Malformed: never a failure, what could be read.
      {L"{\\rtf1 offen", L"offen"},
      {L"{\\rtf1 a}}}b", L"ab"},
      {L"{\\rtf1 x\\", L"x"},
      {L"{\\rtf1 x\\'", L"x"},
      {L"{\\rtf1 \\'zzy}", L"zzy"},
      {L"{\\rtf1 \\u99999999999999999999 ?x}", L"\uFFFDx"},
      {L"{\\rtf1 \\u", L""},
      {L"{\\rtf1 \\bin999999999999 abc}", L""},
      {L"{\\rtf1 \\bin-5 abc}", L"abc"},
      {L"{\\rtf1 \\uc99999999 \\u65 BCDEFGHIJKLMNOPQRSTU}", L"ARSTU"},
      {L"{\\rtf1\\ansicpg999999999 \\'41}", L"A"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditStream::GetPlainText(c.rtf).ToUtf8(), CString(c.text).ToUtf8()) << CString(c.rtf).ToUtf8();
}

TEST(EditStreamPlainText, DeepNestingAndLongInput) {
  std::wstring deep = L"{\\rtf1 ";
  deep += std::wstring(200000, L'{') + L"tief" + std::wstring(200000, L'}');
  EXPECT_EQ(EditStream::GetPlainText(CString(deep.c_str())), CString(L"tief"));
  std::wstring many = L"{\\rtf1 ";
  for (int i = 0; i < 20000; ++i) many += L"Zeile\\par ";
  many += L"}";
  EXPECT_EQ(EditStream::GetPlainText(CString(many.c_str())).GetLength(), 20000 * 7 - 2);
}

TEST(Languages, NamesNumbersAndCodePages) {
  const struct {
    const wchar_t* abbr;
    const wchar_t* native;
    const wchar_t* german;
    LCID lcid;
    UINT codepage;
  } rows[] = {
      {L"DE", L"Deutsch", L"Deutsch", 0x0407, 1252},      {L"EN", L"English", L"Englisch", 0x0409, 1252},
      {L"FR", L"Français", L"Französisch", 0x040C, 1252}, {L"PL", L"Polski", L"Polnisch", 0x0415, 1250},
      {L"RU", L"Русский", L"Russisch", 0x0419, 1251},     {L"TR", L"Türkçe", L"Türkisch", 0x041F, 1254},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(LocalizedNames::GetLanguageName(r.abbr, 1), CString(r.native));
    EXPECT_EQ(LocalizedNames::GetLanguageName(r.abbr, 0), CString(r.german));
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(r.native, 1), CString(r.abbr));
    EXPECT_EQ(LocalizedNames::GetLanguageAbbr(r.german, 0), CString(r.abbr));
    EXPECT_EQ(LocalizedNames::GetLCID(r.abbr), r.lcid);
    EXPECT_EQ(LocalizedNames::GetAbbrFromLCID(r.lcid), CString(r.abbr));
    EXPECT_EQ(LocalizedNames::GetLanguageCodepage(r.abbr), r.codepage);
  }
  EXPECT_EQ(LocalizedNames::GetLCID(L"fr"), 0x040Cu);  // case ignored
  EXPECT_EQ(LocalizedNames::GetLanguageName(L"XX", 1), CString(L"XX"));
  EXPECT_EQ(LocalizedNames::GetLanguageAbbr(L"Klingonisch", 0), CString());
  EXPECT_EQ(LocalizedNames::GetLCID(L"XX"), 0u);
  EXPECT_EQ(LocalizedNames::GetLanguageCodepage(nullptr), 1252u);
}

class LangFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vx_langfilter_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Translation" / "en");
    fs::create_directories(dir / "Translation" / "FR");
    fs::create_directories(dir / "Translation" / "Muster");
    vxInstall::SetInstallRoot(dir.wstring().c_str());
  }
  void TearDown() override {
    CLangFilter::Reset();
    vxInstall::SetInstallRoot(L"");
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(LangFilterTest, TheEditionsListsElseTheInstalledLanguages) {
  using List = std::vector<CString>;
  // No filter: German and the translation folders of known languages.
  EXPECT_EQ(CLangFilter::GetLangAbbrList(CLangFilter::kPrint), (List{L"DE", L"EN", L"FR"}));

  const fs::path file = dir / "filter.ppx";
  std::ofstream(file) << "LangFilter {\n  Standard {\n    UI = \"DE:EN\";\n    PRINT = \"de:EN:FR:XX:EN:IT\";\n  }\n"
                         "  Light {\n    UI = \"DE\";\n  }\n}\n";
  ASSERT_TRUE(CLangFilter::Init(file.wstring().c_str(), L"Standard"));
  EXPECT_EQ(CLangFilter::GetLangAbbrList(CLangFilter::kUserInterface), (List{L"DE", L"EN"}));
  EXPECT_EQ(CLangFilter::GetLangAbbrList(CLangFilter::kPrint), (List{L"DE", L"EN", L"FR", L"IT"}));
  ASSERT_TRUE(CLangFilter::Init(file.wstring().c_str(), L"light"));
  EXPECT_EQ(CLangFilter::GetLangAbbrList(CLangFilter::kPrint), List{});

  // An edition the file does not name, a file that is no data tree: no filter.
  EXPECT_FALSE(CLangFilter::Init(file.wstring().c_str(), L"Profi"));
  EXPECT_EQ(CLangFilter::GetLangAbbrList(CLangFilter::kUserInterface), (List{L"DE", L"EN", L"FR"}));
  std::ofstream(file) << "LangFilter { Standard { UI = ";
  EXPECT_FALSE(CLangFilter::Init(file.wstring().c_str(), L"Standard"));
  EXPECT_FALSE(CLangFilter::Init((dir / "missing.ppx").wstring().c_str(), L"Standard"));
  EXPECT_EQ(CLangFilter::GetLangAbbrList(CLangFilter::kPrint), (List{L"DE", L"EN", L"FR"}));
}

}  // namespace
