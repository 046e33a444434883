// The room book's lists in the real host: entry texts, the drawing
// variables and the older form, the ambient file (read back by the module
// and by python3), duplicates and the name lookups.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../../../tests/fixtures/PageReaders.h"
#include "PotableHostFixture.h"
#include "afx/exception.h"
#include "netframework/MaterialEintrag.h"
#include "netmodel/SectionValues.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/UmgebungOrte.h"

namespace {

UmgebungOrtListe& List(int n) { return *GetUmgebungOrtListe(n); }

UmgebungOrtEintrag& Add(int list, const wchar_t* name, int material = -1) {
  AddUmgebungOrtName(List(list), name);
  UmgebungOrtEintrag& e = *List(list).back();
  e.materialEintrag = material;
  return e;
}

class RoomBookTest : public FreshRootFixture {
 protected:
  void SetUp() override {
    FreshRootFixture::SetUp();
    ClearUmgebungOrte();
  }
  void TearDown() override {
    ClearUmgebungOrte();
    FreshRootFixture::TearDown();
  }
};

// Entry texts: written and read back, and texts as other writers left them.
TEST(RoomBookEntryTest, EntryTextsAsATable) {
  struct Case {
    const wchar_t* name;
    int material;
    const wchar_t* roomTexts[5];  // null: no record
    bool rooms;                   // with room texts
    const wchar_t* text;
  } cases[] = {
      {L"A", -1, {}, false, L"A::-1"},
      {L"Strang 2", 7, {}, false, L"Strang 2::7"},
      {L"W", 7, {L"t1", L"t2", L"t3", L"t4", L"t5"}, true, L"W::t1:t2:t3:t4:t5:7"},
      {L"Bad", -1, {}, true, L"Bad:::::::-1"},  // a room without its record: five empty texts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.text).GetString());
    UmgebungOrtEintrag e;
    e.name = c.name;
    e.materialEintrag = c.material;
    if (c.roomTexts[0]) {
      e.raumTexte = std::make_unique<RaumTexte>();
      for (int i = 0; i < 5; ++i) e.raumTexte->text[i] = c.roomTexts[i];
    }
    EXPECT_EQ(e.format(c.rooms), CString(c.text));
    UmgebungOrtEintrag back;
    EXPECT_TRUE(back.parse(c.text, c.rooms));
    EXPECT_EQ(back.name, CString(c.name));
    EXPECT_EQ(back.materialEintrag, c.material);
    if (c.roomTexts[0]) {
      ASSERT_NE(back.raumTexte, nullptr);
      for (int i = 0; i < 5; ++i) EXPECT_EQ(back.raumTexte->text[i], CString(c.roomTexts[i])) << i;
    }
  }
  struct Read {
    const wchar_t* text;
    bool rooms;
    bool result;
    const wchar_t* name;
    int material;
  } reads[] = {
      {L"", false, false, L"", -1},             // no fields: nothing
      {L"::", false, false, L"", -1},           // an empty name without material entry
      {L"::12", false, true, L"", 12},          // a material entry alone is kept
      {L"Keller", false, true, L"Keller", -1},  // a truncated text keeps its name
      {L"K::3x", false, true, L"K", 3},         // the leading digits
      {L"R::a:b", true, true, L"R", -1},        // truncated room texts
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(CString(r.text).GetString());
    UmgebungOrtEintrag e;
    EXPECT_EQ(e.parse(r.text, r.rooms), r.result);
    EXPECT_EQ(e.name, CString(r.name));
    EXPECT_EQ(e.materialEintrag, r.material);
  }
}

// The drawing variables: one per entry; a deleted last entry leaves an empty
// variable, at which the next load stops.
TEST_F(RoomBookTest, DrawingVariablesAndTheDeletedLastEntry) {
  for (const wchar_t* name : {L"S1", L"S2", L"S3", L"S4", L"S5"}) Add(kOrtStraenge, name);
  Add(kOrtGeschosse, L"EG", 3);
  UmgebungOrtEintrag& room = Add(kOrtRaeume, L"Bad");
  room.raumTexte = std::make_unique<RaumTexte>();
  room.raumTexte->text[1] = L"Duschwasser";
  Add(kOrtOhneOrt, L"Technik", 4);
  ASSERT_TRUE(SaveUmgebungOrteToDrawing());
  EXPECT_EQ(textVar(L"STRAENGE_DIN1988_4"), CString(L"S5::-1"));
  EXPECT_EQ(textVar(L"GESCHOSSE_DIN1988_0"), CString(L"EG::3"));
  EXPECT_EQ(textVar(L"RAEUME_DIN1988_0"), CString(L"Bad:::Duschwasser::::-1"));
  EXPECT_EQ(textVar(L"OHNEORT_DIN1988_0"), CString(L"Technik::4"));

  List(kOrtStraenge).pop_back();
  ASSERT_TRUE(SaveUmgebungOrteToDrawing());
  EXPECT_EQ(textVar(L"STRAENGE_DIN1988_4"), CString());
  ClearUmgebungOrte();
  ASSERT_TRUE(LoadUmgebungOrteFromDrawing());
  ASSERT_EQ(List(kOrtStraenge).size(), 4u);
  EXPECT_EQ(List(kOrtStraenge)[3]->name, CString(L"S4"));
  ASSERT_EQ(List(kOrtRaeume).size(), 1u);
  EXPECT_EQ(List(kOrtRaeume)[0]->raumTexte->text[1], CString(L"Duschwasser"));
  EXPECT_EQ(List(kOrtOhneOrt)[0]->materialEintrag, 4);
}

// The older single variables are imported once: storeys, strands, rooms;
// an empty part ends a list; the variables are emptied afterwards.
TEST_F(RoomBookTest, OlderVariablesAreImportedOnce) {
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_BEZ_GESCHOSSE", L"EG;1.OG;;2.OG", 0), 0);
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_BEZ_STRAENGE", L"Strang A;Strang A;Strang B", 0), 0);
  ASSERT_TRUE(LoadUmgebungOrteFromDrawing());
  ASSERT_EQ(List(kOrtGeschosse).size(), 2u);
  EXPECT_EQ(List(kOrtGeschosse)[1]->name, CString(L"1.OG"));
  ASSERT_EQ(List(kOrtStraenge).size(), 2u);  // the repeated name once
  EXPECT_TRUE(List(kOrtRaeume).empty());
  EXPECT_EQ(textVar(L"TW_BEZ_GESCHOSSE"), CString());
  EXPECT_EQ(textVar(L"TW_BEZ_STRAENGE"), CString());
  // Not saved: the next load finds neither the older nor the new form.
  EXPECT_FALSE(LoadUmgebungOrteFromDrawing());
}

// A second field that names a pipe-material entry gives its identifier.
TEST_F(RoomBookTest, SecondFieldNamesAMaterialEntry) {
  MaterialEintragsManager& materials = GetMaterialEintragsManager();
  LeitungsMaterialEintrag* entry = materials.addNewEintrag();
  ASSERT_NE(entry, nullptr);
  entry->m_name = L"Kupfer Keller";
  UmgebungOrtEintrag e;
  EXPECT_TRUE(e.parse(L"Keller:Kupfer Keller:", false));
  EXPECT_EQ(e.materialEintrag, entry->m_id);
  EXPECT_TRUE(e.parse(L"Keller:Kupfer Keller:9", false));  // the number wins
  EXPECT_EQ(e.materialEintrag, 9);
  materials.deleteAll();
}

// The ambient file round trip, read back by the module and by python3 as
// text lines; a foreign, missing or oversized file changes nothing.
TEST_F(RoomBookTest, AmbientFileRoundTrip) {
  Add(kOrtStraenge, L"Strang 1");
  Add(kOrtGeschosse, L"EG", 2);
  UmgebungOrtEintrag& room = Add(kOrtRaeume, L"Küche");
  room.raumTexte = std::make_unique<RaumTexte>();
  for (int i = 0; i < 5; ++i) room.raumTexte->text[i].Format(L"Text %d", i + 1);
  Add(kOrtOhneOrt, L"Schacht");
  const CString file = tempFile("Umgebungen.amb");
  ASSERT_TRUE(SaveUmgebungFile(file));

  std::string out;
  const std::string program =
      "import sys\n"
      "for line in open(sys.argv[1], encoding='utf-16'):\n"
      "    line = line.strip()\n"
      "    if 'ITEM' in line or line.startswith('VERSION'): print(line)\n";
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " -c " + pagereaders::quote(program) + " " +
                                   pagereaders::quote(AfxNativePath(file)),
                               out))
      << out;
  for (const char* expected : {"STRANGITEM", "Strang 1::-1", "GESCHOSSITEM", "EG::2", "RAUMITEM",
                               "Text 1:Text 2:Text 3:Text 4:Text 5:-1", "OHNEITEM", "Schacht::-1", "VERSION"})
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;

  ClearUmgebungOrte();
  int version = 0;
  ASSERT_TRUE(LoadUmgebungFile(file, false, &version));
  EXPECT_EQ(version, 1);
  ASSERT_EQ(List(kOrtRaeume).size(), 1u);
  EXPECT_EQ(List(kOrtRaeume)[0]->name, CString(L"Küche"));
  EXPECT_EQ(List(kOrtRaeume)[0]->raumTexte->text[4], CString(L"Text 5"));
  EXPECT_EQ(List(kOrtGeschosse)[0]->materialEintrag, 2);

  // Refused whole: a foreign root, a missing file, a file over 10 MB.
  const std::string foreign = (tempDir() / "fremd.amb").string();
  std::ofstream(foreign) << "FREMD {\nSTRANGITEM = \"X::-1\";\n}\n";
  const std::string big = (tempDir() / "gross.amb").string();
  {
    std::ofstream f(big);
    f << "UMGEBUNG {\n";
    const std::string line = "COMMENT = \"" + std::string(1000, 'x') + "\";\n";
    for (int i = 0; i < 10600; ++i) f << line;
    f << "}\n";
  }
  for (const std::string& path : {foreign, big, (tempDir() / "fehlt.amb").string()}) {
    EXPECT_FALSE(LoadUmgebungFile(AfxWindowsPath(path), false)) << path;
    EXPECT_EQ(List(kOrtStraenge).size(), 1u) << path;
  }
}

