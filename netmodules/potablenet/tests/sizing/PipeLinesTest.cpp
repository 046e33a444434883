// The pipe's bill-of-material lines with a pipe system of the material database: couplings per
// bar length, the article's number, text, unit and prefix, and the line of its own insulation.
#include <gtest/gtest.h>

#include <netframework/RodeVuzeSystem.h>

#include "../PipeTables.h"
#include "SizingCatalogues.h"
#include "netcommon/StListe.h"
#include "netmodel/TwRohr.h"

namespace {

// A copper pipe system of its own: the pipe article of the 22 x 1 size and a press coupling whose
// connections fit the size's dimension key, with their units and article-number prefixes.
constexpr const char* kCopperCatalogue = R"(readonly	0
table	StringTable	T	Katalogtexte
row	StringTable	NAME	Rohrtest
table	Artikel	T,T,T	Artikel: Nummer, Kurztext, Langtext
row	Artikel	T-R22	CU-22	Kupferrohr 22 x 1	Kupferrohr 22 x 1, Stange 5 m
row	Artikel	T-K22	MU-22	Pressmuffe 22	Pressmuffe 22 x 22
table	ArtikelInfo1	H	Einheit (Textkennung)
row	ArtikelInfo1	T-R22	m
row	ArtikelInfo1	T-K22	Stk
table	ArtikelInfo2	H	Nummernvorsatz (Textkennung)
row	ArtikelInfo2	T-R22	CU
row	ArtikelInfo2	T-K22	PM
table	Dimensionen	I	Dimension der Anschlussart
row	Dimensionen	PRESS22	20
table	Anschluesse	H,H	Anschluesse der Artikel
row	Anschluesse	T-K22	PRESS22	PRESS22
table	Anschlusstypen	H	Anschlussarten, die verbinden
row	Anschlusstypen	PRESS22	TR!20
table	DIN1988.Systeme	T	Systeme
ref	DIN1988.Systeme	TEST_CU
table	DIN1988.Systeme.TEST_CU.Kupplungen	I	Muffen
ref	DIN1988.Systeme.TEST_CU.Kupplungen	T-K22
)";

class PipeCatalogueTest : public SizingCatalogueTest {
 protected:
  // The caches of pipe systems point into this test's catalogue.
  void TearDown() override {
    ReleaseRodeVuzeSystem(nullptr);
    SizingCatalogueTest::TearDown();
  }
};

// A user-defined insulation of the pipe's own choice.
void OwnInsulation(TwRohr& pipe, int thicknessMm, double lambda) {
  pipe.setDaemmung(L"::::0:");
  IsoSelection& iso = pipe.getDaemmungsEigene();
  iso.m_ignoreSeries = 1;
  iso.m_thickness = thicknessMm;
  iso.m_lambda = lambda;
}

}  // namespace

// Couplings per bar length (5 m) into the material list when the table has its coupling flag:
// 12 m give two, 4.9 m none; the pipe line takes the article's number, short text, unit and the
// number "CU0020CU-22"; outside the system's own host a user-defined insulation of 20 mm at 0.035
// W/(m K) adds its line "ISO#USR00200035".
TEST_F(PipeCatalogueTest, CouplingsAndArticleLines) {
  addCatalogue("ROHRTEST", kCopperCatalogue);
  openCatalogues();
  ASSERT_EQ(matdbSelectCatalog(L"ROHRTEST"), MATDB_OK);
  TestPipeTables tables;
  tables.table().m_sKatalogKey = L"ROHRTEST";
  tables.table().m_nUsage |= 1u << 29;  // couplings per bar length
  for (SDim* d = tables.table().GetFirst(); d; d = d->next)
    if (d->DN == 20) {
      d->hKey = matdbGetKeyHandle(L"TR!20");
      d->hRow = matdbGetKeyHandle(L"T-R22");
    }
  ASSERT_NE(matdbGetKeyHandle(L"T-R22"), 0u);

  struct Case {
    double length;
    float couplings;
  };
  for (const Case& c : {Case{12.0, 2.0f}, Case{4.9, 0.0f}}) {
    SCOPED_TRACE(c.length);
    TwRohr p{CString()};
    p.setTecData(nullptr);
    ASSERT_NE(p.getRohrSystem(), nullptr);
    p.getDimension().DN = 20;
    p.setMedium(MEDIUM_WARM);
    p.setFixedLength(c.length);
    OwnInsulation(p, 20, 0.035);
    StListeClass lines, material;
    ASSERT_TRUE(p.addBillOfMaterials(lines, &material, 1.0));
    if (c.couplings > 0.0f) {
      ASSERT_EQ(material.GetSize(), 1);
      const StLEntry* coupling = material.GetAt(0);
      EXPECT_FLOAT_EQ(coupling->quantity, c.couplings);
      EXPECT_EQ(coupling->unit, L"Stk");
      EXPECT_EQ(coupling->articleNumber, L"MU-22");
      EXPECT_EQ(coupling->shortText, L"Pressmuffe 22");
      EXPECT_EQ(coupling->catalog, L"ROHRTEST");
      EXPECT_EQ(coupling->articleKey, L"ZZPM0020MU-22");
    } else {
      EXPECT_EQ(material.GetSize(), 0);
    }
    ASSERT_EQ(lines.GetSize(), 2);
    const StLEntry* pipeLine = lines.GetAt(0);
    EXPECT_FLOAT_EQ(pipeLine->quantity, static_cast<float>(c.length));
    EXPECT_EQ(pipeLine->unit, L"m");
    EXPECT_EQ(pipeLine->articleNumber, L"CU-22");
    EXPECT_EQ(pipeLine->shortText, L"Kupferrohr 22 x 1");
    EXPECT_EQ(pipeLine->articleKey, L"CU0020CU-22");
    EXPECT_EQ(pipeLine->manufacturer, TestPipeTables::kName);
    const StLEntry* insulation = lines.GetAt(1);
    EXPECT_EQ(insulation->articleKey, L"ISO#USR00200035");
    EXPECT_FLOAT_EQ(insulation->quantity, static_cast<float>(c.length));
  }
}
