// Shapes and their rules, sanitary elements, the records handed to the
// planning call, failures and the protocols.
#include <afx/encoding.h>

#include <cmath>
#include <vector>

#include "RidarudTestSupport.h"
#include "afx/ui/driver.h"
#include "corebase/Translation.h"

namespace {

// What the planning call was handed, and what it answers.
struct Handed {
  CIfIwandSettings settings;
  std::vector<CIfIwand> walls;
  std::vector<CIfIwandEinbauvariante> variants;
  bool answer = true;
  std::vector<CIfIwandReport> reports;
  CIfIwandStListe frame;
};
Handed g_handed;

// Matches the signature of ridarudCreate, so the fixture can put it in place of the real planning
// call. It copies what the pointers and the list refer to, so a test can still read the records
// once the call has returned.
bool Recording(CIfIwandReportList& reports, CIfIwandStListe&, CIfIwandStListe& frame, CIfIwandStListe&, double& area,
               const CIfIwandSettings* s, const CIfIwand* a, const CIfIwand* b,
               const CIfIwandEinbauvarianteList& variants, bool) {
  g_handed.settings = *s;
  // Walls and variants are emptied first, so they describe the last call alone. One wall then
  // means b was null, two mean a wall with a partner, as for shape 8.
  g_handed.walls.clear();
  g_handed.walls.push_back(*a);
  if (b) g_handed.walls.push_back(*b);
  g_handed.variants.clear();
  // GetNext returns the entry at p and moves p on; p becomes null after the last entry, which ends
  // the loop.
  for (POSITION p = variants.GetHeadPosition(); p;) g_handed.variants.push_back(*variants.GetNext(p));
  // The list holds pointers, so each report goes in as a new copy. g_handed.reports stays
  // unchanged and serves several runs in one test.
  for (const CIfIwandReport& r : g_handed.reports) reports.AddTail(new CIfIwandReport(r));
  frame.Append(g_handed.frame);
  // Frame and area are filled even when the answer is false. A wall that shows area 0 and no frame
  // after a failed run has therefore dropped what the call delivered.
  area = 1.5;
  return g_handed.answer;
}

// The scope member is built before SetUp runs, so the planning call is replaced after the scope
// has done its own set-up. Resetting g_handed on both sides keeps answers and reports of one test
// out of the next.
class RidarudRun : public ::testing::Test {
 protected:
  void SetUp() override {
    g_handed = Handed();
    ridarudCreate = &Recording;
  }
  void TearDown() override { g_handed = Handed(); }
  RidarudScope scope{false};
};

TEST(RidarudShapes, DefaultHeightAndDepthByLine) {
  // isSolvaneLine is a global and this test has no fixture to put it back. The checks in the loop
  // are EXPECT, which carry on after a failure, so the restoring line at the end is reached.
  const bool before = isSolvaneLine;
  struct Case {
    bool solvane;
    int c, lage, H, D;
  };
  // H = c + 1160 (Solvane) or c + 1130; D = c (twice when free-standing) +
  // 150/210 (Solvane) or 165.
  const Case cases[] = {
      {true, 18, 1, 1178, 168}, {false, 20, 1, 1150, 185}, {true, 18, 0, 1178, 246}, {false, 20, 0, 1150, 205}};
  // Third case traced: Solvane, c = 18, lage 0 (free-standing) gives 18 + 1160 = 1178 and 2 * 18 +
  // 210 = 246. Fourth: 20 + 1130 = 1150 and 2 * 20 + 165 = 205.
  for (const Case& c : cases) {
    isSolvaneLine = c.solvane;
    EXPECT_EQ(ridarudStdHoehe(c.c), c.H);
    EXPECT_EQ(ridarudStdTiefe(c.c, c.lage), c.D);
  }
  isSolvaneLine = before;
}

TEST_F(RidarudRun, ShapeChangeAppliesDefaults) {
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  w->setLage(2);
  // The mark is cleared first, so whatever htNeedsCalc reports next comes from setWandTyp. Setting
  // the shape the wall already has must leave it clear.
  htClearCalc(w, kRidarudModul);
  w->setWandTyp(0);
  EXPECT_FALSE(htNeedsCalc(w, kRidarudModul));
  // A real change of shape marks the wall and overwrites its measures. With c = 20 the second
  // height is 20 + 1130 = 1150 and both depths are 20 + 165 = 185; lage goes from 2 back to 1.
  w->setWandTyp(6);
  EXPECT_TRUE(htNeedsCalc(w, kRidarudModul));
  EXPECT_EQ(w->getHoehe1().getRawText(), L"raumhoch");
  EXPECT_DOUBLE_EQ(w->getHoehe2().getValue(), 1150);
  EXPECT_DOUBLE_EQ(w->getBreite1().getValue(), 1000);
  EXPECT_DOUBLE_EQ(w->getBreite2().getValue(), 1500);
  EXPECT_DOUBLE_EQ(w->getTiefe1().getValue(), 185);
  EXPECT_DOUBLE_EQ(w->getTiefe2().getValue(), 185);
  EXPECT_EQ(w->getLage(), 1);
  // Shape 7 never counts its first height as room high.
  w->setWandTyp(7);
  // The number equals the room-high value exactly, so a comparison by value alone would report
  // room high here.
  w->setHoehe1(Mm(w->raumhochWert()));
  EXPECT_FALSE(w->isHoehe1Raumhoch());
}

TEST_F(RidarudRun, CornerWallChecks) {
  TestProject p;
  // One corner wall as typed and as expected: b1 to b3 are the texts of the three widths, w1 to w3
  // the effective widths after "auto" or 0 has been computed from the other two.
  struct Case {
    int shape;
    const wchar_t *b1, *b2, *b3;
    const wchar_t* message;  // part of the message, empty when it passes
    double w1, w2, w3;
  };
  // Legs 830/830: front 830 * sqrt 2; 1000/990: the third side
  // sqrt(1000^2 - 990^2) = 141.07, opposite angle asin(141.07/1000) = 8.1 deg.
  const Case cases[] = {
      {4, L"auto", L"830", L"830", L"", 1173.7973, 830, 830},
      {5, L"auto", L"auto", L"auto", L"zu viele Maße auf \"auto\"", 0, 0, 0},
      {5, L"1000", L"990", L"0", L"zu kleine Winkel", 1000, 990, 141.0674},
      {4, L"3000", L"1000", L"1000", L"ungültige Winkel", 3000, 1000, 1000},
  };
  // With three times "auto" there is nothing to compute from, and all widths stay 0. In the last
  // case 3000 is longer than 1000 + 1000, so the sides close no triangle.
  for (const Case& c : cases) {
    CRidarudProElement* w = p.wall(c.shape, 1);
    vxUnitVarVal v(usRidarudMasse(), 0, w);
    ASSERT_TRUE(v.setText(c.b1));
    w->setBreite1(v);
    ASSERT_TRUE(v.setText(c.b2));
    w->setBreite2(v);
    ASSERT_TRUE(v.setText(c.b3));
    w->setBreite3(v);
    EXPECT_NEAR(w->getEffBreite1(), c.w1, 1e-4) << Narrow(c.b1);
    EXPECT_NEAR(w->getEffBreite2(), c.w2, 1e-4);
    EXPECT_NEAR(w->getEffBreite3(), c.w3, 1e-4);
    // The check hands back its message as text, and an empty text means the corner passes.
    // berechneKonstruktion later stores the same text as the wall's message.
    const CString m = w->pruefeEckwand();
    // The numbers in this branch, 1173.7973 and the angles 45 and 90, belong to the 830/830 case,
    // the one case with an empty message. Another passing case would need its own expected values
    // here.
    if (*c.message == 0) {
      EXPECT_TRUE(m.IsEmpty()) << Narrow(m);
      EXPECT_TRUE(w->berechneKonstruktion());
      ASSERT_EQ(g_handed.walls.size(), 1u);
      EXPECT_NEAR(g_handed.walls[0].length1, 1173.7973, 1e-4);
      // The law of cosines on the handed widths: 45, 45 and 90 degrees.
      const CIfIwand& r = g_handed.walls[0];
      const double deg = 180 / M_PI;
      // Angle between length1 and length2: (1377800 + 688900 - 688900) / (2 * 1173.7973 * 830) =
      // 0.7071, whose arc cosine is 45 degrees.
      EXPECT_NEAR(std::acos((r.length1 * r.length1 + r.length2 * r.length2 - r.length3 * r.length3) /
                            (2 * r.length1 * r.length2)) *
                      deg,
                  45, 1e-6);
      // Angle between the two legs: 688900 + 688900 - 1377800 is 0, so the cosine is 0 and the
      // angle 90 degrees.
      EXPECT_NEAR(std::acos((r.length2 * r.length2 + r.length3 * r.length3 - r.length1 * r.length1) /
                            (2 * r.length2 * r.length3)) *
                      deg,
                  90, 1e-6);
      continue;
    }
    EXPECT_GE(m.Find(c.message), 0) << Narrow(m);
    // The failed check stops before the planning call, the wall has an
    // error and no material of its earlier run.
    CIfIwandStListe some;
    some.Add(CIfIwandStListeItem(1, L"Stck", L"1", L"alt"));
    // Results are planted with one item per list and area 2.0. Without them the zero checks below
    // would also pass on a wall that had never been calculated.
    w->setResults(some, some, some, 2.0);
    // The passing case has left its wall in g_handed. After this clear the list can fill again
    // only if the planning call runs, so an empty list proves it was not reached.
    g_handed.walls.clear();
    EXPECT_FALSE(w->berechneKonstruktion());
    EXPECT_TRUE(g_handed.walls.empty());
    EXPECT_EQ(w->getFehler(), 1);
    EXPECT_EQ(w->getRahmenmaterial().GetSize(), 0);
    EXPECT_DOUBLE_EQ(w->getBeplankungsFlaeche(), 0);
    // ASSERT ends the test on a wrong count, so the index 0 on the next line always exists.
    ASSERT_EQ(htMessagesOf(w, kRidarudModul).size(), 1u);
    EXPECT_EQ(htMessagesOf(w, kRidarudModul)[0]->text, m);
  }
}

TEST_F(RidarudRun, RecordsHandedForShaftAndStraightWalls) {
  TestProject p;
  // c = 20, floor build-up 100, room 2750 (storey).
  CRidarudProElement* shaft = p.wall(8, 7);
  shaft->setHoehe2(Mm(1150));
  ASSERT_TRUE(shaft->berechneKonstruktion());
  // Shape 8 is handed over as two records, the shaft first and the pre-wall as its partner. The
  // assertion guards the index 1 used below.
  ASSERT_EQ(g_handed.walls.size(), 2u);
  const CIfIwand& a = g_handed.walls[0];
  const CIfIwand& b = g_handed.walls[1];
  // The shaft on top: hoehe1 (room high, 2650) - (hoehe2 - c) = 1520, no floor.
  EXPECT_DOUBLE_EQ(a.height1, 2650 - (1150 - 20));
  EXPECT_DOUBLE_EQ(a.height2, a.height1);
  EXPECT_DOUBLE_EQ(a.height3, 0);
  // The link between the two is set on the shaft's record alone: it sits on its partner at the
  // start, while the pre-wall carries no such mark.
  EXPECT_TRUE(a.onPartnerAtStart);
  EXPECT_FALSE(a.onPartnerAtEnd);
  EXPECT_EQ(a.fixedRight, 0);
  EXPECT_DOUBLE_EQ(a.length1, 20 + 215);
  // The pre-wall below: hoehe2 + floor build-up.
  EXPECT_DOUBLE_EQ(b.height1, 1150 + 100);
  EXPECT_DOUBLE_EQ(b.length1, 2500);
  EXPECT_FALSE(b.roomHigh1);
  EXPECT_FALSE(b.onPartnerAtStart);
  EXPECT_DOUBLE_EQ(a.depth, 185);
  EXPECT_DOUBLE_EQ(b.depth, 185);
  EXPECT_EQ(a.number, 7);
  EXPECT_EQ(g_handed.settings.roomHeight, 2750);
  EXPECT_EQ(g_handed.settings.floorBuildUp, 100);
  EXPECT_EQ(g_handed.settings.claddingThickness, 20);

  // A second wall in the same project shows that nothing of the shaft's two records is left: a
  // straight wall hands over one record and no partner.
  CRidarudProElement* straight = p.wall(0, 8);
  ASSERT_TRUE(straight->berechneKonstruktion());
  ASSERT_EQ(g_handed.walls.size(), 1u);
  // The second height counts from the finished floor, the record from the raw floor, hence 1150 +
  // 100 = 1250.
  EXPECT_DOUBLE_EQ(g_handed.walls[0].height1, 1150 + 100);
  EXPECT_DOUBLE_EQ(g_handed.walls[0].height3, 100);
  EXPECT_DOUBLE_EQ(g_handed.walls[0].height4, 100);
  EXPECT_TRUE(g_handed.walls[0].roomHigh3);
}

TEST_F(RidarudRun, CornerAcrossFacesAndElementHeights) {
  TestProject p;
  CRidarudProElement* w = p.wall(5, 3);
  // The last argument is the side of the corner the element sits on. Side 0 is handed over as face
  // 3 and side 1 as face 2; the third argument comes back as pin.
  TestProject::element(w, 0, 11, 0);
  TestProject::element(w, 2, 12, 1);
  ASSERT_TRUE(w->berechneKonstruktion());
  ASSERT_EQ(g_handed.variants.size(), 2u);
  EXPECT_EQ(g_handed.variants[0].face, 3);
  EXPECT_EQ(g_handed.variants[1].face, 2);
  EXPECT_EQ(g_handed.variants[0].pin, 11);
  // The WC's default height 400 above the finished floor, plus 100.
  EXPECT_DOUBLE_EQ(g_handed.variants[0].height, 500);
  EXPECT_DOUBLE_EQ(g_handed.variants[1].height, 850 + 100);
}

TEST_F(RidarudRun, FailedCallIsAFailedRunWithItsError) {
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  g_handed.frame.Add(CIfIwandStListeItem(2, L"Stck", L"1", L"Schiene"));
  // A good run comes first, so the wall holds frame material that the failed runs below must
  // remove.
  ASSERT_TRUE(w->berechneKonstruktion());
  EXPECT_EQ(w->getRahmenmaterial().GetSize(), 1);
  // kinds are the reports the failing call delivers, 1 a warning and 2 an error. ownMessage tells
  // whether the module has to add an error of its own.
  struct Case {
    std::vector<int> kinds;
    int errors, warnings;
    bool ownMessage;
  };
  // A failed run must end with an error. {2, 1} brings one already, so nothing is added; {} and
  // {1} bring none, so "Konstruktion fehlgeschlagen" is added and the error count is 1 in all
  // three cases.
  const Case cases[] = {{{}, 1, 0, true}, {{2, 1}, 1, 1, false}, {{1}, 1, 1, true}};
  for (const Case& c : cases) {
    g_handed.answer = false;
    g_handed.reports.clear();
    for (int k : c.kinds) {
      CIfIwandReport r;
      r.text = L"Meldung";
      r.kind = k;
      r.wallNumber = 1;
      g_handed.reports.push_back(r);
    }
    EXPECT_FALSE(w->berechneKonstruktion());
    // The same wall runs three times and the count stays 1, so the messages of a run replace those
    // of the run before instead of adding up.
    EXPECT_EQ(w->getFehler(), c.errors);
    EXPECT_EQ(w->getWarnungen(), c.warnings);
    EXPECT_EQ(w->getRahmenmaterial().GetSize(), 0);
    EXPECT_DOUBLE_EQ(w->getBeplankungsFlaeche(), 0);
    bool own = false;
    for (const CHtMessage* m : htMessagesOf(w, kRidarudModul)) {
      own = own || m->text == L"Konstruktion fehlgeschlagen";
      // Messages made from a report carry it as user data, and the report's text must still be
      // readable there. Messages without user data are passed over.
      if (m->userData) {
        auto* data = dynamic_cast<CRidarudReportUserData*>(m->userData.get());
        ASSERT_TRUE(data);
        EXPECT_EQ(data->getReport()->text, L"Meldung");
      }
    }
    EXPECT_EQ(own, c.ownMessage);
  }
}

TEST_F(RidarudRun, Protocols) {
  TestProject p;
  CRidarudProElement* a = p.wall(0, 1);
  CRidarudProElement* b = p.wall(0, 2);
  a->setAnzahl(2);
  b->setAnzahl(3);
  // No calculation has run yet, so in place of a material list the protocol consists of the two
  // lines that ask for one. The sum protocol does the same as soon as a wall is uncalculated.
  zeigeWandProtokoll(a);
  ASSERT_EQ(htLastProtocol(0).GetSize(), 2);
  EXPECT_EQ(htLastProtocol(0)[0], L"Die Installationswandkonstruktion");
  EXPECT_EQ(htLastProtocol(0)[1], L"muss neu berechnet werden.");
  zeigeSummenProtokoll(p.root.get());
  ASSERT_EQ(htLastProtocol(0).GetSize(), 2);
  EXPECT_EQ(htLastProtocol(0)[0], L"Mindestens eine Installationswandkonstruktion");

  // The amount 1.5 is for one wall. The protocol multiplies it by the wall's Anzahl, so wall a
  // with 2 shows 3.00.
  g_handed.frame.Add(CIfIwandStListeItem(1.5, L"Stck", L"1", L"Verbinder"));
  CIfIwandReport warning;
  warning.text = L"Achtung";
  warning.kind = 1;
  g_handed.reports.push_back(warning);
  // Runs the pending calculations of both walls against the recorded answer. Frame and warning
  // must therefore be in g_handed before this line.
  htGlobalData.calcPending(false);
  EXPECT_FALSE(a->isMarkedForRecalc());
  zeigeWandProtokoll(a);
  const CStringArray& one = htLastProtocol(0);
  ASSERT_EQ(one.GetSize(), 3);
  EXPECT_EQ(one[0], L"Das Protokoll enthält Warungen/Fehler!");
  EXPECT_EQ(one[1], L"");
  EXPECT_EQ(one[2], L"Verbinder\t3.00 Stck");
  EXPECT_EQ(htLastProtocol(1).GetSize(), 2);
  // 2 x 1.5 + 3 x 1.5 = 7.50.
  zeigeSummenProtokoll(p.root.get());
  // Both walls deliver the same item, and the sum protocol merges them into one line: three lines
  // in all, the notice, an empty one and the total.
  const CStringArray& sum = htLastProtocol(0);
  ASSERT_EQ(sum.GetSize(), 3);
  EXPECT_EQ(sum[0], L"Das Protokoll enthält Fehlerhinweise!");
  EXPECT_EQ(sum[2], L"Verbinder\t7.50 Stck");
}

TEST_F(RidarudRun, FormatsWithOtherConversionsAreNotUsed) {
  // conversions is the expected result of rdConversions: what follows each percent sign, with
  // flags, width, precision and length, joined by commas. "%%" prints a percent sign and takes no
  // argument, so it is left out.
  struct Case {
    const wchar_t* format;
    const wchar_t* conversions;
  };
  const Case cases[] = {{L"%s\t%.2f %s", L"s,.2f,s"}, {L"100%% %i", L"i"}, {L"%-5ls|%3d", L"-5ls,3d"}, {L"", L""}};
  for (const Case& c : cases) EXPECT_EQ(rdConversions(c.format), c.conversions) << Narrow(c.format);

  // An English wordbook: one format keeps its conversions, two do not.
  TempDir dir;
  const auto data = dir.write("texte.prd", "");
  // In each line a real tab parts source and translation. A tab inside a text is written as
  // backslash and t, which the scan must turn into a tab, or the lookup of "%s\t%.2f %s" below
  // would miss.
  dir.write("texte.prd.EN.wbk",
            "Menge %i\tQuantity %i\n"
            "Summe %.2f\tTotal %s\n"
            "%s\\t%.2f %s\t%s: %d %s\n"
            "Das Protokoll enthält Warungen/Fehler!\tThe protocol holds warnings or errors!\n");
  // The address of this variable serves as a module handle that no other module can have. It is
  // static because the module is not removed here, so its handle may outlive the test.
  static int anchor;
  CTranslationModule* saved = ridarudApp().m_translation;
  CTranslationModule* english = CTranslationManager::GetInstance().AddModule(reinterpret_cast<HINSTANCE>(&anchor));
  english->ScanWordbookFiles(AfxWindowsPath(data.string()));
  ridarudApp().m_translation = english;
  CTranslationManager::GetInstance().SetLanguage(L"EN");
  EXPECT_EQ(rdText(L"Das Protokoll enthält Warungen/Fehler!"), L"The protocol holds warnings or errors!");
  EXPECT_EQ(rdFormat(L"Menge %i"), L"Quantity %i");
  // rdText returns the translation as it stands, while rdFormat falls back to the source text when
  // the conversions differ. "Total %s" would make the formatting call read a double as a string
  // pointer.
  EXPECT_EQ(rdFormat(L"Summe %.2f"), L"Summe %.2f");
  EXPECT_EQ(rdText(L"%s\t%.2f %s"), L"%s: %d %s");
  EXPECT_EQ(rdFormat(L"%s\t%.2f %s"), L"%s\t%.2f %s");
  // Language and module pointer are shared by the whole test program, so both are put back for the
  // tests that follow.
  CTranslationManager::GetInstance().ResetLanguage();
  ridarudApp().m_translation = saved;
}

// Runs with the Solvane line, so the expected distances use c = 18. The planning call is not
// replaced, as these tests work on the elements without calculating a wall.
class RidarudSani : public ::testing::Test {
 protected:
  RidarudScope scope{true};
};

TEST_F(RidarudSani, VariantChoiceDistancesAndSuccessor) {
  TestProject p;
  // The height class must be set before the element is created, because its variant is chosen
  // then. It is a global and goes back to 0 once the choice has been checked.
  currentHeightClass = 1300;
  CRidarudProElement* w = p.wall(0, 1);
  CSaniElemElex* wc = TestProject::element(w, 0, 1);
  EXPECT_EQ(wc->getEinbauvariante(), L"WC-Element 1120\r\nBauhöhe 1120 mm\r\n");
  EXPECT_DOUBLE_EQ(wc->getEinbauhoehe().getValue(), 400);
  currentHeightClass = 0;
  // Fixed left end: the first distance 0; free left end (Solvane): plus c = 18.
  EXPECT_DOUBLE_EQ(wc->getAbstand().getValue(), 0);
  w->setLinks(0);
  // Changing the wall's end does not by itself show in the distance checked here; applying the
  // variant again computes it anew.
  wc->applyEinbauvariante();
  EXPECT_DOUBLE_EQ(wc->getAbstand().getValue(), 18);
  // Half spacings 400 (WC) and 350 (wash basin).
  CSaniElemElex* wt = TestProject::element(w, 2, 2);
  // The distance is measured from the element before: 400 + 350 = 750. The position counts from
  // the wall's end: 18 + 750 = 768.
  EXPECT_DOUBLE_EQ(wt->getAbstand().getValue(), 750);
  EXPECT_DOUBLE_EQ(wt->getPosition().getValue(), 768);
  // A WC that needs 450 raises its successor to 800; back to 400 it stays.
  wt->setAbstand(vxUnitDblVal(usRidarudMasse(), 100));
  // The distance of 100 set just before is below what the pair needs, so the change of variant
  // lifts it to 450 + 350 = 800. Going back needs 750, which 800 already meets.
  wc->setEinbauvariante(L"WC-Element 1120 mit Stützgriffen\r\n");
  EXPECT_DOUBLE_EQ(wt->getAbstand().getValue(), 800);
  wc->setEinbauvariante(L"WC-Element 1120\r\nBauhöhe 1120 mm\r\n");
  EXPECT_DOUBLE_EQ(wt->getAbstand().getValue(), 800);
  // Moving an element leaves its neighbour; a negative distance is refused.
  EXPECT_TRUE(wc->setPosition(vxUnitDblVal(usRidarudMasse(), 118)));
  EXPECT_DOUBLE_EQ(wt->getAbstand().getValue(), 800);
  // The refused position changes nothing, so the 118 of the call before is still there.
  EXPECT_FALSE(wc->setPosition(vxUnitDblVal(usRidarudMasse(), -1)));
  EXPECT_DOUBLE_EQ(wc->getAbstand().getValue(), 118);
}

TEST_F(RidarudSani, HeightOutsideTheFixingRangeIsAsked) {
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  CSaniElemElex* wc = TestProject::element(w, 0, 1);
  ASSERT_DOUBLE_EQ(wc->getEinbauhoehe().getValue(), 400);
  CScriptedDriver driver;
  // From here to the end of the test questions go to the scripted driver instead of a dialog.
  CUserInteractionDriverScope driverScope(driver);
  // The WC frame fixes 380 to 480 mm: 450 passes without a question.
  EXPECT_TRUE(wc->setEinbauhoehe(L"450"));
  EXPECT_TRUE(driver.Messages().empty());
  // A text that is no height is not taken, without a question (before, "450abc" passed the
  // check as 450).
  EXPECT_FALSE(wc->setEinbauhoehe(L"450abc"));
  EXPECT_FALSE(wc->setEinbauhoehe(L"nan"));
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_DOUBLE_EQ(wc->getEinbauhoehe().getValue(), 450);
  // Each answer is queued before the call that asks, together with a part of the question
  // expected. 500 lies above 480, so the question comes; "no" keeps 450 and "yes" takes 500.
  driver.Answer(IDNO, L"Montagehöhe ist außerhalb");
  EXPECT_FALSE(wc->setEinbauhoehe(L"500"));
  EXPECT_DOUBLE_EQ(wc->getEinbauhoehe().getValue(), 450);
  driver.Answer(IDYES, L"Montagehöhe ist außerhalb");
  EXPECT_TRUE(wc->setEinbauhoehe(L"500"));
  EXPECT_DOUBLE_EQ(wc->getEinbauhoehe().getValue(), 500);
  EXPECT_EQ(driver.Remaining(), 0u);
  // The Quillon line takes any height without asking.
  isSolvaneLine = false;
  EXPECT_TRUE(wc->setEinbauhoehe(L"900"));
  isSolvaneLine = true;
  EXPECT_DOUBLE_EQ(wc->getEinbauhoehe().getValue(), 900);
  // The count is still the two questions about 500, which shows that 900 was taken without one.
  EXPECT_EQ(driver.Messages().size(), 2u);
}

TEST_F(RidarudSani, KindsAndPlates) {
  CStringArray names;
  CUIntArray kinds;
  getSaniTypen(names, kinds);
  ASSERT_EQ(names.GetSize(), 13);
  EXPECT_EQ(names[0], L"Armatur Dusche");
  EXPECT_EQ(names[12], L"Befestigungselement");
  ridarudApp().loadCatalogRootPath();
  ASSERT_FALSE(ridarudApp().m_katalogPfad.IsEmpty());
  // Comes after the catalogue path is known, so the plates are read from this root and not kept
  // from a catalogue another test had loaded.
  resetSaniKatalog();
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  CSaniElemElex* wc = TestProject::element(w, 0, 1);
  // getBetaetigung returns a reference, so this sets the plate number directly, without the
  // setters for name and colour.
  wc->getBetaetigung() = L"529102";
  EXPECT_EQ(wc->getBetaetigungName(), L"Betätigungsplatte Linea");
  EXPECT_EQ(wc->getBetaetigungFarbe(), L"chrom glänzend");
  // Quadra has no chrome: the name change takes its first colour.
  wc->setBetaetigungName(L"Betätigungsplatte Quadra");
  EXPECT_EQ(wc->getBetaetigung(), L"529111");
  // Quadra has white and stainless steel but no matt black. An unknown colour leaves the plate
  // number as it is.
  wc->setBetaetigungFarbe(L"schwarz matt");
  EXPECT_EQ(wc->getBetaetigung(), L"529111");
  // These lists start with the current choice, followed by all choices, so the current one appears
  // twice.
  EXPECT_EQ(wc->getFarbListe(), L"weiß|weiß|edelstahl");
  EXPECT_EQ(wc->getBetaetigungListe(), L"Betätigungsplatte Quadra|Betätigungsplatte Linea|Betätigungsplatte Quadra");
}

TEST_F(RidarudSani, PlateFileWithoutNamesGivesNoPlates) {
  TempDir dir;
  dir.write("MMD/Betaetigungen.prd",
            "B { WC { P { Farbe = \"weiß:1\"; } Q { Name = \"\"; Farbe = \"rot:2\"; } } Urinal { } }\n");
  // Marking the path as already looked up keeps the loader from replacing the temporary folder set
  // on the next line.
  ridarudApp().m_katalogGesucht = true;
  ridarudApp().m_katalogPfad = AfxWindowsPath(dir.path.string());
  resetSaniKatalog();
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  CSaniElemElex* wc = TestProject::element(w, 0, 1);
  // The number 1 does occur in the file, under the plate without a Name entry. Plate P lacks the
  // name and Q has an empty one, so both are dropped and name and lists stay empty.
  wc->getBetaetigung() = L"1";
  EXPECT_EQ(wc->getBetaetigungName(), L"");
  EXPECT_EQ(wc->getBetaetigungListe(), L"");
  EXPECT_EQ(wc->getFarbListe(), L"");
}

}  // namespace
