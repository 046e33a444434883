// The gas bill of material on the house of the main road after its calculation: the material
// determination, the six groups worked out by hand from the drawing, the print lines, the export
// tree of the tender writers and its pinned rules, and the pipe-data update.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <PipeTab/DimTab.h>
#include <PipeTab/PipeTabDlg.h>
#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <netcommon/ASCIIExport.h>
#include <netcommon/GAEBExport.h>
#include <matdb/matdb.h>
#include <netframework/AnlagenZubehoer.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/model/NetLabel.h>

#include "GasHostFixture.h"
#include "MatdbFolders.h"
#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasCapture.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/KdNetGas.h"
#include "gaspipe/GasMaterials.h"
#include "gaspipe/GasPipeTables.h"
#include "gaspipe/GasStueckliste.h"
#include "netmodel/GasArticleByDimension.h"
#include "netmodel/GasBauteilFamily.h"
#include "netmodel/GasMaterial.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilnetz.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetBauteilGasExt.h"

namespace billtest {

std::string S(const CString& text) { return std::string(CStringA(text).GetString()); }

// One line as "quantity unit article | first line of the short text".
std::string Line(const StLEntry& e) {
  CString q;
  q.Format(L"%g", static_cast<double>(e.quantity));
  CString first = e.shortText;
  const int lf = first.Find(L'\n');
  if (lf >= 0) first = first.Left(lf);
  return billtest::S(q + L" " + e.unit + L" " + e.articleNumber + L" | " + first);
}

std::vector<std::string> Lines(const StListeClass& list) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(Line(*list[i]));
  return out;
}

// The positions of an export tree as "title: quantity unit manufacturer article | text".
std::vector<std::string> Positions(CASCIIExport& tree) {
  std::vector<std::string> out;
  for (exportLos* los = tree.start(); los; los = tree.step())
    for (exportGewerk* g = los->start(); g; g = los->step())
      for (exportTitel* t = g->start(); t; t = g->step())
        for (exportPosition* p = t->start(); p; p = t->step()) {
          CString q;
          q.Format(L"%g", static_cast<double>(p->menge));
          out.push_back(billtest::S(t->name + L": " + q + L" " + p->einheit + L" " + p->katalog + L" " + p->artikelNr +
                                    L" | " + p->text));
        }
  return out;
}

// A fixture catalogue of the build ("<build>/<folder>/<name>.mmd") as the only catalogue, made
// current; the folders the database takes without a call (see matdbSetFolders) put back at the end.
struct TestCatalogue {
  std::filesystem::path root;
  bool built = false, ready = false;
  TestCatalogue(const char* folder, const char* name) {
    namespace fs = std::filesystem;
    const fs::path file =
        fs::canonical("/proc/self/exe").parent_path().parent_path() / folder / (std::string(name) + ".mmd");
    built = fs::exists(file);
    if (!built) return;
    root = fs::temp_directory_path() / (std::string("gascat_") + name + "_" + std::to_string(::getpid()));
    fs::create_directories(root / "cat");
    fs::create_directories(root / "user");
    fs::copy_file(file, root / "cat" / file.filename(), fs::copy_options::overwrite_existing);
    ready = matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())) == MATDB_OK &&
            matdbSelectCatalog(CString(name)) == MATDB_OK;
  }
  ~TestCatalogue() {
    if (!built) return;
    ReleaseRodeVuzeSystem(nullptr);
    RestoreDefaultMatdbFolders();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

}  // namespace billtest

using billtest::Has;
using billtest::Line;
using billtest::Lines;
using billtest::Positions;

// The house: main shut-off device DN 25, 0.5 m pipe, flow monitor, 1.0 m pipe, meter G4 (DN 25),
// 6.0 m pipe, tee; 4.0 m DN 15 to the 24 kW water heater, 2.5 m DN 15 to the 11 kW cooker. The
// first section is DN 20; the catalogue's steel pipe comes in 6 m pieces with couplings.
class GasBill : public GasHostFixture {
 protected:
  void SetUp() override {
    ReleaseModule();
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openDrawing(std::string(VX_FIXTURES_DIR) + "/gas_house.dxf"));
    ASSERT_TRUE(InitializeModule(false));
    vxNetContainer::setMappingDialogAllowed(false);
    ASSERT_TRUE(CaptureGasNetwork());
    vxNetContainer::setMappingDialogAllowed(true);
    gas().calculate();
    ASSERT_GE(gas().getNetState(), 10);
  }
  void TearDown() override {
    ReleaseModule();
    GetNetApplication()->deleteContainers();
    GasHostFixture::TearDown();
    m_scope.reset();
  }
  vxGasNetContainer& gas() { return *GetGasNetContainer(); }
  vxGasAnlage* installation() { return dynamic_cast<vxGasAnlage*>(gas().getAnlagen()[0]); }
  template <class T>
  T* first() {
    for (vxNetBauteil* c : gas().getBauteile())
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  vxNetBauteil* byId(const wchar_t* id) {
    vxNetBauteil* c = nullptr;
    gas().findBauteil(id, c);
    return c;
  }

  CScriptedDriver driver;
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
  GasMultilayerScope m_multilayer;  // the capture and the tests set it
};

