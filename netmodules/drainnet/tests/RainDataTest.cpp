// The rain data: site records and keys, the site list file, KOSTRA-DWD XML files and Austrian
// design-rainfall files, read from a module data folder of the test's own; the rain block in the
// drawing variables, with values worked out by hand.
#include <gtest/gtest.h>

#include <afx/path.h>
#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <corebase/InstallRoot.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DrainHostFixture.h"
#include "drainnet/AwVariables.h"
#include "drainnet/RainTable.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh installation root while it lives; the rain files lie in its module data folder.
class RainFolderScope {
 public:
  RainFolderScope() : m_previous(vxInstall::GetInstallRoot()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = fs::path(::testing::TempDir()) / ("rain_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root);
    vxInstall::SetInstallRoot(AfxWindowsPath((m_root / "").string()));
    m_folder = fs::path(AfxNativePath(RainDataFolder()));
    fs::create_directories(m_folder);
  }
  ~RainFolderScope() {
    vxInstall::SetInstallRoot(m_previous);
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }
  RainFolderScope(const RainFolderScope&) = delete;
  RainFolderScope& operator=(const RainFolderScope&) = delete;
  const fs::path& folder() const { return m_folder; }
  const fs::path& root() const { return m_root; }
  CString path(const char* name) const { return AfxWindowsPath((m_folder / name).string()); }

 private:
  CString m_previous;
  fs::path m_root, m_folder;
};

std::string KostraXml(const std::string& kostra, const std::string& data, const std::string& root = "dwd:dwd",
                      bool programm = true) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">" + (programm ? "<Programm>x</Programm>" : "") +
         "<KOSTRA>" + kostra + "</KOSTRA><Daten>" + data + "</Daten></" + root + ">\n";
}
std::string Duration(int minutes, std::initializer_list<std::pair<const char*, const char*>> periods) {
  std::string s = "<D dauer=\"" + std::to_string(minutes) + "\" einheit=\"l/(s*ha)\">";
  for (const auto& p : periods) s += std::string("<T a=\"") + p.first + "\"><RN>" + p.second + "</RN></T>";
  return s + "</D>";
}

// An Austrian file: the mark, the grid point line and header lines, then the rows.
std::string EhydText(const std::string& rows) {
  return "Bemessungsniederschlag in mm\n"
         "Gitterpunkt 4711 (Musterhausen)\n"
         "\n"
         "Kopf 1\nKopf 2\nKopf 3\n" +
         rows;
}
// A "Bemessung" row of 15 tokens: depths for T = 2, 5, 30 and 100 at tokens 5, 7, 11 and 14.
std::string EhydRow(int minutes, double h2, double h5, double h30, double h100) {
  char row[256];
  std::snprintf(row, sizeof row, "a b %d Bemessung x %.1f x %.1f x x x %.1f x x %.1f\n", minutes, h2, h5, h30, h100);
  return row;
}

}  // namespace

// The record: equality within 1e-10, what counts as values, and the completeness codes.
TEST(RainItem, EqualityValuesAndCompleteness) {
  RainItem a;
  EXPECT_EQ(a.completeness(), 0);
  a.name = L"Ort";
  EXPECT_EQ(a.completeness(), 1);
  EXPECT_FALSE(a.hasValues());
  a.r10_2 = 110;
  a.r10_30 = 230;
  EXPECT_FALSE(a.hasValues()) << "r10 values do not count";
  a.n = 0.45;
  EXPECT_TRUE(a.hasValues());
  EXPECT_EQ(a.completeness(), 3);
  RainItem b = a;
  b.r10_2 += 5e-11;
  EXPECT_TRUE(a == b);
  b.r10_2 += 1e-9;
  EXPECT_FALSE(a == b);
  b = a;
  b.name = L"ort";
  EXPECT_FALSE(a == b);
  b.name.Empty();
  EXPECT_EQ(b.completeness(), 2);
  // SP 30.13330: r1,5 = r1_20 · 4^n = 80 · 4^0.45 = 80 · 1.8661 = 149.3.
  RainItem sp;
  sp.r1_20 = 80;
  sp.n = 0.45;
  EXPECT_NEAR(sp.r1_5(), 149.29, 0.01);
}

