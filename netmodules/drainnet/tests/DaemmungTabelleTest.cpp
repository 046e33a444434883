// The insulation table: the drawing variables it is stored in (read back from the saved drawing
// with ezdxf), the numbering of new keys, and the ".tab" files in both forms.
#include <gtest/gtest.h>

#include <afx/path.h>
#include <afx/ui/driver.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DrainHostFixture.h"
#include "drainnet/DaemmungTabelle.h"
#include "drainnet/DrainEntry.h"

namespace {

DaemmungTabellenEintrag* Entry(const wchar_t* key, const wchar_t* application = L"", int thickness = 0) {
  auto* e = new DaemmungTabellenEintrag;
  e->m_text1 = key;
  e->m_text2 = application;
  e->m_thickness = thickness;
  return e;
}

// A table that frees its entries.
struct Table {
  DaemmungTabelle list;
  ~Table() { FreeDaemmungTabelle(list); }
  std::vector<CString> keys() const {
    std::vector<CString> k;
    for (POSITION p = list.GetHeadPosition(); p;) k.push_back(list.GetNext(p)->key());
    return k;
  }
};

class DaemmungTabelleTest : public DrainHostFixture {
 protected:
  // The module started, for its insulation catalogue (the older entries' products).
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  CString var(const CString& name) {
    CString v = L"<none>";
    cad->getStringVariable(CADWrapper::MODULE_ABWASSER, name, v, 2);
    return v;
  }
  void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(tempFile(name), std::ios::binary) << bytes;
  }
  CString path(const std::string& name) { return AfxWindowsPath(tempFile(name)); }
};

}  // namespace

// Keys "*", "2", "" and "5" over three stored entries: variable 0 holds key 2, variable 1 key 5,
// variable 2 is emptied, and so is the older form's; loading gives 2 and 5 back; a stored entry whose key is in the table is skipped,
// one with the same application text but another key is kept.
TEST_F(DaemmungTabelleTest, StoreNumbersTheStoredKeysAndLoadTellsEntriesApartByKey) {
  for (const wchar_t* name : {L"Daemmungen2018_EN12056_0", L"Daemmungen2018_EN12056_1", L"Daemmungen2018_EN12056_2"})
    cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, name, L"9:alt", 0);
  cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"Daemmungen_EN12056_0", L"1^alt", 0);
  Table t;
  t.list.AddTail(Entry(L"*", L"unged\u00e4mmt"));
  t.list.AddTail(Entry(L"2", L"Kaltwasser", 9));
  t.list.AddTail(Entry(L"", L"leer"));
  t.list.AddTail(Entry(L"5", L"Kaltwasser", 13));
  StoreDaemmungTabelle(t.list);
  EXPECT_EQ(var(L"Daemmungen2018_EN12056_0"), CString(L"2:Kaltwasser:::::0:9:0.04"));
  EXPECT_EQ(var(L"Daemmungen2018_EN12056_1"), CString(L"5:Kaltwasser:::::0:13:0.04"));
  EXPECT_EQ(var(L"Daemmungen2018_EN12056_2"), CString());
  EXPECT_EQ(var(L"Daemmungen_EN12056_0"), CString());

  Table loaded;
  loaded.list.AddTail(Entry(L"*"));
  loaded.list.AddTail(Entry(L"5", L"schon da"));
  EXPECT_EQ(LoadDaemmungTabelle(loaded.list), 1);
  EXPECT_EQ(loaded.keys(), (std::vector<CString>{L"*", L"5", L"2"}));
  EXPECT_EQ(loaded.list.GetTail()->m_thickness, 9);

  ASSERT_TRUE(saveAndReopen("iso.dxf"));
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']\n"
      "for k in ('Daemmungen2018_EN12056_0', 'Daemmungen2018_EN12056_1', 'Daemmungen2018_EN12056_2'):\n"
      "    print(k, [t.value for t in v[k].tags if t.code == 1] if k in v else None)\n"
      "\" " +
      tempFile("iso.dxf"));
  EXPECT_EQ(facts,
            "Daemmungen2018_EN12056_0 ['2:Kaltwasser:::::0:9:0.04']\n"
            "Daemmungen2018_EN12056_1 ['5:Kaltwasser:::::0:13:0.04']\n"
            "Daemmungen2018_EN12056_2 ['']\n");
}

// After keys 2 and 17 with the numbering variable at 3 a new entry gets 18, and the variable
// holds 18; with the variable at 40 the next key is 41. Keys of up to 7 characters are valid.
TEST_F(DaemmungTabelleTest, NewKeysCountOnFromTheLargest) {
  Table t;
  t.list.AddTail(Entry(L"*"));
  t.list.AddTail(Entry(L"2"));
  t.list.AddTail(Entry(L"17"));
  t.list.AddTail(Entry(L"K-7"));
  cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, L"EN12056_KuerzelNr", 3, 0);
  EXPECT_EQ(NextDaemmungKey(t.list), CString(L"18"));
  int nr = 0;
  cad->getIntVariable(CADWrapper::MODULE_ABWASSER, L"EN12056_KuerzelNr", nr, 0);
  EXPECT_EQ(nr, 18);
  cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, L"EN12056_KuerzelNr", 40, 0);
  EXPECT_EQ(NextDaemmungKey(t.list), CString(L"41"));
  EXPECT_TRUE(IsDaemmungKeyValid(L"1234567"));
  EXPECT_FALSE(IsDaemmungKeyValid(L"12345678"));
}

