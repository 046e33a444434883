// The gravity printouts laid out with the module's own layouts in the host: the text export only
// for the output kind "TXT", a printout built twice holding the second build only, and the export
// of every ticked report into one file inside its folder, never over a good file on failure.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>

#include "AwThemesScope.h"
#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "drainnet/AwBill.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/DrainEntry.h"
#include "netcommon/ASCIIExport.h"
#include "netcommon/GAEBExport.h"
#include "netframework/DrawingVariableList.h"
#include "drainnet/C12056Config.h"

// A namespace of its own: the test sources share unity batches.
namespace aw_print_export_test {

namespace fs = std::filesystem;

// The bytes of a file; empty when there is none.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// UTF-16LE after its byte-order mark as UTF-8.
std::string Utf8(const std::string& bytes) {
  std::wstring text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text +=
        static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return CString(text.c_str()).ToUtf8();
}

class AwPrintExport : public DrainHostFixture {
 protected:
  void SetUp() override {
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    settings = std::make_unique<AwConfigScope>();
    settings->config.netState = 2;
    net = std::make_unique<SizingNet>();
    vxNetTeilstrecke* ground = net->sized(5, 1, 100, 1.2, 4.0, 0.08);
    ground->getTsDaten().du = 2.5f;
    ground->getTsDaten().qww = 0.791f;
    vxNetTeilstrecke* wc = net->sized(1, 1, 100, 2.0, 1.0, 0.02);
    wc->getTsDaten().du = 2.0f;
    wc->getTsDaten().qww = 0.707f;
    vxNetFliessweg* path = net->path({ground, wc});
    start = std::make_unique<AwBauteilFrame>(CString(), AW_VERBRAUCHER);
    start->setName(L"WC");
    start->setMedium(AW_MED_SCHMUTZ);
    start->getTsDaten().du = 2.0f;
    path->setStartBauteil(start.get());
    path->setNumber(1);
  }
  void TearDown() override {
    net.reset();
    start.reset();
    settings.reset();
    DrainHostFixture::TearDown();
  }
  std::unique_ptr<AwConfigScope> settings;
  std::unique_ptr<SizingNet> net;
  std::unique_ptr<AwBauteilFrame> start;
};

TEST_F(AwPrintExport, TextOnlyForTxtAndEachBuildAnew) {
  const fs::path file = tempFile("Berechnung.txt");
  const CStringArray items;
  int pages = 0;
  for (const wchar_t* kind : {L"XLS", L"txt", L"", L"PDF"}) {
    ExportAwBerechnungText(kind, CString(file.c_str()), items, pages);
    EXPECT_FALSE(fs::exists(file)) << CStringA(kind).GetString();
  }
  EXPECT_EQ(pages, 0);
  ExportAwBerechnungText(L"TXT", CString(file.c_str()), items, pages);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(pages, 1);
  const std::string text = Utf8(Bytes(file));
  EXPECT_EQ(Bytes(file).substr(0, 2), "\xFF\xFE");
  // Ground pipe S1: DU 2.5, Qww 0.5 · √2.5 = 0.8, DN 100, 4.00 m; the WC's pipe S2: 2.0, 0.7, 1.00 m.
  EXPECT_NE(text.find("Dimensionierung des längsten Fließwegs (Schmutzwasser)"), std::string::npos) << text;
  EXPECT_NE(text.find(" DU   Qww "), std::string::npos) << text;
  EXPECT_EQ(text.find("<sub>"), std::string::npos) << text;
  // A second build without cleanup: one installation node, the same pages.
  int first = 0, second = 0;
  BuildAwBerechnungPrint(nullptr, nullptr, items, first);
  BuildAwBerechnungPrint(nullptr, nullptr, items, second);
  EXPECT_EQ(first, second);
  EXPECT_EQ(GetAwPrintData(AwPrint::kBerechnung).GetChildCount(), 1);
  int rows = 0;
  const CDataTree* list = GetAwPrintData(AwPrint::kBerechnung).GetChild(0)->GetChild(1)->GetChild(0);
  for (int i = 0; i < list->GetChildCount(); ++i) rows += list->GetChild(i)->GetName() == L"TS" ? 1 : 0;
  EXPECT_EQ(rows, 2);
  for (int i = 0; i < int(AwPrint::kCount); ++i) GetAwPrintData(AwPrint(i)).cleanUp();
}

// The printouts' statistics: the longest waste-water path summed from its sections, 4.00 m + 1.00 m
// = 5.00 m. Made anew at every refresh, but once while a report's scope lives: a section of 2.50 m
// put on the path meanwhile is seen at the first refresh after the scope (7.50 m), also under a new
// scope.
TEST_F(AwPrintExport, StatisticsMadeOncePerReportScope) {
  const CNetzDaten& data = GetNetContainer()->getNetzDaten();
  RefreshAwPrintStatistics();
  EXPECT_FLOAT_EQ(data.longestFoulLength, 5.0f);
  vxNetFliessweg* path = data.longestFoul;
  ASSERT_NE(path, nullptr);
  {
    const AwPrintStatisticsScope report;
    RefreshAwPrintStatistics();
    EXPECT_FLOAT_EQ(data.longestFoulLength, 5.0f);
    path->addTeilstrecke(net->sized(1, 1, 100, 0.5, 2.5, 0.0));
    {
      const AwPrintStatisticsScope inner;
      RefreshAwPrintStatistics();
    }
    RefreshAwPrintStatistics();
    EXPECT_FLOAT_EQ(data.longestFoulLength, 5.0f);
  }
  {
    const AwPrintStatisticsScope next;
    RefreshAwPrintStatistics();
    EXPECT_FLOAT_EQ(data.longestFoulLength, 7.5f);
  }
  RefreshAwPrintStatistics();
  EXPECT_FLOAT_EQ(data.longestFoulLength, 7.5f);
}

// Every ticked report into one file named after the drawing inside the chosen folder; a folder
// that cannot be written leaves the file there as it was and says why.
TEST_F(AwPrintExport, AllReportsIntoOneFile) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  AwThemesScope themes;
  const fs::path folder = tempFile("export");
  fs::create_directories(folder);
  CString why;
  const CString written = ExportAllReportsToText(L"AW", CString(folder.c_str()), &why);
  ASSERT_FALSE(written.IsEmpty()) << CStringA(why).GetString();
  const fs::path file(CStringA(written).GetString());
  EXPECT_EQ(file.parent_path(), folder);
  EXPECT_NE(file.filename().string().find("_AW_"), std::string::npos) << file;
  EXPECT_EQ(file.extension(), ".txt") << file;
  const std::string text = Utf8(Bytes(file));
  for (const char* part : {"Bearbeitungsdaten", "Berechnungsergebnisse", "Entwässerungsgegenstände", "Abwasser: 5.00 m",
                           "Gesamt: 5.00 m", "  1 WC "})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(text.find("Dimensionierung Lüftung"), std::string::npos) << "no vent flow paths";
  EXPECT_EQ(net->container.getCurrentAnlage(), nullptr);