// Site lines of the three versions, refused lines and bad numbers.
TEST(RainItem, SiteLinesOfEveryVersion) {
  struct Case {
    const wchar_t* line;
    int version;
    bool accepted;
    double r5_5, r5_100, r5_2, r5_30, r10_2, r10_30, r15_2, r15_30, r1_20, n;
  };
  const Case cases[] = {
      {L"Musterstadt;320;580;240;420;250;360;200;290;0;0", 3, true, 320, 580, 240, 420, 250, 360, 200, 290, 0, 0},
      {L" Ort ;180;520;130;330;110;230;95;190;80;0.45", 3, true, 180, 520, 130, 330, 110, 230, 95, 190, 80, 0.45},
      // Version 2 ignores fields 10 and 11.
      {L"Ort;180;520;130;330;110;230;95;190;80;0.45", 2, true, 180, 520, 130, 330, 110, 230, 95, 190, 0, 0},
      // Version 1: name; r5_2; r15_2; r5_30; r15_30; r5_100.
      {L"Ort;130;95;330;190;520", 1, true, 0, 520, 130, 330, 0, 0, 95, 190, 0, 0},
      // Too few fields and empty ones give 0, too many are ignored.
      {L"Ort;; 520 ;", 3, true, 0, 520, 0, 0, 0, 0, 0, 0, 0, 0},
      {L"Ort;1;2;3;4;5;6;7;8;9;1.5;11;12;13", 3, true, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1.5},
      {L"Ort;10000;0;0;0;0;0;0;0;0;2", 3, true, 10000, 0, 0, 0, 0, 0, 0, 0, 0, 2},
      {L"Ort ohne Semikolon", 3, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {L" ;1;2;3", 3, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {L"Ort;1;2;3", 4, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.line).ToUtf8());
    RainItem r;
    EXPECT_EQ(r.parseLine(c.line, c.version), c.accepted);
    if (!c.accepted) continue;
    const double got[] = {r.r5_5, r.r5_100, r.r5_2, r.r5_30, r.r10_2, r.r10_30, r.r15_2, r.r15_30, r.r1_20, r.n};
    const double want[] = {c.r5_5, c.r5_100, c.r5_2, c.r5_30, c.r10_2, c.r10_30, c.r15_2, c.r15_30, c.r1_20, c.n};
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(got[i], want[i]) << "value " << i;
  }
  // A field that is no number within its range refuses the line, named with its text; the record
  // stays as it was.
  const struct {
    const wchar_t* line;
    const wchar_t* why;
  } refused[] = {
      {L"Ort;abc", L"Ort: r5_5 = \"abc\" refused (not a number)"},
      {L"Ort;1;1e400", L"Ort: r5_100 = \"1e400\" refused (not a finite number)"},
      {L"Ort;1;2;3;12.5xyz", L"Ort: r5_30 = \"12.5xyz\" refused (not a number)"},
      {L"Ort;-20", L"Ort: r5_5 = \"-20\" refused (must be at least 0)"},
      {L"Ort;1;1e308", L"Ort: r5_100 = \"1e308\" refused (must be at most 10000)"},
      {L"Ort;1;2;3;4;5;6;7;8;9;2.5", L"Ort: n = \"2.5\" refused (must be at most 2)"},
      {L"Ort;12,5", L"Ort: r5_5 = \"12,5\" refused (a decimal comma (a decimal point is needed))"},
      {L"Ort;nan", L"Ort: r5_5 = \"nan\" refused (not a finite number)"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(CString(c.line).ToUtf8());
    RainItem r;
    r.name = L"vorher";
    r.r5_5 = 7;
    std::wstring why;
    EXPECT_FALSE(r.parseLine(c.line, 3, &why));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(r.name, CString(L"vorher"));
    EXPECT_DOUBLE_EQ(r.r5_5, 7);
  }
  // Version 1 keeps what it does not hold; another version clears the record.
  RainItem kept;
  kept.r10_2 = 110;
  kept.n = 0.3;
  ASSERT_TRUE(kept.parseLine(L"Alt;130;95;330;190;520", 1));
  EXPECT_DOUBLE_EQ(kept.r10_2, 110);
  EXPECT_DOUBLE_EQ(kept.n, 0.3);
  EXPECT_FALSE(kept.parseLine(L"Alt;1", 0));
  EXPECT_TRUE(kept == RainItem());
  // A line of 100,000 characters is read, not cut.
  CString longName(L'x', 100000);
  RainItem big;
  EXPECT_TRUE(big.parseLine(longName + L";1", 3));
  EXPECT_EQ(big.name.GetLength(), 100000);
  // The written line reads back the same.
  RainItem back;
  Case first = cases[1];
  RainItem source;
  ASSERT_TRUE(source.parseLine(first.line, 3));
  ASSERT_TRUE(back.parseLine(source.formatLine(), 3));
  EXPECT_TRUE(back == source);
  EXPECT_EQ(source.formatLine(), CString(L"Ort;180;520;130;330;110;230;95;190;80;0.45"));
}

// Keys: the column keys in any case with blanks, numbers with ',' or '.', nothing below 0.
TEST(RainSettings, KeysResolveAndValidate) {
  RainSettings s;
  s.site.r5_5 = 320;
  s.site.r5_2 = 240;
  s.site.r15_2 = 200;
  s.site.r5_30 = 420;
  s.site.r15_30 = 290;
  s.site.r5_100 = 580;
  s.site.r1_20 = 80;
  const struct {
    const wchar_t* key;
    double value;
    bool column, valid;
  } cases[] = {
      {L" R5,5 ", 320, true, true}, {L"r5,2", 240, true, true},     {L"r15,2", 200, true, true},
      {L"r5,30", 420, true, true},  {L"R15,30", 290, true, true},   {L"r5,100", 580, true, true},
      {L"r1,20", 80, true, true},   {L"250,5", 250.5, false, true}, {L"0,1", 0.1, false, true},
      {L"300", 300, false, true},   {L"-20", 0, false, false},      {L"abc", 0, false, false},
      {L"0", 0, false, false},      {L"", 0, false, false},         {L"r10_2", 0, false, false},
      {L"r10,2", 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.key).ToUtf8());
    EXPECT_DOUBLE_EQ(s.resolve(c.key), c.value);
    EXPECT_EQ(IsRainColumnKey(c.key), c.column);
    EXPECT_EQ(IsValidRainEntry(c.key), c.valid);
  }
  s.reset();
  EXPECT_EQ(s.designKey, CString(L"300"));
  EXPECT_EQ(s.openAreaKey, CString(L"250"));
  EXPECT_EQ(s.centuryKey, CString(L"500"));
  EXPECT_TRUE(s.site == RainItem());
}

// Site list files: versions 1 to 3, comments and lines without ';' skipped, an empty file refused;
// written as version 3 in UTF-8 (with its mark) without sites that lack a name or values; umlauts of UTF-8 and of
// older code-page-1252 files both read.
TEST(RainSiteList, ReadAndWriteFiles) {
  RainFolderScope scope;
  const struct {
    const char* name;
    std::string bytes;
    bool read;
    int sites;
  } files[] = {
      {"v2.tab", "Version 2\r\n180-Ort;180;520;130;330;110;230;95;190\r\n", true, 1},
      {"v1.tab", "Alt;130;95;330;190;520\r\n# Kommentar;1;2\r\nohne Semikolon\r\n", true, 1},
      {"empty.tab", "", false, 0},
      {"cp1252.tab",
       "Version 3\r\nM\xfcnchen-S\xfc"
       "d;300;560\r\n",
       true, 1},
      {"bom.tab",
       "\xef\xbb\xbfVersion 3\r\nMusterstadt-S\xc3\xbc"
       "d;300;560\r\n",
       true, 1},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    Write(scope.folder() / f.name, f.bytes);
    RainItemArray sites;
    RainItem previous;
    previous.name = L"vorher";
    sites.Add(previous);
    EXPECT_EQ(ReadSiteListFile(scope.path(f.name), sites), f.read);
    EXPECT_EQ(sites.GetSize(), f.read ? f.sites : 1);
  }
  RainItemArray sites;
  ASSERT_TRUE(ReadSiteListFile(scope.path("v2.tab"), sites));
  EXPECT_DOUBLE_EQ(sites[0].r5_5, 180);
  EXPECT_DOUBLE_EQ(sites[0].r5_100, 520);
  EXPECT_DOUBLE_EQ(sites[0].r5_2, 130);
  EXPECT_DOUBLE_EQ(sites[0].r15_30, 190);
  ASSERT_TRUE(ReadSiteListFile(scope.path("cp1252.tab"), sites));
  EXPECT_EQ(sites[0].name, CString(L"M\u00fcnchen-S\u00fcd"));
  ASSERT_TRUE(ReadSiteListFile(scope.path("bom.tab"), sites));
  EXPECT_EQ(sites[0].name, CString(L"Musterstadt-S\u00fcd"));

  // A version-1 file saved again is version 3; the unnamed and the empty site are left out.
  ASSERT_TRUE(ReadSiteListFile(scope.path("v1.tab"), sites));
  RainItem unnamed = sites[0];
  unnamed.name.Empty();
  RainItem empty;
  empty.name = L"Leer";
  RainItem umlaut = sites[0];
  umlaut.name = L"Musterstadt-S\u00fcd";
  sites.Add(unnamed);
  sites.Add(empty);
  sites.Add(umlaut);
  ASSERT_TRUE(WriteSiteListFile(scope.path("out.tab"), sites));
  EXPECT_EQ(Read(scope.folder() / "out.tab"),
            "\xef\xbb\xbfVersion 3\r\n# = Kommentar\r\n# "
            "Ortsname;r5_5;r5_100;r5_2;r5_30;r10_2;r10_30;r15_2;r15_30;r1_20;n\r\n"
            "Alt;0;520;130;330;0;0;95;190;0;0\r\nMusterstadt-S\xc3\xbc"
            "d;0;520;130;330;0;0;95;190;0;0\r\n");
  RainItemArray back;
  ASSERT_TRUE(ReadSiteListFile(scope.path("out.tab"), back));
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_TRUE(back[0] == sites[0]);
  EXPECT_TRUE(back[1] == umlaut);
  // Nothing is left beside the file.
  int files_in_folder = 0;
  for (const auto& e : fs::directory_iterator(scope.folder())) files_in_folder += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files_in_folder, 6);
}

