// The project load in the real host: the catalogue list of a fresh
// installation, the default pipe systems of the project's catalogue and the
// bill-of-material key by edition.
#include <PipeTab/DimTab.h>

#include "PotableHostFixture.h"

namespace {

class ProjectDataTest : public PotableHostFixture {};
// A drawing that names no project catalogue.
class FreshProjectDataTest : public EmptyDrawingFixture {};

TEST_F(FreshProjectDataTest, FreshInstallationListsTheUserAndTheStandardPipeCatalogues) {
  initialise();
  const CatalogEntryArray& list = GetCatalogEntries();
  // Fatal, because the lines below index entries 0 and 1.
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list[0].id, CString(L"RN_USER"));
  EXPECT_EQ(list[0].name, CString(L"Benutzerdefiniert"));
  EXPECT_EQ(list[0].folder, CString(L"USER"));
  EXPECT_EQ(list[1].id, CString(L"NORMROHR"));
  EXPECT_EQ(list[1].name, CString(L"Normrohre"));
  EXPECT_EQ(GetDefaultCatalogEntry().id, CString(L"RN_USER"));
  // The setting holds the entry's display name, not its id RN_USER.
  EXPECT_EQ(settings().catalogueName, CString(L"Benutzerdefiniert"));
}

TEST_F(ProjectDataTest, ProjectCatalogueGivesTheDefaultPipeSystemsUnlessTheDrawingNamesThem) {
  // Stored before initialise(), which derives the default pipe systems from this catalogue.
  ASSERT_NE(cad->storeStringVariable(kTW, L"HERSTELLER_KATALOG1988", L"NORMROHR", 0), 0);
  initialise();
  // Fatal, because the table is dereferenced further down.
  ASSERT_NE(GetPipeTableBuffer(), nullptr);
  const CString rigid = settings().defaultRigidPipeSystem;
  const CString flexible = settings().defaultFlexiblePipeSystem;
  // Parsing the key and writing it out again must give the same text, so no part of it is lost.
  EXPECT_EQ(SelPipeSystem(rigid).ToString(), rigid);
  // Counts separators plus one: a key such as a#b#c#d#e has four '#' and so five parts.
  int parts = 1;
  for (int i = 0; i < rigid.GetLength(); ++i) parts += rigid[i] == L'#';
  EXPECT_EQ(parts, 5) << rigid.GetString();
  EXPECT_GE(GetPipeTableBuffer()->GetTabNummer(rigid), 0) << rigid.GetString();
  EXPECT_FALSE(flexible.IsEmpty());
  EXPECT_NE(rigid, flexible);
  EXPECT_TRUE(logHas(L"Rohrsystem starr: ") && logHas(rigid));

  // A drawing's own choice stays.
  ResetModuleForTest();
  // The flexible system serves as the stored rigid choice because it was just shown to differ from
  // the catalogue's rigid default; if initialise() overwrote the choice, the last check would
  // fail.
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_DEFAULTSTARR", flexible, 0), 0);
  initialise();
  EXPECT_EQ(settings().defaultRigidPipeSystem, flexible);
}

TEST_F(ProjectDataTest, BillOfMaterialKeyOfTheDrawingStaysOnlyWithAllCatalogues) {
  struct Case {
    const wchar_t* edition;
    const wchar_t* key;
  };
  const Case cases[] = {{L"VexaroKD", L"EIGEN1988STL"}, {L"Calvero", L"EIGEN1988STL"}, {L"KALCAD", L"K1988STL"}};
  for (const Case& c : cases) {
    // Each pass starts from a reset module, so settings loaded for the previous edition cannot
    // satisfy this one.
    ResetModuleForTest();
    CLocalizer::instance()->SetEditionData(c.edition, L"21.0.0");
    // The same key is stored for every edition, so a different result can only come from the
    // edition: KALCAD replaces EIGEN1988STL with K1988STL, the other two keep it.
    ASSERT_NE(cad->storeStringVariable(kTW, L"HERSTELLER_STL1988", L"EIGEN1988STL", 0), 0);
    initialise();
    EXPECT_EQ(settings().billOfMaterialKey, CString(c.key)) << CString(c.edition).GetString();
  }
}

}  // namespace
