// What the detail view of a wall derives: where a new sanitary element goes,
// the face tabs, the height class, the depth proposal, the picture file and
// the button caption.
#include <string>
#include <vector>

#include "RidarudTestSupport.h"

namespace {

// "<number>/<face>" of the wall's children in child order.
std::vector<std::string> kinder(const CRidarudProElement* w) {
  std::vector<std::string> out;
  for (CProElement* e = nextChild(w, kTypSaniElement, nullptr); e; e = nextChild(w, kTypSaniElement, e)) {
    auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
    out.push_back(std::to_string(e->GetNumber()) + "/" + std::to_string(x ? x->getSeite() : -1));
  }
  return out;
}

TEST(RidarudDetail, NewElementGoesAmongItsOwnFace) {
  RidarudScope scope(false);
  struct Case {
    int seite, row;
    std::vector<std::string> after;  // the new element is number 4
  };
  // Children 1 (face 0), 2 (face 1), 3 (face 0).
  const Case cases[] = {
      {0, 0, {"4/0", "1/0", "2/1", "3/0"}},  // before the element of the row
      {0, 1, {"1/0", "2/1", "4/0", "3/0"}},  // row 1 of face 0 is element 3
      {0, 2, {"1/0", "2/1", "3/0", "4/0"}},  // the empty row: after the last of the face
      {1, 0, {"1/0", "4/1", "2/1", "3/0"}},
      {1, 1, {"1/0", "2/1", "4/1", "3/0"}},  // after element 2, not at child index 1
      {0, 3, {"1/0", "2/1", "3/0"}},         // past the empty row: nothing
      {1, -1, {"1/0", "2/1", "3/0"}},
  };
  for (const Case& c : cases) {
    TestProject p;
    CRidarudProElement* w = p.wall(0, 1);
    w->setLage(0);
    TestProject::element(w, 0, 1, 0);
    TestProject::element(w, 0, 2, 1);
    TestProject::element(w, 0, 3, 0);
    w->NeedToCalc(kRidarudModul, true);
    htGlobalData.calcPending(false);
    CProElement* made = ridarudDetailInsert(w, c.seite, c.row);
    EXPECT_EQ(made != nullptr, c.after.size() == 4) << c.seite << "/" << c.row;
    EXPECT_EQ(kinder(w), c.after) << c.seite << "/" << c.row;
    if (made) {
      EXPECT_TRUE(w->isMarkedForRecalc());
    }
  }
  // A face without elements: the element is appended.
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  TestProject::element(w, 0, 1, 0);
  ASSERT_NE(ridarudDetailInsert(w, 1, 0), nullptr);
  EXPECT_EQ(kinder(w), (std::vector<std::string>{"1/0", "2/1"}));
  EXPECT_EQ(ridarudDetailInsert(nullptr, 0, 0), nullptr);
}

TEST(RidarudDetail, FaceTabs) {
  RidarudScope scope(false);
  struct Case {
    int shape, lage;
    std::string tab0, tab1;
  };
  // One element on face 0, two on face 1.
  const Case cases[] = {{0, 1, "Vorderseite (1)", "-"},
                        {0, 0, "Vorderseite (1)", "Rückseite (2)"},
                        {8, 0, "Vorderseite (1)", "Rückseite (2)"},
                        {4, 0, "Frontseite (1)", "-"},
                        {5, 1, "Linke Seite (1)", "Rechte Seite (2)"}};
  for (const Case& c : cases) {
    TestProject p;
    CRidarudProElement* w = p.wall(c.shape, 1);
    w->setLage(c.lage);
    TestProject::element(w, 0, 1, 0);
    TestProject::element(w, 0, 2, 1);
    TestProject::element(w, 0, 3, 1);
    CString t0, t1;
    ridarudDetailTabs(w, t0, t1);
    EXPECT_EQ(Narrow(t0), c.tab0) << c.shape << "/" << c.lage;
    EXPECT_EQ(Narrow(t1), c.tab1) << c.shape << "/" << c.lage;
  }
}

TEST(RidarudDetail, HeightClassOfTheSolvaneLine) {
  RidarudScope scope(true);
  struct Case {
    int shape;
    const wchar_t* hoehe1;
    double hoehe2;
    int klasse;
  };
  const Case cases[] = {{0, L"raumhoch", 0, 1120}, {0, L"1250", 0, 1120}, {0, L"1301", 0, 1300},
                        {0, L"1300", 0, 1120},     {0, L"980", 0, 980},   {0, L"819", 0, 0},
                        {0, L"800", 0, 0},         {8, L"800", 1000, 980}};
  for (const Case& c : cases) {
    TestProject p;
    CRidarudProElement* w = p.wall(c.shape, 1);
    vxUnitVarVal h(usRidarudMasse(), 0, w);
    ASSERT_TRUE(h.setText(c.hoehe1)) << Narrow(c.hoehe1);
    w->setHoehe1(h);
    w->setHoehe2(Mm(c.hoehe2));
    EXPECT_EQ(ridarudHoehenklasse(w), c.klasse) << c.shape << " " << Narrow(c.hoehe1);
    EXPECT_EQ(currentHeightClass, c.klasse);
  }
  // The Quillon line keeps the class.
  isSolvaneLine = false;
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  w->setHoehe1(Mm(1400));
  currentHeightClass = 980;
  EXPECT_EQ(ridarudHoehenklasse(w), 980);
  isSolvaneLine = true;
}

TEST(RidarudDetail, DepthProposalPictureAndCaption) {
  CStringArray tiefen;
  for (const wchar_t* t : {L"100", L"168", L"205", L"246", L"300"}) tiefen.Add(t);
  CStringArray ohne;
  for (const wchar_t* t : {L"10", L"20", L"30", L"40"}) ohne.Add(t);
  struct Case {
    bool solvane;
    int lage;
    const CStringArray* liste;
    int index;
  };
  // Quillon, c = 20: 2 x 20 + 165 = 205 free-standing, 20 + 165 = 185 before
  // a wall (not listed: the third entry); Solvane, c = 18: 246 and 168.
  const Case cases[] = {{false, 0, &tiefen, 2},
                        {false, 1, &tiefen, 2},
                        {true, 0, &tiefen, 3},
                        {true, 1, &tiefen, 1},
                        {true, 1, &ohne, 2}};
  for (const Case& c : cases) {
    RidarudScope scope(c.solvane);
    TestProject p;
    EXPECT_EQ(ridarudTiefenVorschlag(c.lage, *c.liste), c.index) << c.solvane << "/" << c.lage;
  }

  RidarudScope scope(false);
  TestProject p;
  CRidarudProElement* w = p.wall(8, 1);
  w->setLage(1);
  w->setLinks(2);
  w->setRechts(0);
  w->setHoehe1(Text(L"raumhoch"));
  const CString file = ridarudWandTypBild(w, 1);
  EXPECT_EQ(Narrow(file.Mid(file.ReverseFind(L'\\') + 1)), "WandTyp_6_1_2_0_1_1.bmp");
  EXPECT_EQ(Narrow(file.Left(htGlobalData.getDataRoot().GetLength())), Narrow(htGlobalData.getDataRoot()));

  struct Caption {
    const wchar_t* before;
    bool marked;
    const char* after;
  };
  const Caption captions[] = {{L"Neu berechnen", true, "*Neu berechnen*"},
                              {L"*Neu berechnen*", true, "*Neu berechnen*"},
                              {L"*Neu berechnen*", false, "Neu berechnen"},
                              {L"Neu berechnen", false, "Neu berechnen"}};
  for (const Caption& c : captions) EXPECT_EQ(Narrow(ridarudKnopfText(c.before, c.marked)), c.after);
}

}  // namespace
