// The module's material data after its start in the real host: the choice
// lists, its insulation catalogue, and the pipe-material entries of the
// drawing resolved against the project's pipe tables.
#include <PipeTab/DimTab.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/IsoCatalog.h>
#include <netframework/MaterialEintrag.h>

#include "PotableHostFixture.h"

namespace {

class MaterialSettingsTest : public PotableHostFixture {};

TEST_F(MaterialSettingsTest, StartFillsTheListsAndLoadsTheCatalogueAndTheEntries) {
  ASSERT_NE(cad->storeStringVariable(kTW, L"HERSTELLER_KATALOG1988", L"NORMROHR", 0), 0);
  cad->storeStringVariable(kTW, L"LEITUNGSTYPEN_DIN1988_0",
                           L"Kupfer::Normrohre#DIN1988#NORM_CU#Cu-Rohr#NORMROHR::::0:NESY:PG_NESY:AxSch:100:0:0.04:1:4",
                           2);
  cad->storeStringVariable(kTW, L"LEITUNGSTYPEN_DIN1988_1", L"Verschwunden::X#DIN1988#GIBTSNICHT#Rohr#X::::0", 2);
  initialise();

  FilterEintragsManager& filters = GetFilterEintragsManager();
  // The masks in their order; the last entry resets the local setting.
  const int masks[] = {-1, 1, 2, 8, 10, 64, 65, 10000};
  ASSERT_EQ(filters.GetSize(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(filters.GetAt(i).m_id, masks[i]) << i;
  EXPECT_EQ(filters.GetAt(3).m_caption, CString(L"PWH-C"));
  EXPECT_EQ(filters.GetAt(6).m_caption, CString(L"PWC, PWC-C"));
  EXPECT_TRUE(filters.isTicked(10000));
  const colorDisplayEintragManager& colours = GetColorDisplayEintragManager();
  ASSERT_EQ(colours.GetSize(), 7);
  EXPECT_EQ(colours.GetAt(1).m_key, CString(L"CLR_MATERIAL"));
  EXPECT_EQ(colours.GetAt(6).m_key, CString(L"CLR_UMGTEMP"));
  const int separators[] = {1, 1, 0, 0, 0, 1, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(colours.GetAt(i).m_separatorAfter, separators[i]) << i;

  IsoManager2K* iso = GetIsoManager();
  ASSERT_NE(iso, nullptr);
  EXPECT_EQ(iso->getTradeCode(), 3);
  EXPECT_NE(iso->findChild(L"NESY", false), nullptr);

  MaterialEintragsManager& entries = GetMaterialEintragsManager();
  EXPECT_EQ(entries.getTradeCode(), 3);
  ASSERT_EQ(entries.GetSize(), 2);
  const LeitungsMaterialEintrag* copper = entries.getEintrag(4);
  ASSERT_NE(copper, nullptr);
  ASSERT_NE(copper->m_rigidTable, nullptr);
  EXPECT_EQ(copper->m_rigidTableName, CString(L"Cu-Rohr"));
  EXPECT_NE(iso->findBySelection(&copper->m_iso), nullptr);
  // A system that the catalogue no longer has: the settings' default.
  const LeitungsMaterialEintrag* gone = entries.findByName(L"Verschwunden");
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->m_rigidKey, settings().defaultRigidPipeSystem);
  EXPECT_NE(gone->m_rigidTable, nullptr);
}

}  // namespace