  // Read-only: refused, the earlier file untouched, no part left beside it.
  const std::string before = Bytes(file);
  net->container.setCurrentAnlage(net->installation);
  ::chmod(folder.c_str(), 0555);
  if (::access(folder.c_str(), W_OK) != 0) {  // root writes anyway
    EXPECT_TRUE(ExportAllReportsToText(L"AW", CString(folder.c_str()), &why).IsEmpty());
    EXPECT_FALSE(why.IsEmpty());
    EXPECT_EQ(Bytes(file), before);
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(folder)) entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1u);
  }
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(net->container.getCurrentAnlage(), net->installation) << "the current installation restored";
  for (int i = 0; i < int(AwPrint::kCount); ++i) GetAwPrintData(AwPrint(i)).cleanUp();
}

// A bill by hand: a WC (2 pieces) and a text line among the fixtures; two pipes (19.2 m of pipe
// system 0 with article 4711; 2.5 m of a system by name with an article marked '#') and three
// bends among the pipes and fittings.
void Add(StListeClass& list, float quantity, const wchar_t* unit, const wchar_t* manufacturer, const wchar_t* article,
         const wchar_t* text) {
  list.Add(new StLEntry(quantity, unit, manufacturer, CString(), article, text, CString(), CString(), 0, 0));
}
bool HandBill(vxNetAnlage*, const CStringArray*, AwBillGroups& g) {
  Add(g.fixtures, 2.0f, L"Stck", L"Hersteller A", L"WC-100", L"WC: Tiefspüler\nweiß");
  Add(g.fixtures, 0.0f, L"_VT", L"", L"", L"Hinweis: Vorwand");
  Add(g.pipes, 19.2f, L"m", L"0", L"4711", L"Rohr DN 100");
  Add(g.pipes, 2.5f, L"m", L"Fremdsystem", L"#12", L"Rohr DN 50");
  Add(g.fittings, 3.0f, L"Stck", L"Hersteller A", L"B-87", L"Bogen 87°");
  return true;
}
bool HandSections(vxNetAnlage*, std::vector<std::unique_ptr<AwSectionBill>>& out) {
  for (const int number : {7, 3}) {
    auto s = std::make_unique<AwSectionBill>();
    s->number = number;
    Add(s->components, float(number), L"m", L"0", L"4711", L"Rohr DN 100");
    Add(s->components, 0.0f, L"_VT", L"", L"", L"Hinweis");
    Add(s->fixing, 1.0f, L"Stck", L"Hersteller B", L"S-1", L"Schelle");
    out.push_back(std::move(s));
  }
  return true;
}