// A site line with a refused value is left out and named with file, line, field and text; a name
// that would not read back as it is (a comment mark, a ';', a line break, a NUL, white space
// around it) makes the writer write nothing and say which site; every other name reads back.
TEST(RainSiteList, RefusedValuesAndNamesThatWouldNotReadBack) {
  RainFolderScope scope;
  Write(scope.folder() / "bad.tab", "Version 3\r\nGut;180\r\nKomma;180,5\r\nMinus;1;-2\r\nGut2;1\r\n");
  RainItemArray sites;
  std::vector<std::wstring> refusals;
  ASSERT_TRUE(ReadSiteListFile(scope.path("bad.tab"), sites, &refusals));
  ASSERT_EQ(sites.GetSize(), 2);
  EXPECT_EQ(sites[1].name, CString(L"Gut2"));
  ASSERT_EQ(refusals.size(), 2u);
  const std::wstring file = scope.path("bad.tab").GetString();
  EXPECT_EQ(refusals[0],
            file + L" line 3: Komma: r5_5 = \"180,5\" refused (a decimal comma (a decimal point is needed))");
  EXPECT_EQ(refusals[1], file + L" line 4: Minus: r5_100 = \"-2\" refused (must be at least 0)");

  const struct {
    CString name;
    const wchar_t* why;
  } names[] = {
      {L"#Hamburg", L"beginning with '#'"}, {L" #Hamburg", L"white space"}, {L"Hamburg ", L"white space"},
      {CString(L"Ham\0burg", 8), L"NUL"},   {L"Ham;burg", L"';'"},          {L"Ham\nburg", L"line break"},
      {L"Ham\rburg", L"line break"},
  };
  for (const auto& c : names) {
    SCOPED_TRACE(c.name.ToUtf8());
    RainItemArray one;
    RainItem site;
    site.name = c.name;
    site.r5_5 = 300;
    one.Add(site);
    std::wstring why;
    EXPECT_FALSE(WriteSiteListFile(scope.path("names.tab"), one, &why));
    EXPECT_NE(why.find(c.why), std::wstring::npos) << CString(why.c_str()).ToUtf8();
    EXPECT_FALSE(fs::exists(scope.folder() / "names.tab")) << "nothing written";
    EXPECT_FALSE(SiteNameFault(c.name).empty());
  }
  // Names with a '#' inside, quotes, tabs inside and non-ASCII letters read back equal.
  RainItemArray kept;
  for (const wchar_t* name : {L"Ort #2", L"\"Au\u00dfen\"", L"Sankt\tAnna", L"\u00d6tztal \u2013 Mitte", L"x"}) {
    RainItem site;
    site.name = name;
    site.r5_5 = 300;
    site.n = 0.5;
    kept.Add(site);
  }
  ASSERT_TRUE(WriteSiteListFile(scope.path("kept.tab"), kept));
  RainItemArray back;
  ASSERT_TRUE(ReadSiteListFile(scope.path("kept.tab"), back));
  ASSERT_EQ(back.GetSize(), kept.GetSize());
  for (INT_PTR i = 0; i < kept.GetSize(); ++i) EXPECT_TRUE(back[i] == kept[i]) << back[i].name.ToUtf8();
}

