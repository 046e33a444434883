// The print pages of the walls and the material lists and tender texts of
// the list forms, against hand-made line lists.
#include <afx/encoding.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "RidarudTestSupport.h"
#include "afx/ui/driver.h"
#include "corebase/DataTree.h"
#include "corebase/PrintEngine.h"
#include "corebase/VexaroVarsMgr.h"
#include "matdb/matdb.h"

namespace {

// What the planning call answers for every wall: parts, frame, cladding, area.
struct Answer {
  CIfIwandStListe parts, frame, cladding;
  double area = 0;
};
Answer g_answer;
int g_calls = 0;

bool Fake(CIfIwandReportList&, CIfIwandStListe& parts, CIfIwandStListe& frame, CIfIwandStListe& cladding, double& area,
          const CIfIwandSettings*, const CIfIwand*, const CIfIwand*, const CIfIwandEinbauvarianteList&, bool) {
  ++g_calls;
  parts.Append(g_answer.parts);
  frame.Append(g_answer.frame);
  cladding.Append(g_answer.cladding);
  area = g_answer.area;
  return true;
}

struct Line {
  double menge;
  std::string artikel, text;
  unsigned flags;
  bool handle;
};

std::vector<Line> linesOf(const CStListeManager::Titel& t) {
  std::vector<Line> out;
  for (const CStListeManager::Line& l : t.lines)
    out.push_back({l.menge, Narrow(l.artikel), Narrow(l.kurztext), l.flags, l.handle != 0});
  return out;
}

std::vector<std::string> titles() {
  std::vector<std::string> out;
  for (const CStListeManager::Titel& t : CStListeManager::Titles()) out.push_back(Narrow(t.titel));
  return out;
}

class RidarudPrintExport : public ::testing::Test {
 protected:
  void SetUp() override {
    m_catalog = matdbGetCurrentCatalog();
    for (const wchar_t* name : {L"VIEWPORT_POSNR", L"VIEWPORT_BEMASSEN"}) {
      int v = 0;
      m_vars.push_back({name, CVexaroVarsMgr::get(name, v, 1), v});
    }
    g_answer = Answer();
    g_calls = 0;
    ridarudCreate = &Fake;
    CStListeManager::ClearLists();
    CIfIwandStListe parts;
    g_answer.parts.Add(CIfIwandStListeItem(2, L"Stck", L"712005|WC", L"WC-Element"));
    g_answer.frame.Add(CIfIwandStListeItem(0.125, L"Stck", L"560001", L"Schiene"));
    g_answer.frame.Add(CIfIwandStListeItem(0.124, L"Stck", L"999999", L"Unbekannter Artikel"));
    g_answer.cladding.Add(CIfIwandStListeItem(1.5, L"Stck", L"560111", L"Platte"));
    g_answer.area = 2.4;
  }
  void TearDown() override {
    CStListeManager::ClearLists();
    ridarudDruckDaten().cleanUp();
    g_answer = Answer();
    if (m_catalog) matdbActivateCatalog(m_catalog);
    for (const Var& v : m_vars)
      if (v.had)
        CVexaroVarsMgr::set(v.name, v.value, 1);
      else
        CVexaroVarsMgr::remove(v.name);
  }
  struct Var {
    const wchar_t* name;
    bool had;
    int value;
  };
  std::vector<Var> m_vars;
  MATCATALOG m_catalog = 0;
  // The line's own article database, as the module opens it.
  static MATHANDLE article(const wchar_t* nr) {
    MATHANDLE h = 0;
    EXPECT_EQ(matdbFindArticle(nr, h), MATDB_OK) << Narrow(nr);
    return h;
  }
  RidarudScope scope{false};
};

TEST_F(RidarudPrintExport, Form6PrintedAndExported) {
  TestProject p;
  p.data()->setStlListenForm(6);
  CRidarudProElement* w = p.wall(0, 1);
  w->SetName(L"Links");
  w->setAnzahl(3);
  TestProject::element(w, 0, 1)->getBetaetigung() = L"719101";
  htGlobalData.recalculateAll(false);
  struct Case {
    bool exportieren;
    double position, part, plate;
    unsigned subFlags;
    std::string title;
  };
  // Printed: the part 2 x count 3 = 6, one plate per wall = 3; exported the
  // sub-lines count once (2 and 1) and carry 0x1040000.
  const Case cases[] = {{false, 3, 6, 3, 0x1000000, "EG, Bad, IW01 Links"}, {true, 3, 2, 1, 0x1040000, "EG, Bad"}};
  for (const Case& c : cases) {
    CStListeManager::ClearLists();
    ASSERT_TRUE(ridarudApp().exportMaterialList(false, c.exportieren));
    ASSERT_EQ(titles(), std::vector<std::string>{c.title});
    const std::vector<Line> l = linesOf(CStListeManager::Titles()[0]);
    // Position, the module (its suffix cut), the plate; no frame or cladding lines.
    ASSERT_EQ(l.size(), 3u) << c.exportieren;
    EXPECT_EQ(l[0].menge, c.position);
    EXPECT_EQ(l[0].flags, 0x1000000u);
    EXPECT_NE(l[0].text.find("IW01 Installationswand"), std::string::npos) << l[0].text;
    EXPECT_EQ(l[1].menge, c.part);
    EXPECT_EQ(l[1].flags, c.subFlags);
    EXPECT_EQ(l[2].menge, c.plate);
    EXPECT_EQ(l[1].handle, c.exportieren);
    if (!c.exportieren) {
      EXPECT_EQ(l[1].artikel, "712005");
      EXPECT_EQ(l[1].text, "WC-Modul 1120");
      EXPECT_EQ(l[2].text, "Platte Linea weiß");
    }
  }
}

TEST_F(RidarudPrintExport, SquareMetreGroupsByStorey) {
  TestProject p;
  p.data()->setStlListenForm(3);
  CProElement* og = p.root->AdoptChild(htCreateElement(kTypGeschoss, L"OG"));
  CProElement* ogRoom = og->AdoptChild(htCreateElement(kTypRaum, L"Bad"));
  auto add = [&](CProElement* parent, int nr) {
    auto* w = dynamic_cast<CRidarudProElement*>(parent->AdoptChild(htCreateElement(kTypVorwand)));
    w->SetNumber(nr);
    w->setWandTyp(0);
    return w;
  };
  p.wall(0, 1);    // EG
  add(ogRoom, 2);  // OG
  CProElement* eg2 = p.root->AdoptChild(htCreateElement(kTypGeschoss, L"EG2"));
  CRidarudProElement* w3 = add(eg2, 3);
  w3->setAnzahl(2);
  w3->setVerkleidungsplatteTyp(1);
  ASSERT_TRUE(ridarudApp().exportMaterialList(false, false));
  // Storey A, B, A' give three groups in tree order; a title is the storey's name.
  EXPECT_EQ(titles(), (std::vector<std::string>{"EG", "OG", "EG2"}));
  // The third group: area 2 x 2.4 = 4.8 m2, all of it wet-area cladding.
  const std::vector<Line> l = linesOf(CStListeManager::Titles()[2]);
  ASSERT_GE(l.size(), 3u);
  EXPECT_NE(l[0].text.find("Beplankte Fläche:   5 m2"), std::string::npos) << l[0].text;
  EXPECT_NE(l[1].text.find("Mit GKFI beplankte Fläche:   0 m2\nMit AquaKS beplankte Fläche:   5 m2"), std::string::npos)
      << l[1].text;
  // The module twice (count 2), quantity 2 each.
  EXPECT_EQ(l[3].menge, 2);
  EXPECT_EQ(l[4].menge, 2);

  // A group whose walls have no cladding area writes nothing, not even its title.
  g_answer.area = 0;
  htGlobalData.recalculateAll(false);
  CStListeManager::ClearLists();
  ASSERT_TRUE(ridarudApp().exportMaterialList(false, false));
  EXPECT_TRUE(CStListeManager::Titles().empty());
}

TEST_F(RidarudPrintExport, SolvaneCladdingText) {
  isSolvaneLine = true;
  TestProject p;
  p.data()->setStlListenForm(2);
  p.wall(0, 1);
  ASSERT_TRUE(ridarudApp().exportMaterialList(false, false));
  ASSERT_EQ(CStListeManager::Titles().size(), 1u);
  const std::vector<Line> l = linesOf(CStListeManager::Titles()[0]);
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[1].text.find("GKFI"), std::string::npos) << l[1].text;
  EXPECT_NE(l[1].text.find("Mit GKV-Platte beplankte Fläche:   2 m2\nMit GKV-Platte (hochnässe.) beplankte"),
            std::string::npos)
      << l[1].text;
  EXPECT_NE(l[1].text.find("Harnek Solvane-"), std::string::npos);
  EXPECT_EQ(CStListeManager::Titles()[0].gewerk, L"Harnek Solvane");
}