std::string Narrow(const CString& text) { return text.ToUtf8(); }

// The hand bill as the source in place.
class HandBillSource : public AwBillSource {
 public:
  bool collect(vxNetAnlage* installation, const CStringArray* selection, AwBillGroups& out) override {
    return HandBill(installation, selection, out);
  }
  bool collectBySection(vxNetAnlage* installation, std::vector<std::unique_ptr<AwSectionBill>>& out) override {
    return HandSections(installation, out);
  }
};

class AwBillExport : public AwPrintExport {
 protected:
  void SetUp() override {
    AwPrintExport::SetUp();
    if (HasFatalFailure()) return;
    settings->config.netState = 3;
    CDrawingVariableList& systems = GetAwManufacturerSystems();
    for (INT_PTR i = 0; i < systems.GetSize(); ++i) m_systems.push_back(systems.GetAt(i));
    systems.RemoveAll();
    systems.AddUnique(L"PP-System");
    m_handScope.emplace(m_hand);
  }
  void TearDown() override {
    m_handScope.reset();
    CDrawingVariableList& systems = GetAwManufacturerSystems();
    systems.RemoveAll();
    for (const CString& s : m_systems) systems.AddUnique(s);
    for (bool bySection : {false, true}) GetStuecklisteData(bySection).cleanUp();
    AwPrintExport::TearDown();
  }
  std::vector<CString> m_systems;
  HandBillSource m_hand;
  std::optional<AwBillSourceScope> m_handScope;
};

TEST_F(AwBillExport, PrintedByGroupAndBySection) {
  CDataTree root;
  AddStuecklisteDaten(nullptr, root, nullptr);
  const CDataTree* list = root.GetChild(0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetChildCount(), 2);
  EXPECT_EQ(list->GetChild(0)->GetValue(L"INHALT"), L"Entwässerungs-Gegenstände");
  EXPECT_EQ(list->GetChild(1)->GetValue(L"INHALT"), L"Rohrleitungen und Formteile");
  const CDataTree* wc = list->GetChild(0)->GetChild(0);
  EXPECT_EQ(wc->GetValue(L"ANZAHL"), L"2");
  EXPECT_EQ(wc->GetValue(L"EINHEIT"), L"Stck");
  EXPECT_EQ(wc->GetValue(L"ARTNR"), L"WC-100");
  const CDataTree* text = list->GetChild(0)->GetChild(1);
  EXPECT_EQ(text->GetValueCount(), 1) << "a text line holds its short text only";
  EXPECT_EQ(text->GetValue(L"KURZTEXT"), L"Hinweis: Vorwand");
  ASSERT_EQ(list->GetChild(1)->GetChildCount(), 3);
  EXPECT_EQ(list->GetChild(1)->GetChild(0)->GetValue(L"ANZAHL"), L"19.2");
  EXPECT_EQ(list->GetChild(1)->GetChild(2)->GetValue(L"ANZAHL"), L"3");

  CDataTree bySection;
  AddStuecklisteTsDaten(nullptr, bySection);
  const CDataTree* sections = bySection.GetChild(0);
  ASSERT_EQ(sections->GetChildCount(), 2);
  EXPECT_EQ(sections->GetChild(0)->GetValue(L"INHALT"), L"Teilstrecke Nr. 3");
  EXPECT_EQ(sections->GetChild(1)->GetValue(L"INHALT"), L"Teilstrecke Nr. 7");
  EXPECT_EQ(sections->GetChild(0)->GetChildCount(), 2) << "the text line left out, the fixing after the pipe";
  EXPECT_EQ(sections->GetChild(0)->GetChild(1)->GetValue(L"ARTNR"), L"S-1");

  // Offered from state 3 only.
  EXPECT_TRUE(IsStuecklisteAvailable());
  settings->config.netState = 2;
  EXPECT_FALSE(IsStuecklisteAvailable());
}

