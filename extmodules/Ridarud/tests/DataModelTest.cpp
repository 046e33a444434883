// The module's data: product line, keywords and variables of the measures,
// the stored records and the project file read back, hostile files.
#include <afx/encoding.h>

#include <cmath>
#include <cstdlib>

#include "RidarudTestSupport.h"
#include "corebase/LogCapture.h"

namespace {

// The comparison is exact: other case or a trailing blank already selects the Quillon line, as
// does any other company in the table.
TEST(RidarudLine, OnlyTheExactCompanyNameSelectsSolvane) {
  struct Case {
    const wchar_t* company;
    bool solvane;
    const wchar_t* title;
    const wchar_t* stl;
    const wchar_t* key;
  };
  const Case cases[] = {
      {L"Harnek", true, L"Ridarud Schnellauslegung", L"Ridarud Materialliste / Ausschreibung", L"HARNEK_SOLVANE"},
      {L"harnek", false, L"Quillon Schnellauslegung", L"Quillon Materialliste / Ausschreibung", L"HRNK_QUIL"},
      {L"HARNEK", false, L"Quillon Schnellauslegung", L"Quillon Materialliste / Ausschreibung", L"HRNK_QUIL"},
      {L"Harnek ", false, L"Quillon Schnellauslegung", L"Quillon Materialliste / Ausschreibung", L"HRNK_QUIL"},
      {L"Vexaro GmbH", false, L"Quillon Schnellauslegung", L"Quillon Materialliste / Ausschreibung", L"HRNK_QUIL"},
  };
  const bool before = isSolvaneLine;
  for (const Case& c : cases) {
    // The titles and the catalogue key take no argument and follow this global, so it has to be
    // set before they are asked.
    isSolvaneLine = ridarudIsSolvaneCompany(c.company);
    EXPECT_EQ(isSolvaneLine, c.solvane) << Narrow(c.company);
    EXPECT_EQ(ridarudLinienTitel(), c.title);
    EXPECT_EQ(ridarudStlTitel(), c.stl);
    // The key is a plain character pointer, so the characters are compared and not the addresses.
    EXPECT_STREQ(ridarudKatalogKey(), c.key);
  }
  isSolvaneLine = before;
  // Repeated calls must give the same unit set, since measures are built from it all over the
  // module.
  EXPECT_EQ(usRidarudMasse(), usRidarudMasse());
}

class RidarudData : public ::testing::Test {
 protected:
  RidarudScope scope{false};
};

TEST_F(RidarudData, KeywordsAndVariables) {
  TestProject p;
  // Puts a variable H05 with the value 1234 into the project, which the spellings with "h" below
  // refer to.
  p.root->moduleState().keptAttrs.emplace_back(L"H05", L"1234");
  CRidarudProElement* w = p.wall(0, 1);
  // Storey 0 to 2.75 m: "Geschoss" is 2750; floor build-up 100.
  EXPECT_EQ(w->getRaumhoehe().getRawText(), L"Geschoss");
  EXPECT_DOUBLE_EQ(w->getRaumhoehe().getValue(), 2750);
  // stored is the raw text kept after typing: the keyword in its standard spelling, or empty for a
  // plain number. value is what the measure then counts as.
  struct Case {
    const wchar_t* typed;
    bool accepted;
    const wchar_t* stored;
    double value;
  };
  const Case cases[] = {
      {L"RAUMHOCH", true, L"raumhoch", 2650},
      {L"RH", true, L"raumhoch", 2650},
      {L"gh", true, L"Geschoss", 2750},
      {L"auto", true, L"auto", 0},
      {L"Mittig", true, L"mittig", 0},
      {L" h5", true, L"H05", 1234},
      {L"H005", true, L"H05", 1234},
      {L"h6", false, L"", 0},
      {L"h1000", false, L"", 0},
      {L"hallo", false, L"", 0},
      {L"1500", true, L"", 1500},
  };
  // "raumhoch" is the storey less the floor build-up, 2750 - 100 = 2650. " h5" and "H005" both
  // become H05, as blanks and leading zeros do not matter; h6 is refused because the project has
  // no such variable.
  for (const Case& c : cases) {
    vxUnitVarVal v(usRidarudMasse(), 0, w);
    EXPECT_EQ(v.setText(c.typed), c.accepted) << Narrow(c.typed);
    // For refused text just the return value is checked; the content of the measure is left open.
    if (!c.accepted) continue;
    EXPECT_EQ(v.getRawText(), c.stored) << Narrow(c.typed);
    EXPECT_DOUBLE_EQ(v.getValue(), c.value) << Narrow(c.typed);
  }
}

TEST_F(RidarudData, ASecondStartGivesAnElementOneExtension) {
  // The module is started already, so this is the second start. If it registered its extensions
  // again, a new project would carry two of them and the size below would be 2.
  ridarudApp().initModule();
  std::unique_ptr<CProElement> project = htCreateElement(kTypProjekt);
  ASSERT_EQ(project->moduleState().elex.size(), 1u);
  EXPECT_TRUE(dynamic_cast<CRidarudProjektDaten*>(project->moduleState().elex[0].get()));
  std::unique_ptr<CProElement> wall = htCreateElement(kTypVorwand);
  EXPECT_TRUE(dynamic_cast<CRidarudProElement*>(wall.get()));
}

TEST_F(RidarudData, StoreyHeightWithoutStoreyIs2550) {
  // false builds the project without a storey. The room height then falls back to 2550, and room
  // high is 2550 - 100 = 2450.
  TestProject p(false);
  CRidarudProElement* w = p.wall(0, 1);
  EXPECT_DOUBLE_EQ(w->getRaumhoehe().getValue(), 2550);
  EXPECT_DOUBLE_EQ(w->raumhochWert(), 2450);
}

TEST_F(RidarudData, PanelKindReachesEveryWallAndPrintOptionsMarkNothing) {
  TestProject p;
  CRidarudProElement* a = p.wall(0, 1);
  CRidarudProElement* b = p.wall(8, 2);
  // Walls and project are cleared first, so each mark seen below comes from the setter called just
  // before it.
  htClearCalc(a, kRidarudModul);
  htClearCalc(b, kRidarudModul);
  htClearCalc(p.root.get(), kRidarudModul);
  // This option concerns the printed list. The calculation does not depend on it, so neither wall
  // nor project may be marked.
  p.data()->setStlSchieneTyp(2);
  EXPECT_FALSE(htNeedsCalc(a, kRidarudModul));
  EXPECT_FALSE(htNeedsCalc(p.root.get(), kRidarudModul));
  // The board kind is set once in the project data and passed on to each wall, whatever its shape.
  // It changes the calculation, so both walls and the project are marked.
  p.data()->setVerkleidungsplatteTyp(1);
  EXPECT_EQ(a->getVerkleidungsplatteTyp(), 1);
  EXPECT_EQ(b->getVerkleidungsplatteTyp(), 1);
  EXPECT_TRUE(htNeedsCalc(a, kRidarudModul));
  EXPECT_TRUE(htNeedsCalc(b, kRidarudModul));
  EXPECT_TRUE(htNeedsCalc(p.root.get(), kRidarudModul));
}

TEST_F(RidarudData, SettersRefuseBadValuesAndIgnoreEqualNumbers) {
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  htClearCalc(w, kRidarudModul);
  // 10 and -1 lie just outside the range of shapes. A refused value returns false and leaves the
  // old one, here shape 0 and count 1.
  EXPECT_FALSE(w->setWandTyp(10));
  EXPECT_FALSE(w->setWandTyp(-1));
  EXPECT_FALSE(w->setAnzahl(-1));
  EXPECT_EQ(w->getWandTyp(), 0);
  EXPECT_EQ(w->getAnzahl(), 1);
  // A new wall is 2000 wide, so this text has the same number as the stored value and must not
  // mark the wall.
  w->setBreite1(Text(L"2000"));
  EXPECT_FALSE(htNeedsCalc(w, kRidarudModul));
  w->setBreite1(Mm(2100));
  EXPECT_TRUE(htNeedsCalc(w, kRidarudModul));
}

// A project of the example's kind, written, read and written again.
CString SavedText(CProElement& project) { return htProjectText(project); }

TEST_F(RidarudData, SaveReopenSaveGivesTheSameFileAndKeywordsComeBack) {
  TestProject p;
  // 120 differs from the default 100, so a value lost in the file would show after reading.
  p.data()->setStdFussbodenaufbau(120);
  CRidarudProElement* w = p.wall(0, 1);
  w->setFussbodenaufbau(Mm(120));
  w->setHoehe2(Text(L"raumhoch"));
  // The file holds numbers, so reading finds a keyword again by its value: 2750 - 120 = 2630
  // equals room high. That is why this typed number also comes back as "raumhoch".
  w->setHoehe3(Mm(2750 - 120));  // typed as the number of "raumhoch"
  CRidarudProElement* corner = p.wall(4, 2);
  TestProject::element(w, 0, 1);
  TestProject::element(w, 2, 2);
  const CString first = SavedText(*p.root);
  CString reason;
  // The reader returns null on failure and puts the cause into reason, which the assertion prints.
  std::unique_ptr<CProElement> back = htReadProjectText(first, reason);
  ASSERT_TRUE(back) << Narrow(reason);
  EXPECT_EQ(Narrow(SavedText(*back)), Narrow(first));
  // Walls come back in the order they were made: the first search gives the straight wall, and
  // continuing from w2 gives the corner.
  auto* w2 = dynamic_cast<CRidarudProElement*>(nextElement(back.get(), kTypVorwand, nullptr));
  ASSERT_TRUE(w2);
  EXPECT_EQ(w2->getHoehe2().getRawText(), L"raumhoch");
  EXPECT_EQ(w2->getHoehe3().getRawText(), L"raumhoch");
  EXPECT_EQ(w2->getRaumhoehe().getRawText(), L"Geschoss");
  // The standard floor build-up is kept with the project data.
  auto* d = dynamic_cast<CRidarudProjektDaten*>(getModuleData(back.get(), kRidarudModul));
  ASSERT_TRUE(d);
  EXPECT_DOUBLE_EQ(d->getStdFussbodenaufbau(), 120);
  // "auto" is stored as its value 0 and read as 0, which the corner rules compute.
  auto* c2 = dynamic_cast<CRidarudProElement*>(nextElement(back.get(), kTypVorwand, w2));
  ASSERT_TRUE(c2);
  EXPECT_DOUBLE_EQ(c2->getBreite1().getValue(), 0);
  // A stored 0 works like "auto" here: the front is computed from the legs as 830 * sqrt 2, the
  // same as before saving.
  EXPECT_NEAR(c2->getEffBreite1(), 830 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(corner->getEffBreite1(), 1173.797, 1e-3);
  // The sanitary elements and their variants are back.
  CProElement* e = nextElement(back.get(), kTypSaniElement, nullptr);
  ASSERT_TRUE(e);
  auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
  ASSERT_TRUE(x);
  EXPECT_EQ(x->getEinbauvariante(), L"WC-Element 1120\r\nBauhöhe 1120 mm\r\n");
}

TEST_F(RidarudData, ProjectRecordWithoutFloorBuildUpReads100) {
  // The record ends after field 13, while the floor build-up is field 14. The missing field must
  // give 100, and field 7, the board kind, must still be read as 1.
  const wchar_t* text =
      L"VexaroModulProjekt { Element { TYP = \"0\"; NAME = \"P\"; "
      L"RIDARUD { RIDARUD = \"20:5000:0:2600:1500:80:1:1:1:3:1:1:0:\"; } } }";
  CString reason;
  std::unique_ptr<CProElement> p = htReadProjectText(text, reason);
  ASSERT_TRUE(p);
  auto* d = dynamic_cast<CRidarudProjektDaten*>(getModuleData(p.get(), kRidarudModul));
  ASSERT_TRUE(d);
  EXPECT_DOUBLE_EQ(d->getStdFussbodenaufbau(), 100);
  EXPECT_EQ(d->getVerkleidungsplatteTyp(), 1);
}

// The project record's numbers that are no number, or out of their range, keep the default and are
// named in the log with the field; before, "120abc" read as 120, "abc" as 0 and "1,5" as 1 without a
// word. The floor build-up is field 14 (default 100 mm), the cladding board kind field 7 (7 where taken).
TEST_F(RidarudData, ProjectRecordNamesRefusedNumbers) {
  // Wraps a record in the smallest project that holds it, so that each case goes through the real
  // project reader.
  const auto read = [](const std::wstring& record) {
    const std::wstring text =
        L"VexaroModulProjekt { Element { TYP = \"0\"; NAME = \"P\"; RIDARUD { RIDARUD = \"" + record + L"\"; } } }";
    CString reason;
    return htReadProjectText(text.c_str(), reason);
  };
  // This record stops after its first field, so the board kind read from it is the default. Asking
  // for it here saves writing that number into the test.
  std::unique_ptr<CProElement> plain = read(L"20:");
  ASSERT_TRUE(plain);
  const int boardDefault =
      dynamic_cast<CRidarudProjektDaten*>(getModuleData(plain.get(), kRidarudModul))->getVerkleidungsplatteTyp();
  // Six fields, so each case goes on with field 7, the board kind, and ends with field 14, the
  // floor build-up.
  const std::wstring head = L"20:5000:0:2600:1500:80:";
  // boardKept means that field 7 is refused and the default stays; otherwise 7 is expected. floor
  // is the value after reading, 100 where field 14 is refused.
  const struct {
    std::wstring record;
    double floor;
    bool boardKept;
    const char* refusal;  // after "Ridarud: Projektdaten: "; null: none
  } cases[] = {
      {head + L"7:1:1:3:1:1:0:120:", 120, false, nullptr},
      {head + L"7:1:1:3:1:1:0:120abc:", 100, false, "Standard-Fußbodenaufbau = \"120abc\" refused (not a number)"},
      {head + L"7:1:1:3:1:1:0:abc:", 100, false, "Standard-Fußbodenaufbau = \"abc\" refused (not a number)"},
      {head + L"7:1:1:3:1:1:0:1,5:", 100, false, "Standard-Fußbodenaufbau = \"1,5\" refused (a decimal comma"},
      {head + L"7:1:1:3:1:1:0:nan:", 100, false, "Standard-Fußbodenaufbau = \"nan\" refused (not a finite number)"},
      {head + L"7:1:1:3:1:1:0:inf:", 100, false, "Standard-Fußbodenaufbau = \"inf\" refused (not a finite number)"},
      {head + L"7:1:1:3:1:1:0:-1:", 100, false, "Standard-Fußbodenaufbau = \"-1\" refused (must be at least 0)"},
      {head + L"2.5:1:1:3:1:1:0:120:", 120, true, "Verkleidungsplatte = \"2.5\" refused (not a whole number)"},
      {head + L"-1:1:1:3:1:1:0:120:", 120, true, "Verkleidungsplatte = \"-1\" refused (must be from 0 to 1000000)"},
  };
  for (const auto& c : cases) {
    const std::string shown = Narrow(CString(c.record.c_str()));
    // A new capture for each case, opened before the read, so the refusals found in it belong to
    // this record alone.
    CLogCapture log;
    std::unique_ptr<CProElement> p = read(c.record);
    ASSERT_TRUE(p) << shown;
    auto* d = dynamic_cast<CRidarudProjektDaten*>(getModuleData(p.get(), kRidarudModul));
    ASSERT_TRUE(d) << shown;
    EXPECT_DOUBLE_EQ(d->getStdFussbodenaufbau(), c.floor) << shown;
    // A refused field does not stop the record: with "2.5" or "-1" in field 7 the default board
    // stays, and field 14 is still read as 120.
    EXPECT_EQ(d->getVerkleidungsplatteTyp(), c.boardKept ? boardDefault : 7) << shown;
    // The expected text is searched as a part of the log, so an entry may end early, as "(a
    // decimal comma" does. Cases without a refusal must not log the word at all.
    if (c.refusal)
      EXPECT_NE(log.Text().find(std::string("Ridarud: Projektdaten: ") + c.refusal), std::string::npos)
          << c.refusal << "\n"
          << log.Text();
    else
      EXPECT_EQ(log.Text().find("refused"), std::string::npos) << log.Text();
  }
}

// A sanitary element's record ("kind:variant:actuation:distance:height:side:name"): a distance,
// height or side that is no number keeps the element's value and is named with the element; before,
// "400abc" read as 400 and "abc" as 0.
TEST_F(RidarudData, SanitaryElementRecordNamesRefusedNumbers) {
  // Holds kind, variant and actuation. Each case adds distance, height and side, then the name and
  // the five closing braces.
  const std::wstring head =
      L"VexaroModulProjekt { Element { TYP = \"0\"; NAME = \"P\"; Element { TYP = \"24\"; NR = \"1\"; "
      L"Element { TYP = \"10500\"; NR = \"1\"; NAME = \"WC\"; RIDARUD { RIDARUD = \"0:V:719101:";
  // -1 for distance or height is a marker and no measure: it means that the value of a new element
  // is expected.
  const struct {
    const wchar_t* numbers;  // distance:height:side
    double distance, height;
    const char* refusal;  // after "Ridarud: Sanitärelement "WC": "; null: none
  } cases[] = {
      {L"500:400:0", 500, 400, nullptr},
      {L"500abc:400:0", -1, 400, "Abstand = \"500abc\" refused (not a number)"},
      {L"500:abc:0", 500, -1, "Einbauhöhe = \"abc\" refused (not a number)"},
      {L"500:4,5:0", 500, -1, "Einbauhöhe = \"4,5\" refused (a decimal comma"},
      {L"nan:400:0", -1, 400, "Abstand = \"nan\" refused (not a finite number)"},
      {L"500:inf:0", 500, -1, "Einbauhöhe = \"inf\" refused (not a finite number)"},
      {L"500:400:1.5", 500, 400, "Seite = \"1.5\" refused (not a whole number)"},
  };
  // -1: the value a new element has (read from a record without the field).
  std::unique_ptr<CProElement> plain;
  {
    CString reason;
    plain = htReadProjectText((head + L"\"; } } } } }").c_str(), reason);
  }
  ASSERT_TRUE(plain);
  CProElement* plainElement = nextElement(plain.get(), kTypSaniElement, nullptr);
  ASSERT_TRUE(plainElement);
  // fresh points into the project held by plain, which therefore has to live until the loop is
  // done.
  const auto* fresh = dynamic_cast<CSaniElemElex*>(getModuleData(plainElement, kRidarudModul));
  ASSERT_TRUE(fresh);
  for (const auto& c : cases) {
    const std::string shown = Narrow(CString(c.numbers));
    CLogCapture log;
    CString reason;
    std::unique_ptr<CProElement> p = htReadProjectText((head + c.numbers + L":WC\"; } } } } }").c_str(), reason);
    ASSERT_TRUE(p) << shown << ": " << Narrow(reason);
    CProElement* e = nextElement(p.get(), kTypSaniElement, nullptr);
    ASSERT_TRUE(e) << shown;
    const auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
    ASSERT_TRUE(x) << shown;
    // Each field is judged alone: with "500abc:400:0" the distance keeps the new element's value
    // while the height is read as 400.
    EXPECT_DOUBLE_EQ(x->getAbstand().getValue(), c.distance < 0 ? fresh->getAbstand().getValue() : c.distance) << shown;
    EXPECT_DOUBLE_EQ(x->getEinbauhoehe().getValue(), c.height < 0 ? fresh->getEinbauhoehe().getValue() : c.height)
        << shown;
    // The side's value is not compared, so for "1.5" the log entry is what shows the refusal. The
    // entry names the element, here "WC".
    if (c.refusal)
      EXPECT_NE(log.Text().find(std::string("Ridarud: Sanitärelement \"WC\": ") + c.refusal), std::string::npos)
          << c.refusal << "\n"
          << log.Text();
    else
      EXPECT_EQ(log.Text().find("refused"), std::string::npos) << log.Text();
  }
}

TEST_F(RidarudData, HostileProjectsReadWhatTheyCan) {
  const std::wstring head = L"VexaroModulProjekt { Element { TYP = \"0\"; NAME = \"P\"; ";
  // walls is the number of walls expected after reading; firstShape and firstWidth belong to the
  // first of them and are not looked at when there is none.
  struct Case {
    const char* what;
    std::wstring text;
    int walls;
    int firstShape;
    double firstWidth;
  };
  // In GD the second value is the shape and the seventh the first width. A GD cut off before its
  // closing quote is dropped whole (shape 0, width 2000), a complete one counts although the file
  // breaks off later (1700). Shape 10 is out of range and gives 0; "breit" and the undefined h5
  // give width 0.
  const Case cases[] = {
      {"truncated", head + L"Element { TYP = \"24\"; NR = \"1\"; GD = \"1:6:1:0:1:0:1000:", 1, 0, 2000},
      {"truncated in a record", head + L"Element { TYP = \"24\"; NR = \"1\"; GD = \"1:0:1:0:1:0:1700:\"; } Element { T",
       1, 0, 1700},
      {"unknown type", head + L"Element { TYP = \"77\"; NR = \"1\"; Element { TYP = \"24\"; NR = \"1\"; } } } }", 1, 0,
       2000},
      {"duplicate numbers", head + L"Element { TYP = \"24\"; NR = \"4\"; } Element { TYP = \"24\"; NR = \"4\"; } } }",
       2, 0, 2000},
      {"few values", head + L"Element { TYP = \"24\"; GD = \"2:1\"; } } }", 1, 1, 2000},
      {"not numbers", head + L"Element { TYP = \"24\"; GD = \"x:10:1:0:1:0:breit:1000:1500\"; } } }", 1, 0, 0},
      {"no variable", head + L"Element { TYP = \"24\"; GD = \"1:0:1:0:1:0:h5:1000:1500\"; } } }", 1, 0, 0},
      {"type not a number", head + L"Element { TYP = \"Wand\"; } } }", 0, 0, 0},
      // Before, the wall without a number got the one after the largest int (a fuzz finding).
      {"number at the int limit",
       head + L"Element { TYP = \"24\"; NR = \"2147483647\"; } Element { TYP = \"24\"; } } }", 2, 0, 2000},
  };
  for (const Case& c : cases) {
    CString reason;
    std::unique_ptr<CProElement> p = htReadProjectText(c.text.c_str(), reason);
    // Damaged text still has to give a project, as long as its outer block is recognised.
    ASSERT_TRUE(p) << c.what << ": " << Narrow(reason);
    std::vector<int> numbers;
    CRidarudProElement* first = nullptr;
    for (CProElement* e = nextElement(p.get(), kTypVorwand, nullptr); e; e = nextElement(p.get(), kTypVorwand, e)) {
      auto* w = dynamic_cast<CRidarudProElement*>(e);
      ASSERT_TRUE(w) << c.what;
      if (!first) first = w;
      EXPECT_GT(w->GetNumber(), 0) << c.what;
      // Compared with all numbers met so far: two walls stored with number 4 must end up with
      // different ones, and so must a wall without a number.
      for (int n : numbers) EXPECT_NE(n, w->GetNumber()) << c.what;
      numbers.push_back(w->GetNumber());
    }
    EXPECT_EQ(static_cast<int>(numbers.size()), c.walls) << c.what;
    // The case whose type is no number gives no wall, so there is no first one to compare.
    if (!first) continue;
    EXPECT_EQ(first->getWandTyp(), c.firstShape) << c.what;
    EXPECT_DOUBLE_EQ(first->getBreite1().getValue(), c.firstWidth) << c.what;
    // What was read is written and read again to the same text.
    const CString once = htProjectText(*p);
    // The damaged input itself cannot be expected back. What has to hold is that the first text
    // written, once read, is written again without a change.
    std::unique_ptr<CProElement> again = htReadProjectText(once, reason);
    ASSERT_TRUE(again) << c.what;
    EXPECT_EQ(htProjectText(*again), once) << c.what;
  }
  CString reason;
  // Another outer block or an empty text is no project at all, and the reader returns null.
  EXPECT_FALSE(htReadProjectText(L"Anderes { A = \"1\"; }", reason));
  EXPECT_FALSE(htReadProjectText(L"", reason));
}

TEST_F(RidarudData, ReportPicturesAreDeletedOthersStay) {
  TempDir dir;
  const char* before = std::getenv("TMPDIR");
  // Copied because the pointer from getenv may become invalid once setenv changes the variable.
  // Afterwards before is used just to tell whether the variable was set.
  const std::string saved = before ? before : "";
  // Points the temporary folder at the test's own one before resetModuleData runs, so that the
  // deletion works on the four files written here.
  setenv("TMPDIR", dir.path.c_str(), 1);
  dir.write("vwImage_1.bmp", "x");
  dir.write("vwImage.bmp", "x");
  dir.write("vwImage_2.png", "x");
  dir.write("Bild_vwImage.bmp", "x");
  ridarudApp().resetModuleData();
  // Put back before the checks. A variable that was not set is removed again, as an empty TMPDIR
  // would not be the same.
  if (before)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  // Deleted is what starts with vwImage and ends in .bmp, with or without a number. Another
  // ending, or the name further back in the file name, keeps the file.
  EXPECT_FALSE(std::filesystem::exists(dir.path / "vwImage_1.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.path / "vwImage.bmp"));
  EXPECT_TRUE(std::filesystem::exists(dir.path / "vwImage_2.png"));
  EXPECT_TRUE(std::filesystem::exists(dir.path / "Bild_vwImage.bmp"));
}

TEST_F(RidarudData, CatalogueRootIsLookedUpOnce) {
  TempDir empty;
  const CString root = vxInstall::GetInstallRoot();
  // An install root without a catalogue makes the first lookup fail.
  vxInstall::SetInstallRoot(AfxWindowsPath(empty.path.string() + "/"));
  // Releases the catalogue manager after the root has changed, so that it does not go on with what
  // it had for the former root.
  vxCatalogManager::release();
  // Flag and path are both reset, since a set flag makes loadCatalogRootPath skip the lookup.
  ridarudApp().m_katalogGesucht = false;
  ridarudApp().m_katalogPfad.Empty();
  ridarudApp().loadCatalogRootPath();
  EXPECT_TRUE(ridarudApp().m_katalogPfad.IsEmpty());
  vxInstall::SetInstallRoot(root);
  vxCatalogManager::release();
  bathApp()->registerServices();
  // The catalogue could be found again now, but the failed lookup counts as done, so the path
  // stays empty.
  ridarudApp().loadCatalogRootPath();
  EXPECT_TRUE(ridarudApp().m_katalogPfad.IsEmpty());
  // Clearing the flag allows a new lookup, which now succeeds. This shows that the flag, and not
  // the root, held the path empty above.
  ridarudApp().m_katalogGesucht = false;
  ridarudApp().loadCatalogRootPath();
  EXPECT_FALSE(ridarudApp().m_katalogPfad.IsEmpty());
}

}  // namespace