// A large file: 10 MB of site lines read in full.
TEST(RainSiteList, LargeFile) {
  RainFolderScope scope;
  std::string text = "Version 3\r\n";
  const std::string line = "Ort mit einem langen Namen;320;580;240;420;250;360;200;290;0;0\r\n";
  int lines = 0;
  while (text.size() < 10u * 1024 * 1024) {
    text += line;
    ++lines;
  }
  Write(scope.folder() / "big.tab", text);
  RainItemArray sites;
  ASSERT_TRUE(ReadSiteListFile(scope.path("big.tab"), sites));
  EXPECT_EQ(sites.GetSize(), lines);
}

// KOSTRA-DWD XML files: the values by duration and return period, the grid-cell name, and the
// files that are refused; a document type entity naming a local file is not read.
TEST(RainKostraXml, ReadsFilesAndRefusesOthers) {
  RainFolderScope scope;
  const std::string five = Duration(5, {{"2", "240.5"}, {"5", "320"}, {"30", "420"}, {"100", "580"}});
  Write(scope.folder() / "ort.xml",
        KostraXml("<Ortsname>Musterort</Ortsname>", five + Duration(10, {{"2", "250"}, {"5", "999"}, {"30", "360"}}) +
                                                        Duration(15, {{"2.04", "200"}, {"2.06", "777"}}) + "<Leer/>" +
                                                        Duration(60, {{"2", "50"}})));
  RainItem r;
  ASSERT_TRUE(ReadKostraXmlFile(scope.path("ort.xml"), r));
  EXPECT_EQ(r.name, CString(L"Musterort"));
  EXPECT_DOUBLE_EQ(r.r5_2, 240.5);
  EXPECT_DOUBLE_EQ(r.r5_5, 320);
  EXPECT_DOUBLE_EQ(r.r5_30, 420);
  EXPECT_DOUBLE_EQ(r.r5_100, 580);
  EXPECT_DOUBLE_EQ(r.r10_2, 250);
  EXPECT_DOUBLE_EQ(r.r10_30, 360);
  EXPECT_DOUBLE_EQ(r.r15_2, 200) << "2.04 counts as 2, 2.06 as 2.1";
  EXPECT_DOUBLE_EQ(r.r15_30, 0) << "no period 30 at D = 15";

  Write(scope.folder() / "raster.xml",
        KostraXml("<Ortsname></Ortsname><Rasterfeldspalte>43</Rasterfeldspalte><Rasterfeldzeile>57</Rasterfeldzeile>",
                  five));
  ASSERT_TRUE(ReadKostraXmlFile(scope.path("raster.xml"), r));
  EXPECT_EQ(r.name, CString(L"Kostra-Rasterfeld Spalte: 43 Zeile: 57"));

  const struct {
    const char* name;
    std::string text;
  } refused[] = {
      {"only60.txml", KostraXml("<Ortsname>Ort</Ortsname>", Duration(60, {{"2", "50"}}))},
      {"noprogramm.txml", KostraXml("<Ortsname>Ort</Ortsname>", five, "dwd:dwd", false)},
      {"unprefixed.txml", KostraXml("<Ortsname>Ort</Ortsname>", five, "dwd")},
      {"noname.txml", KostraXml("<Rasterfeldspalte>43</Rasterfeldspalte>", five)},
      {"broken.txml", KostraXml("<Ortsname>Ort</Ortsname>", five).substr(0, 120)},
  };
  for (const auto& f : refused) {
    SCOPED_TRACE(f.name);
    Write(scope.folder() / f.name, f.text);
    RainItem refusedSite;
    refusedSite.name = L"vorher";
    EXPECT_FALSE(ReadKostraXmlFile(scope.path(f.name), refusedSite));
  }
  EXPECT_FALSE(ReadKostraXmlFile(scope.path("missing.xml"), r));
  EXPECT_TRUE(r == RainItem());
  // A value that is no number within its range refuses the file, named with field and text.
  const struct {
    const char* name;
    std::string data;
    const wchar_t* why;
  } badValues[] = {
      {"negative.txml", Duration(5, {{"2", "240"}, {"30", "-5"}}),
       L"RN (D = 5, a = 30) = \"-5\" refused (must be at least 0)"},
      {"text.txml", Duration(5, {{"2", "viel"}}), L"RN (D = 5, a = 2) = \"viel\" refused (not a number)"},
      {"comma.txml", Duration(5, {{"2", "240,5"}}), L"RN (D = 5, a = 2) = \"240,5\" refused (a decimal comma"},
      {"huge.txml", Duration(5, {{"2", "1e6"}}), L"RN (D = 5, a = 2) = \"1e6\" refused (must be at most 10000)"},
      {"period.txml", Duration(5, {{"zwei", "240"}}), L"a (D = 5) = \"zwei\" refused (not a number)"},
      {"dauer.txml", "<D dauer=\"5.5\"><T a=\"2\"><RN>240</RN></T></D>",
       L"dauer = \"5.5\" refused (not a whole number"},
  };
  for (const auto& f : badValues) {
    SCOPED_TRACE(f.name);
    Write(scope.folder() / f.name, KostraXml("<Ortsname>Ort</Ortsname>", f.data));
    RainItem site;
    std::wstring why;
    EXPECT_FALSE(ReadKostraXmlFile(scope.path(f.name), site, &why));
    EXPECT_NE(why.find(f.why), std::wstring::npos) << CString(why.c_str()).ToUtf8();
    EXPECT_NE(why.find(CString(scope.path(f.name)).GetString()), std::wstring::npos) << "names the file";
    EXPECT_TRUE(site == RainItem());
  }

  // An external entity: the secret file's text never reaches the site name.
  Write(scope.root() / "secret.txt", "GEHEIM");
  Write(scope.folder() / "entity.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE dwd:dwd [<!ENTITY xxe SYSTEM \"file://" +
                                           (scope.root() / "secret.txt").string() + "\">]>\n" +
                                           KostraXml("<Ortsname>Ort &xxe;</Ortsname>", five).substr(39));
  RainItem entity;
  ReadKostraXmlFile(scope.path("entity.xml"), entity);
  EXPECT_LT(entity.name.Find(L"GEHEIM"), 0) << entity.name.ToUtf8();

  // The folder lists the readable "*.xml" files only (a folder named so is passed over).
  fs::create_directories(scope.folder() / "dir.xml");
  RainItemArray sites;
  ReadKostraXmlFolder(RainDataFolder(), sites);
  ASSERT_EQ(sites.GetSize(), 3);
  EXPECT_EQ(sites[0].name.Left(3), CString(L"Ort"));  // ENTITY.XML, ORT.XML, RASTER.XML
  EXPECT_EQ(sites[1].name, CString(L"Musterort"));
}