// The hand bill, each kind of question counted.
class CountedBillSource : public HandBillSource {
 public:
  bool collect(vxNetAnlage* installation, const CStringArray* selection, AwBillGroups& out) override {
    ++collected;
    return HandBillSource::collect(installation, selection, out);
  }
  bool collectBySection(vxNetAnlage* installation, std::vector<std::unique_ptr<AwSectionBill>>& out) override {
    ++collectedBySection;
    return HandBillSource::collectBySection(installation, out);
  }
  int collected = 0, collectedBySection = 0;
};

// The hand bill asked once per kind while a collection scope lives, each printout and tender tree
// given lines of its own: the tree prepares its pipe lines (system 0 named "PP-System", the
// article "#12" of the other system dropped), the printouts after it still show "#12"; 7 m of
// section 7 printed with one decimal. A selection asks anew, and so does every build without a
// scope.
TEST_F(AwBillExport, CollectedOnceWhileAScopeLives) {
  CountedBillSource counted;
  const AwBillSourceScope countedScope(counted);
  const auto pipeRow = [](const CDataTree& root, int i) { return root.GetChild(0)->GetChild(1)->GetChild(i); };
  // The first position of the tree's second title (the pipes and fittings).
  const auto treePipe = [] {
    CASCIIExport tree;
    FillStuecklistenExport(nullptr, L"asd", tree, nullptr);
    exportGewerk* trade = tree.start()->start();
    trade->start();
    exportTitel* pipes = trade->step();
    exportPosition* p = pipes ? pipes->start() : nullptr;
    return p ? Narrow(p->katalog + L"|" + p->artikelNr) : std::string();
  };
  {
    const AwBillCollectionScope scope;
    EXPECT_EQ(treePipe(), "PP-System|4711");
    for (int run = 0; run < 2; ++run) {
      CDataTree root, bySection;
      AddStuecklisteDaten(nullptr, root, nullptr);
      EXPECT_EQ(pipeRow(root, 0)->GetValue(L"ANZAHL"), L"19.2");
      EXPECT_EQ(pipeRow(root, 0)->GetValue(L"ARTNR"), L"4711");
      EXPECT_EQ(pipeRow(root, 1)->GetValue(L"ARTNR"), L"#12");
      AddStuecklisteTsDaten(nullptr, bySection);
      ASSERT_EQ(bySection.GetChild(0)->GetChildCount(), 2);
      EXPECT_EQ(bySection.GetChild(0)->GetChild(0)->GetValue(L"INHALT"), L"Teilstrecke Nr. 3");
      EXPECT_EQ(bySection.GetChild(0)->GetChild(1)->GetChild(0)->GetValue(L"ANZAHL"), L"7.0");
    }
    EXPECT_EQ(treePipe(), "PP-System|4711");
    EXPECT_EQ(counted.collected, 1);
    EXPECT_EQ(counted.collectedBySection, 1);
    const CStringArray chosen;
    CDataTree root;
    AddStuecklisteDaten(nullptr, root, &chosen);
    EXPECT_EQ(counted.collected, 2);
  }
  CDataTree root, bySection;
  AddStuecklisteDaten(nullptr, root, nullptr);
  AddStuecklisteTsDaten(nullptr, bySection);
  EXPECT_EQ(treePipe(), "PP-System|4711");
  EXPECT_EQ(counted.collected, 4);
  EXPECT_EQ(counted.collectedBySection, 2);
}

// A source put in place answers while its scope lives; at its end the one before answers again.
TEST_F(AwBillExport, SourceScopesNest) {
  CountedBillSource outer, inner;
  {
    const AwBillSourceScope outerScope(outer);
    {
      const AwBillSourceScope innerScope(inner);
      CDataTree root;
      AddStuecklisteDaten(nullptr, root, nullptr);
    }
    CDataTree root;
    AddStuecklisteDaten(nullptr, root, nullptr);
    AddStuecklisteDaten(nullptr, root, nullptr);
  }
  EXPECT_EQ(inner.collected, 1);
  EXPECT_EQ(outer.collected, 2);
  // The fixture's hand bill again: a WC and a text line among the fixtures.
  CDataTree root;
  AddStuecklisteDaten(nullptr, root, nullptr);
  ASSERT_NE(root.GetChild(0), nullptr);
  EXPECT_EQ(root.GetChild(0)->GetChild(0)->GetChild(0)->GetValue(L"ARTNR"), L"WC-100");
  EXPECT_EQ(&CurrentAwBillSource(), &m_hand);
}