TEST_F(RidarudPrintExport, ShapeEightDescribedLikeShapeSix) {
  TestProject p;
  p.data()->setStlListenForm(6);
  CRidarudProElement* w = p.wall(8, 1);
  w->setHoehe1(Mm(2500));
  w->setHoehe2(Mm(1150));
  w->setBreite1(Mm(600));
  w->setBreite2(Mm(900));
  w->setTiefe1(Mm(300));
  w->setTiefe2(Mm(185));
  ASSERT_TRUE(ridarudApp().exportMaterialList(false, false));
  const std::string text = linesOf(CStListeManager::Titles()[0])[0].text;
  // Two heights, two widths, two depths, each "%6.0f mm" after an 18-column label.
  for (const char* want : {"Höhe 1 über OKFF:   2500 mm", "Höhe 2 über OKFF:   1150 mm", "Breite 1:            600 mm",
                           "Breite 2:            900 mm", "Tiefe 1:             300 mm", "Tiefe 2:             185 mm"})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

TEST_F(RidarudPrintExport, ExportWarningOnceAndNoProject) {
  TestProject p;
  p.data()->setStlListenForm(0);
  p.data()->setStlSchieneTyp(0);
  p.wall(0, 1);
  {
    CScriptedDriver driver;
    driver.Answer(IDOK, L"eignen sich nicht für den Materialexport");
    CUserInteractionDriverScope scope(driver);
    ASSERT_TRUE(ridarudApp().exportMaterialList(false, true));
    EXPECT_EQ(driver.Messages().size(), 1u);
  }
  // Exported per wall: the position, then the lines with 0x1040080; an
  // article the database does not know keeps its own text.
  const std::vector<Line> l = linesOf(CStListeManager::Titles()[0]);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0].flags, 0x1000080u);
  EXPECT_NE(l[0].text.find("IW01 "), std::string::npos);
  EXPECT_EQ(l[2].artikel, "999999");
  EXPECT_EQ(l[2].text, "Unbekannter Artikel");
  EXPECT_FALSE(l[2].handle);
  EXPECT_EQ(l[2].flags, 0x1040080u);
  // Only asked: whether there is a wall; without a project nothing.
  EXPECT_TRUE(ridarudApp().exportMaterialList(true, false));
  htSetProjekt(nullptr);
  CStListeManager::ClearLists();
  EXPECT_FALSE(ridarudApp().exportMaterialList(false, false));
  EXPECT_FALSE(ridarudApp().exportMaterialList(true, false));
  EXPECT_TRUE(CStListeManager::Titles().empty());
  htSetProjekt(p.root.get());
}