// By hand from the drawing: DN 20 pipes 0.5 + 1.0 + 6.0 = 7.5 m, DN 15 pipes 4.0 + 2.5 = 6.5 m;
// couplings int(L / 6 m): 0, 0, 1, 0, 0, so one DN 20 coupling; the DN 25 meter between DN 20
// pipes needs a reducing nipple on each side (its own connection 0 and the next pipe's); one tee
// 20 x 15 x 15, one flow monitor, the water heater without article by its description lines, the
// cooker's gas socket; the main shut-off device and the meter by their descriptions.
TEST_F(GasBill, HouseWorkedByHand) {
  vxNetAnlage* current = gas().getCurrentAnlage();
  DetermineAllGasMaterials();
  EXPECT_EQ(gas().getNetState(), 11);
  EXPECT_EQ(gas().getCurrentAnlage(), current);
  GasStuecklisteLists lists;
  CollectGasStueckliste(nullptr, nullptr, lists);

  EXPECT_EQ(Lines(lists.pipes), (std::vector<std::string>{
                                    "1 _VT  | Gewinderohre mittelschwer nach EN 10255:",
                                    "6.5 m GS01!15 | Stahlrohr mittelschwer EN 10255, DN 15, 21,3 x 2,6 mm",
                                    "7.5 m GS01!20 | Stahlrohr mittelschwer EN 10255, DN 20, 26,9 x 2,6 mm",
                                }));
  EXPECT_EQ(Lines(lists.fittings), (std::vector<std::string>{
                                       "1 Stck NG-MU-20 | Muffe DN 20, Temperguss verzinkt",
                                       "2 Stck NG-RN-25-20 | Reduziernippel 1\" x 3/4\"",
                                       "1 Stck NG-T-20-15-15 | T-Stück DN 20 x 15 x 15, Temperguss verzinkt",
                                   }));
  EXPECT_EQ(Lines(lists.valves), (std::vector<std::string>{"1 Stck NG-GS-K60-20 | Gasströmungswächter K 6 DN 20"}));
  ASSERT_EQ(lists.consumers.GetSize(), 2);
  EXPECT_EQ(billtest::S(lists.consumers[0]->shortText),
            "Gas-Kombiwasserheizer 24 kW\n24.0 kW  / TAE\nBetriebsdruck 23.00 mbar\n1/2IG");
  EXPECT_EQ(Line(*lists.consumers[1]), "1 Stck NG-GSD-AP-TAE | Gassteckdose AP mit TAE");
  ASSERT_EQ(lists.utility.GetSize(), 2);
  // The main shut-off device by the DN of its section (the 7.5 m of DN 20 above), as its thread says.
  EXPECT_EQ(billtest::S(lists.utility[0]->shortText), "Hauptabsperreinrichtung DN 20\nBetriebsdruck 23.00 mbar\n3/4IG");
  EXPECT_EQ(billtest::S(lists.utility[1]->shortText),
            "Gaszähler G4\nEinstutzenzähler G4.0 DN 25\nBetriebsdruck 23.00 mbar");
  EXPECT_EQ(lists.accessories.GetSize(), 0);
  // The manufacturer of the catalogue's articles; the description lines have none.
  EXPECT_EQ(billtest::S(lists.pipes[1]->manufacturer), "Normrohre Gas");
  EXPECT_EQ(billtest::S(lists.utility[0]->manufacturer), "");
}

