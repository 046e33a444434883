// SNiP building records and lists: the text form and its bounds, malformed texts refused whole, names
// with separators, free numbers of user buildings, the ".snipx" file round trip (read by the data-tree
// reader too), the built-in rows and the names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <afx/path.h>
#include <afx/textfile.h>
#include <corebase/DataTree.h>

#include <filesystem>
#include <memory>

#include "demand/SnipGebaeude.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "sizing/PartialFlux.h"

namespace {

class SnipGebaeudeTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CreateModuleObjects()); }
  void TearDown() override { ReleaseModuleData(); }
};

SNiP_GebaudeDaten UserRecord(int32_t number, const wchar_t* name) {
  SNiP_GebaudeDaten r;
  r.q0hrTot = r.q0hrSingle = r.q0Tot = r.q0Single = r.quHrTot = r.quHrHot = r.quDayTot = r.quDayHot = 1.0;
  r.factor = 1.2;
  r.name = name;
  r.number = number;
  return r;
}

TEST_F(SnipGebaeudeTest, TextForm) {
  const SNiP_GebaudeDaten r = UserRecord(400, L"Haus A");
  EXPECT_EQ(r.toText(), L"1.00;1.00;1.00;1.00;1.00;1.00;1.00;1.00;Haus A;400;0.00;1.200");
  SNiP_GebaudeDaten back;
  ASSERT_TRUE(back.fromText(r.toText()));
  EXPECT_TRUE(back == r);

  // A factor of 0.5 reads as 1.0, a negative value as 0; the hourly values come before q0.
  ASSERT_TRUE(back.fromText(L"50;40;12.5;-7;0.2;0.14;195;85;B;401;0;0.5"));
  EXPECT_EQ(back.factor, 1.0);
  EXPECT_EQ(back.quHrHot, 0.0);
  EXPECT_EQ(back.quHrTot, 12.5);
  EXPECT_EQ(back.q0Tot, 0.2);
  EXPECT_EQ(back.number, 401);

  // Separators in a name are replaced on writing, so the later fields never shift.
  SNiP_GebaudeDaten odd = UserRecord(402, L"Bad; Küche: neu");
  ASSERT_TRUE(back.fromText(odd.toText()));
  EXPECT_EQ(back.name, L"Bad, Küche, neu");
  EXPECT_EQ(back.number, 402);
  EXPECT_EQ(back.factor, 1.2);
}

TEST_F(SnipGebaeudeTest, MalformedTextsAreRefusedWhole) {
  const wchar_t* texts[] = {
      L"",                               // empty
      L"1;1;1;1;1;1;1;1;A;400;0",        // eleven fields
      L"1;1;1;1;1;1;1;1;A;B;400;0;1.2",  // a name holding ';' shifts the fields
      L"1;1;x;1;1;1;1;1;A;400;0;1.2",    // a value that is no number
      L"1;1;1;1;1;1;1;1;A;400.5;0;1.2",  // a building number that is no whole number
  };
  for (const wchar_t* text : texts) {
    SCOPED_TRACE(CStringA(text).GetString());
    SNiP_GebaudeDaten r = UserRecord(400, L"kept?");
    EXPECT_FALSE(r.fromText(text));
    EXPECT_TRUE(r == SNiP_GebaudeDaten());
  }
  const wchar_t* lists[] = {
      L"SNIP_USER_BUILDINGS { VER = \"1\"; BUILDING { DAT = \"1;1;1;1;1;1;1;1;A;400;0;1.2\"; } BUILDING { DAT = "
      L"\"1;1;1\"; } }",                                                               // second record truncated
      L"SNIP_USER_BUILDINGS { BUILDING { DAT = \"1;1;1;1;1;1;1;1;A;400;0;1.2\"; } }",  // no VER
      L"OTHER { VER = \"1\"; BUILDING { DAT = \"1;1;1;1;1;1;1;1;A;400;0;1.2\"; } }",   // wrong root
      L"SNIP_USER_BUILDINGS { VER = \"1\"; BUILDING { DAT = \"1;1;1;1;1;1;1;1;A;400;0;1.2\"; }",  // truncated
  };
  for (const wchar_t* text : lists) {
    CSnipGebaeudeListe list(CString{});
    list.add(UserRecord(401, L"old"));
    EXPECT_FALSE(list.readFromString(text));
    EXPECT_EQ(list.getCount(), 0);
  }
}