// Duplicates of a file: storeys are overwritten without a question; the
// first other duplicate asks, Yes overwrites it and every later one; No keeps
// the existing entry and asks again at the next.
TEST_F(RoomBookTest, DuplicateQuestions) {
  Add(kOrtStraenge, L"A", 1);
  Add(kOrtStraenge, L"B", 1);
  Add(kOrtGeschosse, L"EG", 1);
  const CString file = tempFile("dup.amb");
  {
    std::ofstream f(AfxNativePath(file));
    f << "UMGEBUNG {\nVERSION = \"1\";\nUMGEBUNGSDATEN {\nGESCHOSSITEM = \"EG::5\";\nSTRANGITEM = \"A::6\";\n"
         "STRANGITEM = \"B::7\";\nSTRANGITEM = \"C::8\";\n}\n}\n";
  }
  driver.Answer(IDYES, L"Bereits vorhandene gleichnamige Einträge überschreiben?");
  ASSERT_TRUE(LoadUmgebungFile(file, false));
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(List(kOrtGeschosse)[0]->materialEintrag, 5);
  EXPECT_EQ(List(kOrtStraenge)[0]->materialEintrag, 6);
  EXPECT_EQ(List(kOrtStraenge)[1]->materialEintrag, 7);  // without a second question
  ASSERT_EQ(List(kOrtStraenge).size(), 3u);

  // Again: A, B and now C are duplicates, each asked about.
  List(kOrtStraenge)[0]->materialEintrag = 1;
  driver.Answer(IDNO).Answer(IDNO).Answer(IDNO);
  ASSERT_TRUE(LoadUmgebungFile(file, false));
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(List(kOrtStraenge)[0]->materialEintrag, 1);
  EXPECT_EQ(List(kOrtStraenge).size(), 3u);
  // Overwriting confirmed by the caller: no question.
  ASSERT_TRUE(LoadUmgebungFile(file, true));
  EXPECT_EQ(List(kOrtStraenge)[0]->materialEintrag, 6);
}