// A table file written and read back gives the same table, texts with ':' and umlauts and a
// backslash included, the fixed "*" entry kept and an entry of another key kept beside those
// read; a VERSION 1 tree and the older code-page-1252 text file hold older entries
// ("key:name:product:code:thickness") and pass the older conversion (code 0 neutral, 2 the "100"
// series of the neutral catalogue's product); VERSION 3, a tree without ISOSTRUCT, a UTF-16 text,
// and a file of 5 MB are refused with the table unchanged; an older text without its end marker
// gives its entries up to the end of the text, one without the line "DAE:" none (both read).
TEST_F(DaemmungTabelleTest, TableFilesInBothForms) {
  Table t;
  t.list.AddTail(Entry(L"*", L"unged\u00e4mmt"));
  DaemmungTabellenEintrag* a = Entry(L"2", L"Regenwasser: au\u00dfen, Fl\u00fcr\\Keller", 19);
  a->m_hersteller = L"NESY";
  a->m_ignoreSeries = 1;
  a->m_lambda = 0.035;
  t.list.AddTail(a);
  t.list.AddTail(Entry(L"5", L"Schmutzwasser", 9));
  ASSERT_NE(WriteDaemmungFile(t.list, path("iso.tab")), 0);

  Table back;
  back.list.AddTail(Entry(L"*", L"unged\u00e4mmt"));
  back.list.AddTail(Entry(L"9", L"bleibt"));
  ASSERT_EQ(ReadDaemmungTextFile(back.list, path("iso.tab")), 1);
  ASSERT_EQ(back.keys(), (std::vector<CString>{L"*", L"9", L"2", L"5"}));
  const POSITION kept = back.list.FindIndex(1);
  delete back.list.GetAt(kept);
  back.list.RemoveAt(kept);
  POSITION p = t.list.GetHeadPosition();
  POSITION q = back.list.GetHeadPosition();
  while (p && q) {
    const DaemmungTabellenEintrag* x = t.list.GetNext(p);
    const DaemmungTabellenEintrag* y = back.list.GetNext(q);
    EXPECT_EQ(x->application(), y->application());
    EXPECT_EQ(x->m_hersteller, y->m_hersteller);
    EXPECT_EQ(x->m_ignoreSeries, y->m_ignoreSeries);
    EXPECT_EQ(x->m_thickness, y->m_thickness);
    EXPECT_DOUBLE_EQ(x->m_lambda, y->m_lambda);
  }

  writeFile("v1.tab",
            "ISO { VERSION = \"1\"; ISOSTRUCT { ISOITEM = \"3:Alt::0:25\"; "
            "ISOITEM = \"4:Alt Reihe:AxSch:2:13\"; ISOITEM = \"5:Code 4:AxSch:4:13\"; } }");
  Table v1;
  EXPECT_EQ(ReadDaemmungFile(v1.list, path("v1.tab")), 1);
  ASSERT_EQ(v1.keys(), (std::vector<CString>{L"3", L"4"}));
  EXPECT_EQ(v1.list.GetHead()->m_thickness, 25);
  EXPECT_EQ(v1.list.GetHead()->m_ignoreSeries, 1);
  EXPECT_EQ(v1.list.GetTail()->m_hersteller, CString(L"NESY"));
  EXPECT_EQ(v1.list.GetTail()->m_produkt, CString(L"AxSch"));
  EXPECT_EQ(v1.list.GetTail()->m_reihe, CString(L"100"));
  EXPECT_EQ(v1.list.GetTail()->m_ignoreSeries, 0);

  writeFile("old.tab",
            "Vexaro Daemmungseinstellungen EN12056\r\nirgendwas\r\nDAE:\r\n4:Kondenswasser \xfc"
            "ber Decke::0:13\r\nENDE_DAE\r\n6:danach::0:9\r\n");
  Table old;
  EXPECT_EQ(ReadDaemmungTextFile(old.list, path("old.tab")), 1);
  ASSERT_EQ(old.keys(), std::vector<CString>{L"4"});
  EXPECT_EQ(old.list.GetHead()->application(), CString(L"Kondenswasser \u00fcber Decke"));
  EXPECT_EQ(old.list.GetHead()->m_thickness, 13);

  writeFile("v3.tab", "ISO { VERSION = \"3\"; ISOSTRUCT { ISOITEM = \"3:Neu:::::1:25:0.04\"; } }");
  writeFile("nostruct.tab", "ISO { VERSION = \"2\"; }");
  writeFile("utf16.tab", std::string("\xff\xfeV\0e\0x\0", 8));
  writeFile("big.tab", std::string(5 * 1024 * 1024, 'x'));
  for (const char* name : {"v3.tab", "nostruct.tab", "utf16.tab", "big.tab", "missing.tab"}) {
    Table kept;
    kept.list.AddTail(Entry(L"*"));
    kept.list.AddTail(Entry(L"8", L"bleibt"));
    CString why;
    EXPECT_EQ(ReadDaemmungTextFile(kept.list, path(name), &why), 0) << name;
    EXPECT_EQ(kept.keys(), (std::vector<CString>{L"*", L"8"})) << name;
    if (std::string(name) == "v3.tab") {
      EXPECT_EQ(why, CString(L"Unbekannte Version 3"));
    }
  }

  writeFile("noend.tab", "Vexaro Daemmungseinstellungen\r\nDAE:\r\n7:ohne Ende::0:9\r\n6:letzte::0:13");
  writeFile("nodae.tab", "Vexaro Daemmungseinstellungen\r\n7:vor DAE::0:9\r\n");
  const struct {
    const char* file;
    std::vector<CString> keys;
  } read[] = {
      {"noend.tab", {L"*", L"8", L"7", L"6"}},
      {"nodae.tab", {L"*", L"8"}},
  };
  for (const auto& c : read) {
    Table kept;
    kept.list.AddTail(Entry(L"*"));
    kept.list.AddTail(Entry(L"8", L"bleibt"));
    EXPECT_EQ(ReadDaemmungTextFile(kept.list, path(c.file)), 1) << c.file;
    EXPECT_EQ(kept.keys(), c.keys) << c.file;
  }
}