TEST_F(RidarudPrintExport, PrintTreeRoundsAndMerges) {
  TestProject p;
  p.room->SetName(L"Unbenannt 2");
  CRidarudProElement* w = p.wall(0, 1);
  w->SetName(L"Ridarud links");
  TestProject::element(w, 0, 1)->getBetaetigung() = L"719101";
  TestProject::element(w, 0, 2)->getBetaetigung() = L"719101";
  // A second wall, not selected for printing.
  CRidarudProElement* other = p.wall(0, 2);
  htSetPrintSelected(other, false);
  htGlobalData.recalculateAll(false);
  g_calls = 0;
  ASSERT_GT(matdbOpenFile(L"HRNK_QUIL"), 0);
  w->getZusatzmaterial().Add(1.5f, article(L"560070"), 0);
  TempDir temp;
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", temp.path.string().c_str(), 1);
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  CDC dc;
  EXPECT_TRUE(ridarudApp().printWalls(nullptr, false, engine.get(), 2));
  const bool printed = ridarudApp().printWalls(&dc, true, engine.get(), 2);
  old ? (void)::setenv("TMPDIR", saved.c_str(), 1) : (void)::unsetenv("TMPDIR");
  ASSERT_TRUE(printed);
  const CDataTree& tree = ridarudDruckDaten();
  ASSERT_EQ(tree.GetChildCount(), 1);
  ASSERT_EQ(tree.GetChild(0)->GetChildCount(), 1);
  const CDataTree* wall = tree.GetChild(0)->GetChild(0);
  // The room "Unbenannt 2" is left out.
  EXPECT_EQ(Narrow(wall->GetValue(L"IWANDNAME")), "EG, IW01 Ridarud links");
  EXPECT_NE(Narrow(wall->GetValue(L"GRAFIK")).find("vwImage_1.bmp"), std::string::npos);
  EXPECT_NE(Narrow(wall->GetValue(L"GRAFIK2")).find("vwImage_1_2.bmp"), std::string::npos);
  ASSERT_EQ(wall->GetChildCount(), 1);
  std::vector<std::string> got;
  for (int i = 0; i < wall->GetChild(0)->GetChildCount(); ++i) {
    const CDataTree* z = wall->GetChild(0)->GetChild(i);
    got.push_back(Narrow(z->GetValue(L"ANZAHL") + L"|" + z->GetValue(L"ARTNR") + L"|" + z->GetValue(L"KURZTEXT")));
  }
  // 0.125 -> 0.13, 0.124 -> 0.12; the part's number cut at '|'; the two
  // plates merged into 2.00; the additional screws as their own line.
  const std::vector<std::string> want = {"0.13|560001|Montageschiene 40 x 40, 5 m", "0.12|999999|Unbekannter Artikel",
                                         "1.50|560111|GKFI-Platte 1500 x 1000",     "2.00|712005|WC-Modul 1120",
                                         "2.00|719101|Platte Linea weiß",           "1.50|560070|Schnellbauschraube"};
  EXPECT_EQ(got, want);
  // Only the printed wall is constructed again, once for each picture.
  EXPECT_EQ(g_calls, 2);
}

TEST_F(RidarudPrintExport, PrintWithoutWallsOrProject) {
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  CDC dc;
  // No project: usable, but nothing printed.
  EXPECT_TRUE(ridarudApp().printWalls(nullptr, false, engine.get(), 1));
  EXPECT_FALSE(ridarudApp().printWalls(&dc, true, engine.get(), 1));
  TestProject p;
  EXPECT_FALSE(ridarudApp().printWalls(nullptr, false, engine.get(), 1));
  ASSERT_TRUE(ridarudApp().printWalls(&dc, true, engine.get(), 1));
  EXPECT_EQ(ridarudDruckDaten().GetChild(0)->GetChildCount(), 0);
}

}  // namespace