// Austrian files: depths into intensities by hand, the site name, a stop at D > 15, the rows
// before line 5, short rows skipped; the copy into the module data folder and the import once.
TEST(RainEhyd, ReadsDesignRowsAndImportsOnce) {
  RainFolderScope scope;
  EXPECT_DOUBLE_EQ(DepthToIntensity(10.0, 5), 10.0 * 10000 / 300);
  EXPECT_DOUBLE_EQ(DepthToIntensity(-1.0, 5), 0.0);
  const fs::path outside = scope.root() / "eingang";
  // 10.0 mm in 5 min: 333.33; 12.0 mm in 10 min: 200; 30.0 mm in 10 min: 500; 15.0 mm in 15 min: 166.67.
  Write(outside / "gp4711.txt",
        EhydText("x x 5 Sonstig x 99 x 99 x x x 99 x x 99\n" + EhydRow(5, 10.0, 13.0, 20.0, 25.0) +
                 "x x 5 Bemessung kurz\n" + EhydRow(10, 12.0, 99, 30.0, 99) + EhydRow(15, 15.0, 99, 27.0, 99) +
                 EhydRow(20, 99, 99, 99, 99) + EhydRow(5, 99, 99, 99, 99)));
  RainItem r;
  ASSERT_TRUE(ReadEhydFile(AfxWindowsPath((outside / "gp4711.txt").string()), r));
  EXPECT_EQ(r.name, CString(L"Gitterpunkt 4711 (Musterhausen) (Bemessungsniederschlag)"));
  EXPECT_NEAR(r.r5_2, 333.33, 0.005);
  EXPECT_NEAR(r.r5_5, 433.33, 0.005);
  EXPECT_NEAR(r.r5_30, 666.67, 0.005);
  EXPECT_NEAR(r.r5_100, 833.33, 0.005);
  EXPECT_NEAR(r.r10_2, 200.0, 1e-9);
  EXPECT_NEAR(r.r10_30, 500.0, 1e-9);
  EXPECT_NEAR(r.r15_2, 166.67, 0.005);
  EXPECT_NEAR(r.r15_30, 300.0, 1e-9);
  EXPECT_TRUE(fs::exists(scope.folder() / "gp4711.txt")) << "a copy in the module data folder";

  const struct {
    const char* name;
    std::string text;
    bool read;
    double r5_2;
  } cases[] = {
      // D = 20 ends the reading, the D = 5 row after it is not read.
      {"d20first.txt", EhydText(EhydRow(20, 99, 99, 99, 99) + EhydRow(5, 10.0, 0, 0, 0)), true, 0.0},
      // A row of the right form before line 5 is not data.
      {"early.txt", "Bemessungsniederschlag\n" + EhydRow(5, 10.0, 0, 0, 0) + "a\nb\nc\n", true, 0.0},
      // The mark and the grid point on line 0.
      {"mark.txt", "Bemessungsniederschlag Gitterpunkt 7\na\nb\nc\nd\n" + EhydRow(5, 10.0, 0, 0, 0), true, 333.33},
      {"nomark.txt", "Niederschlag\na\nb\nc\nd\n" + EhydRow(5, 10.0, 0, 0, 0), false, 0.0},
      {"empty.txt", "", false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(outside / c.name, c.text);
    RainItem site;
    EXPECT_EQ(ReadEhydFile(AfxWindowsPath((outside / c.name).string()), site), c.read);
    EXPECT_NEAR(site.r5_2, c.r5_2, 0.005);
  }
  // A depth or duration of a used row that is no number within its range refuses the file.
  const struct {
    const char* name;
    std::string row;
    const wchar_t* why;
  } badValues[] = {
      {"depthtext.txt", "a b 5 Bemessung x zehn x 1 x x x 1 x x 1\n",
       L": token 5 (D = 5) = \"zehn\" refused (not a number)"},
      {"depthneg.txt", "a b 10 Bemessung x 12.0 x 1 x x x -3 x x 1\n",
       L": token 11 (D = 10) = \"-3\" refused (must be at least 0)"},
      {"depthcomma.txt", "a b 15 Bemessung x 12,5 x 1 x x x 3 x x 1\n",
       L": token 5 (D = 15) = \"12,5\" refused (a decimal comma"},
      {"duration.txt", "a b 5min Bemessung x 10 x 1 x x x 1 x x 1\n", L": D = \"5min\" refused (not a number)"},
  };
  for (const auto& c : badValues) {
    SCOPED_TRACE(c.name);
    Write(outside / c.name, EhydText(c.row));
    RainItem site;
    std::wstring why;
    EXPECT_FALSE(ReadEhydFile(AfxWindowsPath((outside / c.name).string()), site, &why));
    EXPECT_NE(why.find(c.why), std::wstring::npos) << CString(why.c_str()).ToUtf8();
    EXPECT_NE(why.find(CString(c.name).GetString()), std::wstring::npos) << "names the file";
    EXPECT_TRUE(site == RainItem());
  }
  RainItem mark;
  ReadEhydFile(AfxWindowsPath((outside / "mark.txt").string()), mark);
  EXPECT_EQ(mark.name, CString(L"Bemessungsniederschlag Gitterpunkt 7 (Bemessungsniederschlag)"));

  // Importing the same file twice adds it once; after the original is deleted the next load of the
  // table still lists it from its copy.
  CScriptedDriver driver;
  CUserInteractionDriverScope driverScope(driver);
  RainTable table;
  const CString chosen = AfxWindowsPath((outside / "gp4711.txt").string());
  driver.PickFile(chosen);
  driver.PickFile(chosen);
  driver.CancelFile();
  RainItem target;
  EXPECT_TRUE(table.importEhydFile(target));
  EXPECT_TRUE(table.importEhydFile(target));
  EXPECT_FALSE(table.importEhydFile(target));
  EXPECT_EQ(table.ehydSites.GetSize(), 1);
  fs::remove_all(outside);
  Write(scope.folder() / "Regen.tab", "Version 3\r\nOrt;1\r\n");
  ASSERT_TRUE(table.load(L"Regen.tab"));
  // The copies of every file read: gp4711, d20first, early and mark (nomark and empty refused).
  EXPECT_EQ(table.ehydSites.GetSize(), 4);
}

// The table of the module data folder and the combo box: file sites, then "KOSTRA-XML: ", then
// "ÖKOSTRA/eHYD: ", each with its record; a failed load keeps the file sites.
TEST(RainTable, LoadSaveAndCombo) {
  RainFolderScope scope;
  Write(scope.folder() / "Regen.tab", "Version 3\r\nA;1\r\nB;2\r\n");
  Write(scope.folder() / "k.xml",
        KostraXml("<Ortsname>Musterort</Ortsname>", Duration(5, {{"2", "240"}, {"5", "320"}})));
  RainTable table;
  ASSERT_TRUE(table.load(L"Regen.tab"));
  EXPECT_EQ(table.tableFileName, CString(L"Regen.tab"));
  EXPECT_FALSE(table.load(L"Fehlt.tab"));
  EXPECT_EQ(table.tableFileName, CString(L"Regen.tab"));
  ASSERT_EQ(table.sites.GetSize(), 2);
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), nullptr, 1));
  table.FillSiteCombo(combo);
  ASSERT_EQ(combo.GetCount(), 3);
  CString text;
  combo.GetLBText(2, text);
  EXPECT_EQ(text, CString(L"KOSTRA-XML: Musterort"));
  EXPECT_EQ(combo.GetItemDataPtr(1), &table.sites[1]);
  EXPECT_EQ(combo.GetItemDataPtr(2), &table.kostraSites[0]);
  table.sites[0].name = L"Musterstadt-S\u00fcd";
  ASSERT_TRUE(table.save(L"Neu.tab"));
  RainTable again;
  ASSERT_TRUE(again.load(L"Neu.tab"));
  EXPECT_EQ(again.sites[0].name, CString(L"Musterstadt-S\u00fcd"));
}