// The lookups: 1-based indices; 0, negative and beyond the list give empty names.
TEST_F(RoomBookTest, NameLookups) {
  Add(kOrtStraenge, L"Strang 1");
  Add(kOrtStraenge, L"Strang 2");
  Add(kOrtGeschosse, L"EG");
  Add(kOrtRaeume, L"Bad");
  Add(kOrtOhneOrt, L"Schacht");
  struct Case {
    int strand, storey, room, without;
    const wchar_t *strandName, *storeyName, *roomName, *withoutName;
  } cases[] = {
      {2, 1, 1, 1, L"Strang 2", L"EG", L"Bad", L"Schacht"},
      {0, 0, 0, 0, L"", L"", L"", L""},
      {3, -1, 2, 2, L"", L"", L"", L""},
  };
  for (const Case& c : cases) {
    CString room = L"x", storey = L"x", strand = L"x", without = L"x";
    GetUmgebungNames4(c.strand, c.storey, c.room, c.without, room, storey, strand, without);
    EXPECT_EQ(strand, CString(c.strandName));
    EXPECT_EQ(storey, CString(c.storeyName));
    EXPECT_EQ(room, CString(c.roomName));
    EXPECT_EQ(without, CString(c.withoutName));
    SectionValues v;
    v.pipeRunIndex = c.strand;
    v.storeyIndex = c.storey;
    v.roomIndex = c.room;
    EXPECT_EQ(GetUmgebungName(v, 0), CString(c.strandName));  // the sections read the same lists
    EXPECT_EQ(GetUmgebungName(v, 2), CString(c.roomName));
  }
  EXPECT_EQ(GetUmgebungListe(0).GetSize(), 2);
  EXPECT_EQ(GetStrangName(1), CString(L"Strang 2"));
  bool thrown = false;
  try {
    GetStrangName(2);
  } catch (CInvalidArgException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

}  // namespace