// A designation's trailing size word replaced by the size chosen; names of another form kept.
TEST(GasSizedName, TrailingSizeWordReplaced) {
  struct Case {
    const wchar_t* name;
    const wchar_t* marker;
    const wchar_t* size;
    const wchar_t* expected;
  } cases[] = {
      {L"Gasströmungswächter GS 2,5", L"GS ", L"16", L"Gasströmungswächter GS 16"},
      {L"Hauptabsperreinrichtung DN 25", L"DN ", L"20", L"Hauptabsperreinrichtung DN 20"},
      {L"Gaszähler G4", L"G", L"10", L"Gaszähler G10"},
      {L"Gaszähler G1,6 ", L"G", L"2,5", L"Gaszähler G2,5 "},
      {L"Gaszähler G4", L"G", L"", L"Gaszähler G4"},            // no size chosen
      {L"Mein Zähler", L"G", L"10", L"Mein Zähler"},            // the user's own name
      {L"Zähler Gross", L"G", L"10", L"Zähler Gross"},          // "G" not before a number
      {L"Absperrung DN25", L"DN ", L"20", L"Absperrung DN25"},  // not the catalogue's form
      {L"GS 4", L"GS ", L"6", L"GS 6"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplaceGasSizeWord(c.name, c.marker, c.size), CString(c.expected)) << billtest::S(c.name);
}

// The state: below 10 nothing is determined; the components are each determined once along the
// two flow paths that share the first section (11 distinct components).
TEST_F(GasBill, StateAndSharedSections) {
  // The calculation determined the materials already (GAS_RECALCMAT): emptied first.
  for (vxNetBauteil* c : gas().getBauteile()) c->ownArticles().clear();
  gas().setNetState(9);
  DetermineAllGasMaterials();
  EXPECT_EQ(gas().getNetState(), 9);
  for (vxNetBauteil* c : gas().getBauteile()) EXPECT_EQ(c->ownArticles().GetSize(), 0) << billtest::S(c->getId());
  gas().setNetState(10);
  gas().setCurrentAnlage(installation());
  EXPECT_EQ(DetermineGasMaterials(), 11);
  for (vxNetBauteil* c : gas().getBauteile()) EXPECT_FALSE(c->isVisited()) << billtest::S(c->getId());
  // Determined again: the lists are made anew, not doubled.
  DetermineGasMaterials();
  GasStuecklisteLists lists;
  CollectGasStueckliste(nullptr, nullptr, lists);
  EXPECT_EQ(Line(*lists.pipes[2]), "7.5 m GS01!20 | Stahlrohr mittelschwer EN 10255, DN 20, 26,9 x 2,6 mm");
  gas().setCurrentAnlage(nullptr);
}

// Bad input: a component without material set fills nothing and the determination goes on.
TEST_F(GasBill, ComponentWithoutMaterialSet) {
  DetermineAllGasMaterials();
  auto* tee = first<vxGasAbzweig>();
  ASSERT_NE(tee, nullptr);
  tee->setPipeTable(nullptr);
  tee->takeMaterialSet();
  EXPECT_FALSE(tee->determineMaterial());
  EXPECT_EQ(tee->ownArticles().GetSize() + tee->connectionArticles().GetSize(), 0);
  // An inlet or outlet never has articles.
  vxGasEingang inlet;
  EXPECT_FALSE(inlet.determineMaterial());
}

// "Bauteile wählen" with the tee and the flow monitor: only their articles; the installation's
// extra articles are left out (listed without the option); the fittings are exported under the
// pipes' title although no pipe is chosen.
TEST_F(GasBill, ChosenComponentsAndExtraArticles) {
  DetermineAllGasMaterials();
  auto extra = std::make_unique<AnlagenZubehoerArtikel>();
  extra->quantity = 2.0f;
  extra->articleKey = L"NG-KA-20";
  installation()->extraArticles().findOrAdd(L"NORMGAS", L"Normrohre Gas").articles.push_back(std::move(extra));
  {
    GasStuecklisteLists lists;
    CollectGasStueckliste(nullptr, nullptr, lists);
    EXPECT_EQ(Lines(lists.accessories), (std::vector<std::string>{"2 Stck NG-KA-20 | Kappe DN 20"}));
  }
  CStringArray items;
  items.Add(first<vxGasAbzweig>()->getId());
  items.Add(first<vxGasGS>()->getId());
  GasStuecklisteLists lists;
  CollectGasStueckliste(nullptr, &items, lists);
  EXPECT_EQ(lists.pipes.GetSize() + lists.consumers.GetSize() + lists.utility.GetSize() + lists.accessories.GetSize(),
            0);
  EXPECT_EQ(Lines(lists.valves), (std::vector<std::string>{"1 Stck NG-GS-K60-20 | Gasströmungswächter K 6 DN 20"}));
  EXPECT_EQ(Lines(lists.fittings),
            (std::vector<std::string>{"1 Stck NG-T-20-15-15 | T-Stück DN 20 x 15 x 15, Temperguss verzinkt"}));
  CASCIIExport tree;
  FillGasExportTree(nullptr, L"D81", tree, &items);
  EXPECT_EQ(Positions(tree),
            (std::vector<std::string>{
                "Armaturen: 1 Stck Normrohre Gas NG-GS-K60-20 | Gasströmungswächter K 6 DN 20",
                "Rohrleitungen und Zubehör: 1 Stck Normrohre Gas NG-T-20-15-15 | T-Stück DN 20 x 15 x 15, Temperguss "
                "verzinkt",
            }));
}

// The print lines: pieces whole, lengths to a tenth, a non-piece quantity below 0.1 raised to 0.1
// by the output sort, no article number without manufacturer, a text-only line by its text alone.
TEST(GasBillLines, PrintPositions) {
  struct Case {
    float quantity;
    const wchar_t* unit;
    const wchar_t* manufacturer;
    const char* anzahl;
    const char* artnr;
  } cases[] = {{3.0f, L"Stck", L"Normrohre Gas", "3", "NG-1"},
               {12.5f, L"m", L"Normrohre Gas", "12.5", "NG-1"},
               {0.04f, L"m", L"Normrohre Gas", "0.1", "NG-1"},
               {2.0f, L"Stck", L"", "2", ""}};
  for (const Case& c : cases) {
    StListeClass list;
    list.AddMMDArtikel(c.quantity, c.unit, c.manufacturer, L"", L"NG-1", L"Text", L"", 0, L"NG-1", 0);
    list.Sort(CString(), L"GAS");
    CDataTree node;
    FillStuecklistePosition(node, *list[0]);
    const CDataTree* row = node.GetChild(0);
    EXPECT_EQ(billtest::S(row->GetValue(L"ANZAHL")), c.anzahl) << c.anzahl;
    EXPECT_EQ(billtest::S(row->GetValue(L"ARTNR")), c.artnr) << c.anzahl;
    EXPECT_EQ(billtest::S(row->GetValue(L"ALT")), "");
  }
  StLEntry text(1.0f, L"_VT", L"Normrohre Gas", L"", L"", L"Vortext", L"", L"000001", 0, 0);
  CDataTree node;
  FillStuecklistePosition(node, text);
  EXPECT_EQ(node.GetChild(0)->GetValueCount(), 1);
  EXPECT_EQ(billtest::S(node.GetChild(0)->GetValue(L"KURZTEXT")), "Vortext");
}

// The export's pinned rules: ASD empties a pre-text's unit and writes '|' and character 174 for line
// feeds and colons; GAEB keeps "_VT"; a pipe line whose key holds '#' goes out without maker and
// key; the maker "-1" takes the default rigid table's, "0" the first pipe system's, a plain name
// stays; "xls" in lower case writes nothing.
TEST_F(GasBill, ExportRules) {
  DetermineAllGasMaterials();
  auto pipeLines = [&](const wchar_t* id) -> StListeClass& { return byId(id)->ownArticles(); };
  {
    CASCIIExport asd, gaeb;
    FillGasExportTree(nullptr, L"ASD", asd, nullptr);
    FillGasExportTree(nullptr, L"D81", gaeb, nullptr);
    EXPECT_TRUE(Has(Positions(asd),
                    "Rohrleitungen und Zubehör: 1    | Gewinderohre mittelschwer nach EN 10255\xC2\xAE|"
                    "einschlie\xC3\x9F"
                    "lich Befestigung und Formstücke verlegen"));
    EXPECT_TRUE(Has(Positions(gaeb),
                    "Rohrleitungen und Zubehör: 1 _VT   | Gewinderohre mittelschwer nach EN 10255:\n"
                    "einschlie\xC3\x9F"
                    "lich Befestigung und Formstücke verlegen"));
  }
  // The 4.0 m DN 15 pipe (7D) and the 2.5 m one (7E) stand on their own lines once their keys differ.
  StListeClass& d15 = pipeLines(L"7D");
  StLEntry* line = nullptr;
  for (INT_PTR i = 0; i < d15.GetSize(); ++i)
    if (d15[i]->unit == L"m") line = d15[i];
  ASSERT_NE(line, nullptr);
  // Entry 0 of the pipe-system list by its first '#' field; "0" stays without a list.
  const std::string system0 = gas().pipeSystems().IsEmpty() ? "0" : billtest::S(gas().pipeSystems()[0]);
  struct Case {
    const wchar_t* manufacturer;
    const wchar_t* key;
    std::string expected;
  } cases[] = {
      {L"Normrohre Gas", L"GS01#15", "Rohrleitungen und Zubehör: 4 m   | Stahlrohr"},
      {L"-1", L"K1",
       "Rohrleitungen und Zubehör: 4 m " + billtest::S(gas().getPipeTables()->GetDefaultStarr()->m_sKatalogDisplay) +
           " K1 | Stahlrohr"},
      {L"0", L"K2", "Rohrleitungen und Zubehör: 4 m " + system0.substr(0, system0.find('#')) + " K2 | Stahlrohr"},
      {L"Eigener Hersteller", L"K3", "Rohrleitungen und Zubehör: 4 m Eigener Hersteller K3 | Stahlrohr"},
      {L"", L"K4", "Rohrleitungen und Zubehör: 4 m   | Stahlrohr"},
  };
  for (const Case& c : cases) {
    line->manufacturer = c.manufacturer;
    line->articleNumber = c.key;
    CASCIIExport tree;
    FillGasExportTree(nullptr, L"UGS", tree, nullptr);
    bool found = false;
    for (const std::string& p : Positions(tree))
      if (p.rfind(c.expected, 0) == 0) found = true;
    EXPECT_TRUE(found) << billtest::S(c.manufacturer) << "\n" << testing::PrintToString(Positions(tree));
  }
  int counter = 0;
  const std::string path = tempFile("lower.xls");
  EXPECT_EQ(RunStuecklisteExport(L"xls", CString(path.c_str()), nullptr, counter), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(counter, 0);
}

// The pipe-data update: a third component without pipe table stops it with one message, the first
// two keep their new material sets; a multilayer system once chosen keeps the flag after steel.
TEST_F(GasBill, PipeDataUpdate) {
  const vxNetBauteilArray& all = gas().getBauteile();
  std::vector<vxNetBauteilGasExt*> parts;
  for (vxNetBauteil* c : all)
    if (c->getGasExt()) parts.push_back(c->getGasExt());
  ASSERT_GE(parts.size(), 3u);
  for (vxNetBauteilGasExt* p : parts) p->setPipeTable(nullptr);
  const CString flexible = gas().getDefaultFlexibel();
  gas().setDefaultFlexibel(L"");
  parts[2]->setFlexible(true);
  parts[2]->setPipeSystemIndex(-1);
  const size_t shown = driver.Messages().size();
  driver.Answer(IDOK, L"Es wurde kein Rohrmaterial gew\u00e4hlt!");
  EXPECT_FALSE(UpdateGasPipeData());
  ASSERT_EQ(driver.Messages().size(), shown + 1);
  EXPECT_EQ(billtest::S(driver.Messages().back().text), "Es wurde kein Rohrmaterial gewählt!");
  EXPECT_NE(parts[0]->getKeptMaterialSet(), 0u);
  EXPECT_NE(parts[1]->getKeptMaterialSet(), 0u);
  EXPECT_EQ(parts[3]->getPipeTable(), nullptr);
  parts[2]->setFlexible(false);
  gas().setDefaultFlexibel(flexible);

  SetGasMultilayerInUse(false);
  const CString rigid = gas().getDefaultStarr();
  CString multilayer;
  for (DimTabClass* t = gas().getPipeTables()->AnfangTab(); t; t = gas().getPipeTables()->NextTab())
    if (t->isRohrtyp(DimTabClass::RT_1)) multilayer = t->getPipeSystem(L"Gas").ToString();
  ASSERT_FALSE(multilayer.IsEmpty());
  for (vxNetBauteilGasExt* p : parts) p->setPipeSystemIndex(-1);
  gas().setDefaultStarr(multilayer);
  EXPECT_TRUE(UpdateGasPipeData());
  EXPECT_TRUE(IsGasMultilayerInUse());
  gas().setDefaultStarr(rigid);
  EXPECT_TRUE(UpdateGasPipeData());
  EXPECT_TRUE(IsGasMultilayerInUse());
}

// The pipe-tables command scripted: the reference-table box only under ÖVGW; Cancel after a
// dimension was switched off leaves the tables and the stored selection as they were; OK stores
// the selection and the texts of the tables with a text, none for a table whose text is empty.
TEST_F(GasBill, PipeTablesCommand) {
  DimTabBufferClass* tables = gas().getPipeTables();
  ASSERT_NE(tables, nullptr);
  auto flags = [&] {
    std::string all;
    for (DimTabClass* t = tables->AnfangTab(); t; t = tables->NextTab())
      for (SDim* d = t->GetFirst(); d; d = d->next) all += (d->flags & 0x10) ? '1' : '0';
    return all;
  };
  const std::string before = flags();
  const CString selection = gas().getDeaktivierteRohre();
  const struct {
    int procedure;
    bool shown;
    int button;
  } cases[] = {{kGasOevgw, true, IDCANCEL}, {kGasTrgi2018, false, IDCANCEL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.procedure);
    gas().settings().verfahren = c.procedure;
    bool shown = !c.shown;
    driver.ExpectDialog(CPipeTabDlg::IDD)
        .Do([&](CWnd& w) { shown = w.GetDlgItem(CPipeTabDlg::IDC_REFTAB)->IsWindowVisible() != FALSE; })
        .Press(CPipeTabDlg::IDC_DETAILS)
        .Click(CPipeTabDlg::IDC_MATERIAL, 0, 1)
        .CheckCell(CPipeTabDlg::IDC_SIZES, 0, 0, FALSE)
        .Press(c.button);
    EXPECT_EQ(RunGasPipeTableCommand(nullptr), 2);
    EXPECT_EQ(driver.Remaining(), 0u) << billtest::S(driver.RemainingDescription());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(tables->GetRefTblNames().GetSize(), 8);  // the list stays; the box shows with the callback
    EXPECT_EQ(flags(), before);
    EXPECT_EQ(billtest::S(gas().getDeaktivierteRohre()), billtest::S(selection));
  }
  // OK with one table's text emptied: its entry is left out.
  gas().settings().verfahren = kGasOevgw;
  CString emptied;
  driver.ExpectDialog(CPipeTabDlg::IDD)
      .Do([&](CWnd&) {
        DimTabClass* t = tables->AnfangTab();
        emptied = t->m_sName;
        t->m_sRefTab1.Empty();
        for (t = tables->NextTab(); t; t = tables->NextTab())
          if (t->m_sRefTab1.IsEmpty()) t->m_sRefTab1 = L"RefZeta_General";
      })
      .Press(IDOK);
  EXPECT_EQ(RunGasPipeTableCommand(nullptr), 1);
  CString texts = gas().zetaToSystem();
  EXPECT_EQ(texts.Find(emptied + L";"), -1) << billtest::S(texts);
  int entries = 0;
  for (DimTabClass* t = tables->AnfangTab(); t; t = tables->NextTab()) {
    if (t->m_sRefTab1.IsEmpty()) continue;
    ++entries;
    EXPECT_NE(texts.Find(t->m_sName + L";" + t->m_sSystem + L";" + t->m_sRefTab1 + L"#"), -1) << billtest::S(texts);
  }
  EXPECT_GT(entries, 0);
  EXPECT_EQ(CString(texts).Replace(L"#", L"#"), entries);
  CString stored;
  ASSERT_TRUE(cad->getStringVariable(CADWrapper::MODULE_GAS, L"GAS_ZETA_TO_SYSTEM", stored, 0));
  EXPECT_EQ(billtest::S(stored), billtest::S(texts));
}

// An output that cannot be written (a folder stands at its path): nothing counted, no file left
// beside it, the writer's own message shown; written to a free path afterwards.
TEST_F(GasBill, UnwritableOutput) {
  DetermineAllGasMaterials();
  for (const wchar_t* output : {L"TXT", L"XLS", L"ASD", L"UGS", L"D81", L"gost"}) {
    SCOPED_TRACE(billtest::S(output));
    const std::filesystem::path folder = tempFile("out_" + billtest::S(output));
    const std::filesystem::path blocked = folder / "Stueckliste";
    std::filesystem::create_directories(blocked);
    if (CString(output) == L"D81") driver.ExpectDialog(CGaebhDlg::IDD).Press(IDOK);
    int counter = 0;
    const size_t shown = driver.Messages().size();
    driver.SetFailureHandler([](const CString&) {});  // the writers' messages are answered with OK
    EXPECT_EQ(RunStuecklisteExport(output, CString(blocked.string().c_str()), nullptr, counter), 0);
    EXPECT_EQ(counter, 0);
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      ++entries;
      EXPECT_TRUE(e.is_directory()) << e.path();
    }
    EXPECT_EQ(entries, 1u);
    // The writers say so themselves; the text export's caller (the print registry, the batch entry) does.
    EXPECT_EQ(driver.Messages().size() - shown, CString(output) == L"TXT" ? 0u : 1u);
    const std::filesystem::path file = folder / "Stueckliste.out";
    if (CString(output) == L"D81") driver.ExpectDialog(CGaebhDlg::IDD).Press(IDOK);
    EXPECT_GT(RunStuecklisteExport(output, CString(file.string().c_str()), nullptr, counter), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}

// A calculated network without installations: the determination of all installations still
// records that the materials are determined, and the bill is not offered (nothing to list).
class GasBillEmpty : public GasHostFixture {};

TEST_F(GasBillEmpty, StateElevenWithoutInstallations) {
  vxGasNetContainer* c = GetGasNetContainer();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->getAnlagenArray().IsEmpty());
  c->setNetState(10);
  DetermineAllGasMaterials();
  EXPECT_EQ(c->getNetState(), 11);
  EXPECT_EQ(c->getCurrentAnlage(), nullptr);
  EXPECT_FALSE(IsGasStuecklisteAvailable());
  CDataTree root;
  FillStuecklisteData(root, nullptr, nullptr);
  ASSERT_EQ(root.GetChildCount(), 1);
  EXPECT_EQ(root.GetChild(0)->GetChildCount(), 0);  // the head alone, no group
}

// The bill's outputs: the spreadsheet named "Tabellen-Export"; GOST in Russian and Ukrainian
// regions, the token in any case.
TEST_F(GasBillEmpty, OutputsByRegion) {
  const struct {
    const wchar_t* region;
    int outputs;
  } cases[] = {{L"DEU", 5}, {L"ukr", 6}, {L"RUS", 6}, {L"OES", 5}};
  for (const auto& c : cases) {
    CLocalizer::instance()->changeRegionTo(c.region);
    const CString outputs = GetGasBillOutputFormats();
    EXPECT_EQ(CString(outputs).Replace(L";", L";"), c.outputs) << billtest::S(outputs);
    EXPECT_NE(outputs.Find(L"XLS|Tabellen-Export;"), -1) << billtest::S(outputs);
    EXPECT_EQ(outputs.Find(L"Excel"), -1) << billtest::S(outputs);
    EXPECT_EQ(outputs.Find(L"gost|") >= 0, c.outputs == 6) << billtest::S(outputs);
  }
  CLocalizer::instance()->changeRegionTo(L"DEU");
}

// The module object's slots: another module's tender tree gets the whole network's bill (emptied
// first) although one installation is current; the ASD slot writes the file.
TEST_F(GasBill, ModuleObjectSlots) {
  DetermineAllGasMaterials();
  gas().setCurrentAnlage(installation());
  CASCIIExport tree;
  tree.addLos(L"alt");
  GetKdNetGas().exportStueckliste(&tree);
  const std::vector<std::string> positions = Positions(tree);
  EXPECT_EQ(positions.size(), 11u) << testing::PrintToString(positions);
  EXPECT_EQ(billtest::S(tree.start()->name), "Gas");
  EXPECT_EQ(tree.step(), nullptr);
  const std::string path = tempFile("slot.asd");
  GetKdNetGas().exportStuecklisteAsd(CString(path.c_str()));
  EXPECT_TRUE(std::filesystem::exists(path));
  gas().setCurrentAnlage(nullptr);
}

// The article lookup by dimension on the framework's pipe-system fixture (sizes: CX1 50, C45 45,
// CX2 40, C22 22, C20 20; the reducers X1 join CX1 and CX2, R45 C45 and CX2; nothing adapts C22
// or C28 to C20): an exact entry wins at once, else the nearest larger adaptable one, the earlier
// on a tie; the exact-only flag takes no larger one; a larger one that cannot be adapted is skipped.
TEST(GasArticleLookup, ByDimension) {
  billtest::TestCatalogue catalogue("netframework-testdata", "RVFIX");
  if (!catalogue.built) GTEST_SKIP() << "the framework's fixture catalogue is not built";
  ASSERT_TRUE(catalogue.ready);
  ASSERT_EQ(matdbSelectCatalog(L"RVFIX"), MATDB_OK);
  MATHANDLE node = 0;
  ASSERT_EQ(matdbFindNode(0, L"RV.Systeme.FIX", node), MATDB_OK);
  CRodeVuzeSystem* system = GetRodeVuzeSystem(node, L"RV");
  ASSERT_NE(system, nullptr);
  auto h = [](const wchar_t* key) { return matdbGetKeyHandle(key); };
  auto name = [](MATHANDLE handle) {
    CString text;
    if (handle) matdbGetKeyText(handle, text);
    return billtest::S(text);
  };
  const struct {
    std::vector<const wchar_t*> list;
    const wchar_t* wanted;
    bool exact;
    const char* expected;  // empty: none
  } cases[] = {
      {{L"S1", L"X2", L"R45"}, L"CX2", false, "X2"},   // exact, though S1 comes first
      {{L"S1", L"X1", L"R45"}, L"CX2", false, "R45"},  // nearest larger: 45 before 50
      {{L"S1", L"X1"}, L"CX2", false, "S1"},           // a tie: the earlier
      {{L"S1", L"X1", L"R45"}, L"CX2", true, ""},      // exact only
      {{L"A22", L"A28"}, L"C20", false, ""},           // larger, but nothing adapts them
      {{}, L"CX2", false, ""},
  };
  for (const auto& c : cases) {
    std::vector<MATHANDLE> list;
    for (const wchar_t* key : c.list) list.push_back(h(key));
    MATHANDLE article = 4711, connection = 0;
    const bool found = GasFindArtikelByDimension(*system, article, list, h(c.wanted), connection, c.exact);
    EXPECT_EQ(found, *c.expected != 0) << billtest::S(c.wanted) << " " << c.expected;
    EXPECT_EQ(name(article), c.expected) << billtest::S(c.wanted);
  }
  MATHANDLE article = 4711, connection = 0;
  EXPECT_FALSE(GasFindArtikelByDimension(*system, article, {h(L"S1")}, 0, connection, false));
  EXPECT_EQ(article, 0u);
}

// A bend takes the article that its pipe system gives for the pipe's connection article. On the
// fixture catalogue GASDIM the pipes end in the male thread M20, which only the female K20 takes:
// BW-20, the third row of the bends (BX-20 before it has no connections in the system, BW-25 takes
// M25 only), with its text of "Artikel" and its number "DF-" (its "ArtikelInfo2" text) + key. A pipe end
// that the system does not know leaves the lookup by DN, which takes the first 20 x 20 row, BX-20.
class GasBendBill : public GasHostFixture {
 protected:
  void SetUp() override {
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(GetGasNetContainer(), nullptr);
    m_catalogueKey = GetGasNetContainer()->catalogueKey();
    GetGasNetContainer()->catalogueKey().Empty();  // the bend's catalogue is its pipe table's
  }
  void TearDown() override {
    if (GetGasNetContainer()) GetGasNetContainer()->catalogueKey() = m_catalogueKey;
    GasHostFixture::TearDown();
  }
  CString m_catalogueKey;
};

TEST_F(GasBendBill, ArticleByThePipeSystem) {
  billtest::TestCatalogue catalogue("gaspipe-testdata", "GASDIM");
  ASSERT_TRUE(catalogue.built) << "the gas fixture catalogue is not built";
  ASSERT_TRUE(catalogue.ready);
  DimTabClass table;
  table.m_sName = L"Testrohr";
  table.m_sSystem = L"DIMFIX";
  table.m_sKatalogKey = L"GASDIM";
  ASSERT_EQ(matdbFindNode(0, L"Gas.Systeme.DIMFIX.Rohr.Testrohr", table.m_hNode), MATDB_OK);
  auto* size = new SDim;
  size->DN = 20;
  size->di = 21.7;
  size->da = 26.9;
  size->flags = 0x10;
  size->hFurther = matdbGetKeyHandle(L"M20");
  ASSERT_NE(size->hFurther, 0u);
  table.Add(size);

  auto bend = HousePart<vxGasRichtungsaenderung>(2);
  auto in = HousePart<vxGasRohr>(2), out = HousePart<vxGasRohr>(2);
  for (vxNetBauteil* c : {static_cast<vxNetBauteil*>(bend.get()), static_cast<vxNetBauteil*>(in.get()),
                          static_cast<vxNetBauteil*>(out.get())}) {
    c->getGasExt()->setPipeTable(&table);
    ASSERT_TRUE(c->getGasExt()->setDn(20));
  }
  bend->getAnschlussAt(0)->connected = in.get();
  in->getAnschlussAt(1)->connected = bend.get();
  bend->getAnschlussAt(1)->connected = out.get();
  out->getAnschlussAt(0)->connected = bend.get();

  const struct {
    MATHANDLE end;
    const char* line;    // quantity, unit, key | text
    const char* number;  // the "ArtikelInfo2" text before the key
  } cases[] = {
      {size->hFurther, "1 Stck BW-20 | Winkel 90 Grad Innengewinde 3/4", "DF-BW-20"},
      {0, "1 Stck BX-20 | Winkel 90 Grad DN 20 nach Nennweite", "DF-BX-20"},  // the pipe's end by its DN
  };
  for (const auto& c : cases) {
    size->hFurther = c.end;
    ClearGasCouplingMarks(*bend);
    ASSERT_TRUE(bend->determineMaterial());
    EXPECT_EQ(Lines(bend->ownArticles()), std::vector<std::string>{c.line});
    ASSERT_EQ(bend->ownArticles().GetSize(), 1);
    EXPECT_EQ(billtest::S(bend->ownArticles()[0]->articleKey), c.number);
  }
}

// The user label files: the gas module writes its trade "GAS" and reads such a file back; a file
// of another trade is refused with its message and the definitions stay.
TEST_F(GasBill, LabelFileOfAnotherTradeIsRefused) {
  vxNetLabel& labels = GetNetLabel();
  const std::string own = tempFile("gas.labx");
  ASSERT_FALSE(labels.userLabels.save(CString(own.c_str())).IsEmpty());
  std::string text;
  {
    std::ifstream in(own, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // UTF-16 text: the trade's letters with their zero bytes.
  const std::string gas("G\0A\0S\0", 6), tw("T\0W\0", 4);
  const size_t trade = text.find(std::string("G\0E\0W\0E\0R\0K\0", 12));
  ASSERT_NE(trade, std::string::npos);
  ASSERT_NE(text.find(gas, trade), std::string::npos);
  EXPECT_TRUE(labels.readLabelFile(CString(own.c_str())));
  std::string other = text;
  other.replace(other.find(gas, trade), gas.size(), tw);
  const std::string foreign = tempFile("tw.labx");
  std::ofstream(foreign, std::ios::binary) << other;
  const size_t shown = driver.Messages().size();
  driver.Answer(IDOK, L"Label-Datei ist aus einem anderen Gewerk");
  EXPECT_FALSE(labels.readLabelFile(CString(foreign.c_str())));
  EXPECT_EQ(driver.Messages().size(), shown + 1);
}

// A distributor tee lists the manifold article of its bar with the count of its places (five
// two-socket meters: five one-place articles); a bar no article fits gets the tee's description.
TEST_F(GasBill, DistributorTeeListsTheManifold) {
  vxGasAbzweig tee;
  for (int i = 0; i < 3; ++i) tee.addAnschluss(new vxNetAnschluss);
  ASSERT_TRUE(tee.updatePipeTable());
  tee.takeMaterialSet();
  tee.setDistributor(true);
  tee.setMeterKind(false);
  tee.setMeterPlaces(5);
  const struct {
    int bar;
    std::string line;
  } cases[] = {{25, "5 Stck NG-VT-ZR1-25 | Zählerverteiler ZR, 1 Platz, DN 25"},
               {50, "1 Stck  | " + billtest::S(GasBillDescription(tee).Left(GasBillDescription(tee).Find(L'\n')))}};
  for (const auto& c : cases) {
    tee.setManifoldDimensions(25, c.bar);
    ASSERT_TRUE(tee.determineMaterial());
    EXPECT_EQ(Lines(tee.ownArticles()), std::vector<std::string>{c.line}) << c.bar;
    EXPECT_EQ(tee.connectionArticles().GetSize(), 0) << c.bar;  // nothing joined
  }
}