class RainDrawingTest : public DrainHostFixture {
 protected:
  double doubleVar(const wchar_t* name) {
    double v = -12345.0;
    cad->getDoubleVariable(CADWrapper::MODULE_ABWASSER, name, v, 0);
    return v;
  }
  CString textVar(const wchar_t* name) {
    CString v;
    cad->getStringVariable(CADWrapper::MODULE_ABWASSER, name, v, 0);
    return v;
  }
  int intVar(const wchar_t* name) {
    int v = -1;
    cad->getIntVariable(CADWrapper::MODULE_ABWASSER, name, v, 0);
    return v;
  }
};

// The worked example: "Musterstadt" of a version-3 table chosen under DIN 1986-100 with the keys
// r5,5, r5,2 and r5,100 gives 320, 240 and 580 l/(s·ha); a bare site name in AW_BAUORT is looked up
// in the named table, else in "Regen.tab", and the drawing takes the line form; a name in no file
// keeps the derived variables; AW_BAUORT of version 0 reads as version 2.
TEST_F(RainDrawingTest, SiteAndKeysInTheDrawing) {
  RainFolderScope scope;
  Write(scope.folder() / "Regen.tab", "Version 3\r\nMusterstadt;320;580;240;420;250;360;200;290;0;0\r\n");
  Write(scope.folder() / "Eigene.tab", "Eigenort;130;95;330;190;520\r\n");
  RainSettings s;
  s.designKey = L"r5,5";
  s.openAreaKey = L"r5,2";
  s.centuryKey = L"r5,100";
  s.tableFileName = L"Eigene.tab";
  StoreAwText(L"AW_BAUORT", L"Musterstadt");
  StoreAwText(L"AW_REGEN", s.designKey);
  StoreAwText(L"AW_FREIFLREGEN", s.openAreaKey);
  StoreAwText(L"AW_JARREGEN", s.centuryKey);
  StoreAwText(L"REGENSPENDETABELLE", s.tableFileName);
  RainSettings loaded;
  loaded.loadFromDrawing();
  EXPECT_EQ(loaded.site.name, CString(L"Musterstadt"));
  EXPECT_DOUBLE_EQ(doubleVar(L"REGENSPENDE"), 320);
  EXPECT_DOUBLE_EQ(doubleVar(L"FREIFLREGENSPENDE"), 240);
  EXPECT_DOUBLE_EQ(doubleVar(L"JAHRHUNDERTREGEN"), 580);
  EXPECT_DOUBLE_EQ(doubleVar(L"REGIONNIEDERSCHLAG"), 0);
  EXPECT_EQ(textVar(L"AW_BAUORT"), CString(L"Musterstadt;320;580;240;420;250;360;200;290;0;0"));
  EXPECT_EQ(intVar(L"AW_BAUORT_VERSION"), 3);

  // From the named version-1 table: r5_2 130, r5_100 520.
  StoreAwText(L"AW_BAUORT", L"Eigenort");
  RainSettings own;
  own.loadFromDrawing();
  EXPECT_DOUBLE_EQ(doubleVar(L"FREIFLREGENSPENDE"), 130);
  EXPECT_DOUBLE_EQ(doubleVar(L"JAHRHUNDERTREGEN"), 520);

  // No file names it: the site and the derived variables stay.
  StoreAwText(L"AW_BAUORT", L"Nirgendwo");
  StoreAwText(L"AW_REGEN", L"999");
  const double before = doubleVar(L"REGENSPENDE");
  RainSettings none;
  none.site.name = L"vorher";
  none.loadFromDrawing();
  EXPECT_EQ(none.site.name, CString(L"vorher"));
  EXPECT_DOUBLE_EQ(doubleVar(L"REGENSPENDE"), before);
  EXPECT_EQ(textVar(L"AW_BAUORT"), CString(L"Nirgendwo"));

  // Version 0: an eleven-field line read as version 2.
  StoreAwText(L"AW_BAUORT", L"Zwei;180;520;130;330;110;230;95;190;80;0.45");
  StoreAwInt(L"AW_BAUORT_VERSION", 0);
  StoreAwText(L"AW_REGEN", L"r5,5");
  RainSettings two;
  two.loadFromDrawing();
  EXPECT_DOUBLE_EQ(two.site.r5_5, 180);
  EXPECT_DOUBLE_EQ(two.site.r15_30, 190);
  EXPECT_DOUBLE_EQ(two.site.r1_20, 0);
  EXPECT_DOUBLE_EQ(two.site.n, 0);
  EXPECT_DOUBLE_EQ(doubleVar(L"REGENSPENDE"), 180);

  // Saving a site with n 0.45 stores REGIONNIEDERSCHLAG 0.45; the defaults give 300, 250, 500.
  RainSettings defaults;
  defaults.site.n = 0.45;
  defaults.saveToDrawing();
  EXPECT_DOUBLE_EQ(doubleVar(L"REGENSPENDE"), 300);
  EXPECT_DOUBLE_EQ(doubleVar(L"FREIFLREGENSPENDE"), 250);
  EXPECT_DOUBLE_EQ(doubleVar(L"JAHRHUNDERTREGEN"), 500);
  EXPECT_DOUBLE_EQ(doubleVar(L"REGIONNIEDERSCHLAG"), 0.45);
}