// The older '^' variables are read before the newer ones and converted; the store empties them.
TEST_F(DaemmungTabelleTest, OlderVariablesAreConvertedOnLoadAndEmptiedOnStore) {
  cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"Daemmungen_EN12056_0", L"3^Alt^AxSch^3^20", 0);
  cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"Daemmungen_EN12056_1", L"*^Stern^AxSch^1^20", 0);
  cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"Daemmungen2018_EN12056_0", L"4:Neu:::::1:9:0.04", 0);
  Table t;
  t.list.AddTail(Entry(L"*"));
  EXPECT_EQ(LoadDaemmungTabelle(t.list), 1);
  ASSERT_EQ(t.keys(), (std::vector<CString>{L"*", L"3", L"4"}));
  const DaemmungTabellenEintrag* old = t.list.GetAt(t.list.FindIndex(1));
  EXPECT_EQ(old->m_reihe, CString(L"200"));
  EXPECT_EQ(old->m_thickness, 20);
  StoreDaemmungTabelle(t.list);
  EXPECT_EQ(var(L"Daemmungen_EN12056_0"), CString());
  EXPECT_EQ(var(L"Daemmungen2018_EN12056_0").Left(6), CString(L"3:Alt:"));
}

// An entry's conductivity as written back, with a decimal comma as before; one that is no number
// at least 0 is named in the log with the product and the entry keeps its default (0.04), never
// a value read in part.
TEST(DaemmungEntryText, ConductivityIsReadWholeOrNamed) {
  DaemmungTabellenEintrag written;
  written.m_text1 = L"3";
  written.m_produkt = L"Schale";
  written.m_thickness = 20;
  written.m_lambda = 0.035;
  const CString text = written.toEntryText();
  ASSERT_GE(text.Find(L"0.035"), 0) << text.GetString();
  const struct {
    const wchar_t* lambda;
    double read;
    const wchar_t* logged;  // empty: nothing
  } cases[] = {
      {L"0.035", 0.035, L""},
      {L"0,03", 0.03, L""},
      {L"0.035abc", 0.04, L"Rodevuze Abwasser: Dämmung Schale: lambda = \"0.035abc\" refused (not a number)"},
      {L"-0.04", 0.04, L"Rodevuze Abwasser: Dämmung Schale: lambda = \"-0.04\" refused (must be at least 0)"},
      {L"nan", 0.04, L"Rodevuze Abwasser: Dämmung Schale: lambda = \"nan\" refused (not a finite number)"},
  };
  for (const auto& c : cases) {
    std::vector<CString> log;
    AfxSetBatchLogSink([&log](const CString& line) { log.push_back(line); });
    CString entry = text;
    entry.Replace(L"0.035", c.lambda);
    DaemmungTabellenEintrag read;
    EXPECT_TRUE(read.fromEntryText(entry)) << c.lambda;
    AfxSetBatchLogSink(nullptr);
    EXPECT_DOUBLE_EQ(c.read, read.m_lambda) << c.lambda;
    EXPECT_EQ(20, read.m_thickness) << c.lambda;
    if (*c.logged) {
      ASSERT_EQ(1u, log.size()) << c.lambda;
      EXPECT_EQ(CString(c.logged), log[0]);
    } else {
      EXPECT_TRUE(log.empty()) << c.lambda;
    }
  }
}