TEST_F(SnipGebaeudeTest, FreeNumbers) {
  CSnipGebaeudeListe list(CString{});
  for (int i = 0; i < 20; ++i) {
    SNiP_GebaudeDaten r = UserRecord(-1, L"X");
    ASSERT_TRUE(list.assignFreeNumber(r));
    EXPECT_EQ(r.number, 400 + i);
    list.add(r);
  }
  SNiP_GebaudeDaten extra = UserRecord(-1, L"X");
  EXPECT_FALSE(list.assignFreeNumber(extra));
  list.removeAt(1);  // number 401
  ASSERT_TRUE(list.assignFreeNumber(extra));
  EXPECT_EQ(extra.number, 401);
  SNiP_GebaudeDaten changed = UserRecord(405, L"neu");
  EXPECT_TRUE(list.replaceByNumber(changed));
  EXPECT_EQ(list.getNameByNumber(405), L"neu");
  EXPECT_FALSE(list.replaceByNumber(UserRecord(430, L"nie")));
}

TEST_F(SnipGebaeudeTest, FileRoundTrip) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("snipx_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "SNIP_UserDefBuildings.snipx";
  CSnipGebaeudeListe list(AfxWindowsPath(file.string()));
  list.add(UserRecord(400, L"Haus: \"A\""));
  list.add(UserRecord(401, L"Haus B"));
  ASSERT_TRUE(list.saveToFile());
  // Only the file itself is left: the temporary one was renamed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

  // The independent data-tree reader sees the root, "VER" and one "DAT" per record.
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(AfxWindowsPath(file.string()), 1));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), L"SNIP_USER_BUILDINGS");
  EXPECT_EQ(root->GetStrLeafValue(nullptr, L"VER"), L"1");
  EXPECT_EQ(root->NrOfChildren(), 2);

  CSnipGebaeudeListe back(AfxWindowsPath(file.string()));
  ASSERT_TRUE(back.loadFromFile());
  ASSERT_EQ(back.getCount(), 2);
  EXPECT_EQ(back.getAt(0).name, L"Haus, \"A\"");
  EXPECT_TRUE(back.getAt(1) == list.getAt(1));

  std::filesystem::remove_all(dir);
  EXPECT_FALSE(back.loadFromFile());
  EXPECT_EQ(back.getCount(), 0);
}

TEST_F(SnipGebaeudeTest, BuiltInUserAndSpecialBuildings) {
  SNiP_GebaudeDaten d;
  ASSERT_TRUE(GetSnipGebaeudeDaten(263, d));
  EXPECT_EQ(d.q0hrTot, 180.0);
  EXPECT_EQ(d.q0Tot, 0.4);
  EXPECT_EQ(d.quHrHot, 120.0);
  EXPECT_EQ(d.quDayTot, 0.0);
  ASSERT_TRUE(GetSnipGebaeudeDaten(349, d));
  EXPECT_EQ(d.quHrHot, 229.5);
  EXPECT_EQ(d.factor, 1.1);
  EXPECT_FALSE(GetSnipGebaeudeDaten(350, d));
  EXPECT_EQ(d.number, -1);
  // Every built-in number has a complete row.
  for (int32_t n = 200; n <= 269; ++n) EXPECT_TRUE(GetSnipGebaeudeDaten(n, d)) << n;
  for (int32_t n = 300; n <= 349; ++n) EXPECT_TRUE(GetSnipGebaeudeDaten(n, d)) << n;

  C1988Config* settings = GetModuleSettings();
  CSnipGebaeudeListe project(CString{});
  project.add(UserRecord(403, L"Werkstatt"));
  settings->snipUserBuildingsText = project.writeToString();
  settings->snipValuesText = UserRecord(270, L"").toText();
  ASSERT_TRUE(GetSnipGebaeudeDaten(403, d));
  EXPECT_EQ(d.name, L"Werkstatt");
  EXPECT_TRUE(GetSnipGebaeudeDaten(270, d));
  EXPECT_FALSE(GetSnipGebaeudeDaten(404, d));

  CString name;
  EXPECT_FALSE(GetSnipGebaeudeName(420, name, false));
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_TRUE(GetSnipGebaeudeName(405, name, false));
  EXPECT_EQ(name, L"<Unbekanntes Gebäude>");
  EXPECT_TRUE(GetSnipGebaeudeName(403, name, false));
  EXPECT_EQ(name, L"Werkstatt");
  EXPECT_TRUE(GetSnipGebaeudeName(244, name, false));
  EXPECT_EQ(name, L"Apotheken Laboratorium ");
  EXPECT_TRUE(GetSnipGebaeudeName(200, name, false));
  EXPECT_EQ(name, L"Appartementhäuser ohne Badewannen");
  // Over 40 characters the shortened name is broken into lines; the partial flows name SNiP types too.
  EXPECT_TRUE(GetSnipGebaeudeName(322, name, true));
  EXPECT_GE(name.Find(L"\r\n"), 0);
  GetBuildTypeName(name, 213, false);
  EXPECT_EQ(name, L"Hotels und Pensionen mit Einzelduschen");
}

}  // namespace