TEST_F(AwBillExport, TenderTree) {
  CASCIIExport tree;
  FillStuecklistenExport(nullptr, L"asd", tree, nullptr);
  exportLos* lot = tree.start();
  ASSERT_NE(lot, nullptr);
  EXPECT_EQ(lot->name, L"Abwasser");
  exportGewerk* trade = lot->start();
  ASSERT_NE(trade, nullptr);
  std::vector<std::string> seen;
  for (exportTitel* title = trade->start(); title; title = trade->step()) {
    seen.push_back("T " + Narrow(title->name));
    for (exportPosition* p = title->start(); p; p = title->step())
      seen.push_back(Narrow(p->katalog + L"|" + p->artikelNr + L"|" + p->text));
  }
  const std::vector<std::string> expected = {"T Entw\xC3\xA4sserungsgegenst\xC3\xA4nde",
                                             "Hersteller A|WC-100|WC\xC2\xAE Tiefsp\xC3\xBCler|wei\xC3\x9F",
                                             "||Hinweis\xC2\xAE Vorwand",
                                             "T Rohrleitungen und Formteile",
                                             "PP-System|4711|Rohr DN 100",
                                             "||Rohr DN 50",
                                             "Hersteller A|B-87|Bogen 87\xC2\xB0"};
  EXPECT_EQ(seen, expected);
}

TEST_F(AwBillExport, FilesOfEveryKind) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  const CStringArray items;
  int pages = 0;
  const fs::path asd = tempFile("Stueckliste.asd"), d81 = tempFile("Stueckliste.d81"),
                 ugs = tempFile("Stueckliste.ugs");
  const fs::path xlsx = tempFile("Stueckliste_Abwasser.xlsx"), gost = tempFile("Stueckliste.gost");
  EXPECT_EQ(ExportStueckliste(L"GOST", CString(gost.c_str()), items, pages), 0) << "the kind is compared exactly";
  EXPECT_FALSE(fs::exists(gost));
  EXPECT_EQ(ExportStueckliste(L"PDF", CString(gost.c_str()), items, pages), 0);
  driver.ExpectDialog(CGaebhDlg::IDD).Press(IDOK);  // the GAEB writer asks for its project texts
  for (const auto& [kind, file] :
       {std::pair{L"ASD", asd}, {L"D81", d81}, {L"UGS", ugs}, {L"XLS", xlsx}, {L"gost", gost}})
    EXPECT_GT(ExportStueckliste(kind, CString(file.c_str()), items, pages), 0) << CStringA(kind).GetString();
  EXPECT_NE(Bytes(asd).find("WC\xC2\xAE Tiefsp"), std::string::npos) << Bytes(asd);
  // GAEB 90 (format version "90"): fixed records of 80 characters, the first of kind "00".
  const std::string gaeb =
      Output("awk '{ sub(/\\r$/, \"\") } length($0) != 80' " + d81.string() + " | wc -l; head -c 2 " + d81.string());
  EXPECT_EQ(gaeb, "0\n00") << Bytes(d81);
  EXPECT_NE(Bytes(d81).find("00000019200m"), std::string::npos) << "19.2 m of pipe";
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0) {
    const std::string cells = Output(
        "/usr/bin/python3 -c \"import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "for row in ws.iter_rows(values_only=True):\n"
        "    if isinstance(row[1], (int, float)) and row[4]: print('%g %s' % (row[1], row[4]))\n\" " +
        xlsx.string());
    EXPECT_NE(cells.find("19.2 4711\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("2 WC-100\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("3 B-87\n"), std::string::npos) << cells;
  }
  // The text output: the bill by group with the module's text layout.
  const fs::path txt = tempFile("Stueckliste.txt");
  EXPECT_GT(ExportStueckliste(L"TXT", CString(txt.c_str()), items, pages), 0);
  const std::string listed = Utf8(Bytes(txt));
  for (const char* part :
       {"Entwässerungs-Gegenstände", "Rohrleitungen und Formteile", " WC-100 ", "Hinweis: Vorwand", "19.2 m "})
    EXPECT_NE(listed.find(part), std::string::npos) << part << "\n" << listed;
  // Nothing to export: no file replaces the good one, and none is opened.
  const std::string before = Bytes(asd);
  AwBillSource none;
  const AwBillSourceScope noBill(none);
  EXPECT_EQ(ExportStueckliste(L"ASD", CString(asd.c_str()), items, pages), 0);
  EXPECT_EQ(Bytes(asd), before);
}

}  // namespace aw_print_export_test
