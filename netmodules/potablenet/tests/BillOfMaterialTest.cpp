// Bill-of-material lines in the real host: a component's own line with its connection-material
// hint, the lines of its article sets, its material from the pipe system, and a pipe section's
// additional bends as bend articles or generic lines. Pipes of the copper table, a small material
// catalogue of their pipe system written here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ApparatusTestHelpers.h"
#include "PipeTables.h"
#include "PotableHostFixture.h"
#include "TecStore.h"
#include "matdb/matdb.h"
#include "netcommon/StListe.h"
#include "netframework/RodeVuzeSystem.h"
#include "netframework/Wohnungsstation.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/vxNetTecManager.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwFilter.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/TwRadiator.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/TwTStueck.h"
#include "netmodel/TwKatalogArmatur.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/TwVenturiDuese.h"
#include "netmodel/TwVerteiler.h"
#include "netframework/DrawingVariableList.h"
#include "vdiparts/ArmaturContainer.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/Standards.h"
#include "potablenet/Stueckliste.h"
#include "potablenet/TypeCodes.h"
#include "sizing/ZetaReferenz.h"
#include "model/BomLines.h"

namespace {

// The copper system of the test: a press coupling, 90° and 45° bends and cold-water sleeves whose
// connections fit the 22 x 1 size (dimension key "TR!20"), with units, number prefixes, a pre-text
// for the coupling, the short texts of the connection kinds and the bends' zeta values. The divider
// article T-VDX and the manifold body T-VS have plain 22 x 1 outlet ends, which the reducer T-R28
// joins to a 28 x 1 pipe.
constexpr const char* kCatalogue = R"(readonly	0
table	StringTable	T	Katalogtexte
row	StringTable	HERSTELLERNAME	Rohrtest GmbH
table	Artikel	T,T,T	Artikel: Nummer, Kurztext, Langtext
row	Artikel	T-K22	MU-22	Pressmuffe 22	Pressmuffe 22 x 22
row	Artikel	T-B90	BG90-22	Pressbogen 90° 22	Pressbogen 90° 22
row	Artikel	T-B45	BG45-22	Pressbogen 45° 22	Pressbogen 45° 22
row	Artikel	T-S22	ST-22	Schutztülle 22	Schutztülle 22
row	Artikel	T-X	X-1	Hilfsteil	Hilfsteil
row	Artikel	T-Z1	WZ-1	Zähler 1,5	Zähler 1,5
row	Artikel	T-Z2	WZ-2	Zähler 1,8	Zähler 1,8
row	Artikel	T-Z3	WZ-3	Zähler 3,5	Zähler 3,5
row	Artikel	T-Z4	WZ-4	Zähler 5	Zähler 5
row	Artikel	T-R28	RE-28	Reduzierung 28 x 22	Reduzierung 28 x 22
row	Artikel	T-T22	TS-22	Press-T-Stück 22	Press-T-Stück 22 x 22 x 22
row	Artikel	T-IK28	IK-28	Inliner-Kopfstück 28/22	Inliner-Kopfstück 28 mit Inliner 22
row	Artikel	T-SV22	SV-22	Strangventil 22	Strangregulierventil 22 x 28
row	Artikel	T-VD22	VD-22	Einpressdüse 22	Einpressdüse 22
row	Artikel	T-VDX	VD-X	Strömungsteiler 22	Strömungsteiler 22 mit Einsteckenden
row	Artikel	T-VS	VS-1	Verteilerbalken	Verteilerbalken 28 mit Abgängen 22
table	ArtikelInfo1	H	Einheit (Textkennung)
row	ArtikelInfo1	T-K22	Stk
row	ArtikelInfo1	T-B90	Stk
row	ArtikelInfo1	T-B45	Stk
table	ArtikelInfo2	H	Nummernvorsatz (Textkennung)
row	ArtikelInfo2	T-K22	PM
row	ArtikelInfo2	T-B90	BG
row	ArtikelInfo2	T-B45	BG
row	ArtikelInfo2	T-S22	ST
table	Dimensionen	I	Dimension der Anschlussart
row	Dimensionen	PRESS22	20
row	Dimensionen	PRESS28	25
table	Dimensionkurzel	T	Kurztext der Anschlussart
row	Dimensionkurzel	PRESS22	Press 22
table	Anschluesse	H,H	Anschluesse der Artikel
row	Anschluesse	T-K22	PRESS22	PRESS22
row	Anschluesse	T-B90	PRESS22	PRESS22
row	Anschluesse	T-B45	PRESS22	PRESS22
row	Anschluesse	T-S22	PRESS22	PRESS22
row	Anschluesse	T-Z1	PRESS22	PRESS22
row	Anschluesse	T-Z2	PRESS22	PRESS22
row	Anschluesse	T-Z3	PRESS22	PRESS22
row	Anschluesse	T-Z4	PRESS22	PRESS22
row	Anschluesse	T-R28	PRESS28	PRESS22
row	Anschluesse	T-T22	PRESS22	PRESS22
cell	Anschluesse	T-T22	2	0	H	PRESS22
row	Anschluesse	T-SV22	PRESS22	PRESS28
row	Anschluesse	T-IK28	PRESS28	PRESS22
row	Anschluesse	T-VD22	PRESS22	PRESS22
row	Anschluesse	T-VS	PRESS28	TR!20
row	Anschluesse	T-VDX	TR!20	TR!20
table	Anschlusstypen	H	Anschlussarten, die verbinden
row	Anschlusstypen	PRESS22	TR!20
row	Anschlusstypen	PRESS28	TR!25
table	DIN1988.ArtikelVortexte	H	Vortext der Artikel
row	DIN1988.ArtikelVortexte	T-K22	VT1
table	DIN1988.Texte	T	Texte
row	DIN1988.Texte	VT1	Pressfittings aus Kupfer:
table	DIN1988.ArtikelSetGruppen		Artikelset-Gruppen
ref	DIN1988.ArtikelSetGruppen	WT_K
cell	DIN1988.ArtikelSetGruppen	WT_K	0	0	F	1
cell	DIN1988.ArtikelSetGruppen	WT_K	0	1	H	T-K22
cell	DIN1988.ArtikelSetGruppen	WT_K	0	2	I	0
table	DIN1988.Systeme	T	Systeme
ref	DIN1988.Systeme	TEST_CU
table	DIN1988.Systeme.TEST_CU.Kupplungen	I	Muffen
ref	DIN1988.Systeme.TEST_CU.Kupplungen	T-K22
table	DIN1988.Systeme.TEST_CU.Bogen 90°	I	Bögen 90°
ref	DIN1988.Systeme.TEST_CU.Bogen 90°	T-B90
table	DIN1988.Systeme.TEST_CU.Bogen 45°	I	Bögen 45°
ref	DIN1988.Systeme.TEST_CU.Bogen 45°	T-B45
table	DIN1988.Systeme.TEST_CU.Schutztüllen, kalt	I	Schutztüllen
ref	DIN1988.Systeme.TEST_CU.Schutztüllen, kalt	T-S22
table	DIN1988.Systeme.TEST_CU.ReduzierungenUebergaenge	I	Reduzierungen
ref	DIN1988.Systeme.TEST_CU.ReduzierungenUebergaenge	T-R28
table	DIN1988.Systeme.TEST_CU.T-Stueck	I	T-Stücke
ref	DIN1988.Systeme.TEST_CU.T-Stueck	T-T22
table	DIN1988.Systeme.TEST_CU.Bauteile		Bauteile
table	DIN1988.Systeme.TEST_CU.Bauteile.Inlinerformstuecke	I	Inliner-Formstücke
ref	DIN1988.Systeme.TEST_CU.Bauteile.Inlinerformstuecke	T-IK28
table	DIN1988.Systeme.TEST_CU.Strangventile	I	Strangregulierventile
ref	DIN1988.Systeme.TEST_CU.Strangventile	T-SV22
table	DIN1988.Systeme.TEST_CU.VerbraucherSets		Verbraucher-Sets
ref	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	0	0	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	0	1	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	0	2	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	0	3	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	0	4	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	0	5	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	0	6	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	0	7	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	1	0	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	1	1	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	1	2	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	1	3	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	1	4	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	1	5	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	1	6	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	1	7	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	2	0	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	2	1	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	2	2	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	2	3	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	2	4	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	2	5	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	2	6	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	2	7	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	3	0	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	3	1	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	3	2	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	3	3	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	3	4	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	3	5	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	3	6	H	WT_K
cell	DIN1988.Systeme.TEST_CU.VerbraucherSets	WT	3	7	H	WT_K
table	DIN1988.Systeme.TEST_CU.Venturi	I	Einpressdüsen
ref	DIN1988.Systeme.TEST_CU.Venturi	T-VD22
table	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets		Verteilerschrank-Sets
ref	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_11
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_11	0	0	F	1
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_11	0	1	H	T-VS
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_11	0	2	I	0
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_11	1	0	F	2
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_11	1	1	H	T-K22
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_11	1	2	I	0
ref	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_12
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_12	0	0	F	1
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_12	0	1	H	T-VS
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets	VS_12	0	2	I	0
table	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets.Klein		Kleine Verteilerschrank-Sets
ref	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets.Klein	VS_K
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets.Klein	VS_K	0	0	F	1
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets.Klein	VS_K	0	1	H	T-VS
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets.Klein	VS_K	0	2	I	0
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets.Klein	VS_K	1	0	F	1
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets.Klein	VS_K	1	1	H	T-B90
cell	DIN1988.Systeme.TEST_CU.VerteilerSchrankSets.Klein	VS_K	1	2	I	0
table	DIN1988.Systeme.TEST_CU.Wasserzaehler	F	Zähler: Durchfluss in m³/h
row	DIN1988.Systeme.TEST_CU.Wasserzaehler	T-Z3	3.5
row	DIN1988.Systeme.TEST_CU.Wasserzaehler	T-Z1	1.5
row	DIN1988.Systeme.TEST_CU.Wasserzaehler	T-Z4	5.0
row	DIN1988.Systeme.TEST_CU.Wasserzaehler	T-Z2	1.8
table	DIN1988.Systeme.TEST_CU.Zeta.Abzweige	F	Zeta der Abzweige
table	DIN1988.Systeme.TEST_CU.Zeta.Formteile	F	Zeta der Formteile: Wert, Vergleichswert
cell	DIN1988.Systeme.TEST_CU.Zeta.Formteile	T-B90	0	0	F	0.5
cell	DIN1988.Systeme.TEST_CU.Zeta.Formteile	T-B90	0	1	F	0.6
cell	DIN1988.Systeme.TEST_CU.Zeta.Formteile	T-B45	0	0	F	0.25
cell	DIN1988.Systeme.TEST_CU.Zeta.Formteile	T-B45	0	1	F	0.35
)";

constexpr const wchar_t* kHeading = L"Ggf. weiteres Material für Verbindung(en):\n";

std::unique_ptr<vxNetBauteil> Make(int type) {
  return std::unique_ptr<vxNetBauteil>(CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), L""));
}

void Link(vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
  a.setConnectedBauteil(ia, &b);
  b.setConnectedBauteil(ib, &a);
}

}  // namespace

class BillOfMaterialTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    InstallTecStore(tempDir(),
                    "#HER Test\n"
                    "#NUM 90\n#BEZ Bogen 90°\n#TYP Formstück\n#BLK FIT_R90\n#END\n"
                    "#NUM 135\n#BEZ Bogen 45°\n#TYP Formstück\n#BLK FIT_R135\n#END\n"
                    "#NUM 7\n#BEZ Bauteil\n#TYP Druckminderer\n#BLK B_*\n#END\n"
                    "#NUM 8\n#BEZ Zähler\n#TYP Wasserzähler\n#BLK Z_*\n#MMT Wasserzaehler\n#END\n"
                    "#NUM 9\n#BEZ Muffe\n#TYP Formstück\n#BLK M_*\n#MMT Kupplungen\n#END\n"
                    "#NUM 10\n#BEZ Reduzierung\n#TYP Formstück\n#BLK R_*\n#MMT ReduzierungenUebergaenge\n#END\n"
                    "#NUM 11\n#BEZ Strangventil\n#TYP Strangventil\n#BLK SV_*\n#MMT Strangventile\n#END\n"
                    "#NUM 12\n#BEZ Rückflussverhinderer\n#TYP vxRueckfluss\n#BLK RV_*\n#MMD ROHRTEST\n"
                    "#MMT Kupplungen\n#KVD 20:5\n#END\n"
                    "#NUM 13\n#BEZ Rückflussverhinderer\n#TYP vxRueckfluss\n#BLK RU_*\n#MMD USER\n"
                    "#MMT Kupplungen\n#KVD 20:5\n#END\n"
                    "#NUM 14\n#BEZ Filter\n#TYP vxFilter\n#BLK F_*\n#MMD ROHRTEST\n#BSN 25:T-VDX\n#AN1 25:TR!20\n"
                    "#AN2 25:TR!20\n#KVD 25:10\n#END\n"
                    "#NUM 15\n#BEZ Waschtisch\n#TYP Verbraucher\n#STP WT\n#STD WT\n#BLK WT_*\n#END\n"
                    "#NUM 16\n#BEZ Verteiler\n#TYP Verteiler\n#HER ROHRTEST\n#MMT Klein\n#BLK V_*\n#END\n"
                    "#NUM 17\n#BEZ Filter\n#TYP vxFilter\n#BLK G_*\n#MMD ROHRTEST\n#BSN 20:T-K22\n#BSN 25:T-VDX\n"
                    "#KVD 20:5\n#KVD 25:10\n#END\n");

    // The catalogue beside the shipped ones, built by the catalogue generator.
    const std::filesystem::path cat = tempDir() / "cat";
    std::filesystem::create_directories(cat);
    std::ofstream(tempDir() / "ROHRTEST.mmd.txt") << kCatalogue;
    const auto generator = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "matdbgen";
    const std::string command = generator.string() + " '" + (tempDir() / "ROHRTEST.mmd.txt").string() + "' '" +
                                (cat / "ROHRTEST.mmd").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_EQ(matdbSetFolders(CString(cat.c_str()), CString(cat.c_str())), MATDB_OK);
    settings().catalogueKey = L"ROHRTEST";
    settings().catalogueName = L"Rohrtest Katalog";
    tables = std::make_unique<TestPipeTables>();
  }
  void TearDown() override {
    ReleaseRodeVuzeSystem(nullptr);
    tables.reset();
    matdbSetFolders(CString(MATDB_BUILT_DIR), CString(MATDB_BUILT_DIR));
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }

  // Pipes of the copper table; with `material` of the test's pipe system, in protective tubes when
  // `tubes`.
  void useMaterial(bool tubes) {
    tables->table().m_sKatalogKey = L"ROHRTEST";
    if (tubes) tables->table().m_nUsage |= PipeTabBits::kSchutzrohr;
    ASSERT_EQ(matdbSelectCatalog(L"ROHRTEST"), MATDB_OK);
    for (SDim* d = tables->table().GetFirst(); d; d = d->next) {
      if (d->DN == 20) d->hKey = matdbGetKeyHandle(L"TR!20");
      if (d->DN == 25) d->hKey = matdbGetKeyHandle(L"TR!25");
    }
  }
  std::unique_ptr<TwRohr> pipe(int dn, uint16_t medium = MEDIUM_KALT) {
    auto p = std::make_unique<TwRohr>(CString());
    p->setTecData(nullptr);
    p->getDimension().DN = dn;
    p->setMedium(medium);
    p->assignDimension();
    p->addAnschluss(new vxNetAnschluss);
    p->addAnschluss(new vxNetAnschluss);
    return p;
  }
  // A component of the type between pipes of the DNs, its connection texts given.
  std::unique_ptr<vxNetBauteil> between(int type, std::initializer_list<int> dns,
                                        std::initializer_list<const wchar_t*> texts = {},
                                        const wchar_t* recordNumber = L"7") {
    auto c = Make(type);
    vxNetTecData* record = GetTecManager()->findTecDataInFile(L"1988", recordNumber);
    EXPECT_NE(record, nullptr);
    c->setTecData(record);
    c->setMedium(MEDIUM_KALT);
    int i = 0;
    for (int dn : dns) {
      c->addAnschluss(new vxNetAnschluss);
      m_pipes.push_back(pipe(dn));
      Link(*c, i, *m_pipes.back(), 0);
      ++i;
    }
    i = 0;
    for (const wchar_t* t : texts) c->getAnschlussAt(i++)->text = t;
    return c;
  }

  std::unique_ptr<TestPipeTables> tables;
  std::vector<std::unique_ptr<TwRohr>> m_pipes;
};

// The component's own line: generic article number, quantity (given × pieces, at least one piece)
// and the description with the hint on further connection material: one line when all
// connections lead to the same DN with the same connection text, else every connection's line.
TEST_F(BillOfMaterialTest, ComponentLineWithConnectionHint) {
  useMaterial(false);
  struct Case {
    const char* what;
    int type;
    int subType;
    std::initializer_list<int> dns;
    std::initializer_list<const wchar_t*> texts;
    uint16_t pieces;
    double quantity;
    const wchar_t* key;
    float lineQuantity;
    const wchar_t* description;
  };
  const Case cases[] = {
      {"consumer, piece count 0",
       BT_VERBRAUCHER,
       -1,
       {20},
       {},
       0,
       2.5,
       L"ZZ01000020",
       2.5f,
       L"Bauteil\nGgf. weiteres Material für Verbindung(en):\n22 x 1 DN 20"},
      {"uniform pipes, uniform text",
       BT_RADIATOR,
       -1,
       {20, 20},
       {L"PRESS22", L"PRESS22"},
       3,
       1.0,
       L"ZZ24000020",
       3.0f,
       L"Bauteil\nGgf. weiteres Material für Verbindung(en):\n22 x 1 DN 20 auf Press 22"},
      {"two DNs",
       BT_RADIATOR,
       -1,
       {25, 20},
       {},
       1,
       2.0,
       L"ZZ24000025",
       2.0f,
       L"Bauteil\nGgf. weiteres Material für Verbindung(en):\n28 x 1 DN 25 - 22 x 1 DN 20"},
      {"one text of two",
       BT_RADIATOR,
       -1,
       {20, 20},
       {L"", L"PRESS22"},
       1,
       1.0,
       L"ZZ24000020",
       1.0f,
       L"Bauteil\nGgf. weiteres Material für Verbindung(en):\n22 x 1 DN 20 - 22 x 1 DN 20 auf Press 22"},
      {"six ends, one larger",
       BT_RADIATOR,
       -1,
       {25, 20, 20, 20, 20, 20},
       {},
       1,
       1.0,
       L"ZZ24000025",
       1.0f,
       L"Bauteil\nGgf. weiteres Material für Verbindung(en):\n28 x 1 DN 25 - 22 x 1 DN 20 - 22 x 1 DN 20 - "
       L"22 x 1 DN 20 - 22 x 1 DN 20 - 22 x 1 DN 20"},
      {"five ends, the last one's text alone",
       BT_RADIATOR,
       -1,
       {20, 20, 20, 20, 20},
       {L"", L"", L"", L"", L"PRESS22"},
       1,
       1.0,
       L"ZZ24000020",
       1.0f,
       L"Bauteil\nGgf. weiteres Material für Verbindung(en):\n22 x 1 DN 20 - 22 x 1 DN 20 - 22 x 1 DN 20 - "
       L"22 x 1 DN 20 - 22 x 1 DN 20 auf Press 22"},
      {"six uniform ends",
       BT_RADIATOR,
       -1,
       {20, 20, 20, 20, 20, 20},
       {L"PRESS22", L"PRESS22", L"PRESS22", L"PRESS22", L"PRESS22", L"PRESS22"},
       1,
       1.0,
       L"ZZ24000020",
       1.0f,
       L"Bauteil\nGgf. weiteres Material für Verbindung(en):\n22 x 1 DN 20 auf Press 22"},
      {"fitting 50406",
       BT_FORMSTUECK,
       50406,
       {25, 25},
       {},
       1,
       1.0,
       L"ZZ52000025",
       1.0f,
       L"Bauteil\nGgf. weiteres Material für Verbindung(en):\n28 x 1 DN 25"},
      {"other fitting: first letter",
       BT_FORMSTUECK,
       1,
       {25, 25},
       {},
       1,
       1.0,
       L"ZZ18B00025",
       1.0f,
       L"Bauteil\nGgf. weiteres Material für Verbindung(en):\n28 x 1 DN 25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto component = between(c.type, c.dns, c.texts);
    component->setSubType(c.subType);
    component->setPieceCount(c.pieces);
    component->setRohrSystem(m_pipes.back()->getRohrSystem());
    StListeClass list;
    ASSERT_TRUE(component->addBillOfMaterials(list, nullptr, c.quantity));
    ASSERT_EQ(list.GetSize(), 1);
    const StLEntry& line = *list[0];
    EXPECT_EQ(line.articleKey, c.key);
    EXPECT_FLOAT_EQ(line.quantity, c.lineQuantity);
    EXPECT_EQ(line.shortText, c.description);
    EXPECT_EQ(line.unit, L"Stck");
    EXPECT_EQ(line.articleNumber, L"7");  // the record's #NUM
    EXPECT_EQ(line.manufacturer, L"");    // neutral data set
  }
  auto lonely = Make(BT_RADIATOR);
  EXPECT_EQ(lonely->getConnectionMaterialHint(), L"");
}

// A reducing tee, inlet DN 25, branch DN 15, outlet DN 20: its hint names each end's own pipe,
// the outlet its DN 20 (not the inlet's DN 25 again).
TEST_F(BillOfMaterialTest, ReducingTeeNamesItsThreeSizes) {
  useMaterial(false);
  auto tee = between(BT_TSTUECK, {25, 15, 20});
  tee->setRohrSystem(m_pipes.back()->getRohrSystem());
  CString ends[3];
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(m_pipes[m_pipes.size() - 3 + i]->getConnectionDimensionText(tee.get(), ends[i]));
  EXPECT_NE(ends[0], ends[2]);
  EXPECT_EQ(tee->getConnectionMaterialHint(),
            L"Ggf. weiteres Material für Verbindung(en):\n" + ends[0] + L" - " + ends[1] + L" - " + ends[2]);
  EXPECT_NE(ends[0].Find(L"DN 25"), -1) << ends[0].ToUtf8();
  EXPECT_NE(ends[1].Find(L"DN 15"), -1) << ends[1].ToUtf8();
  EXPECT_NE(ends[2].Find(L"DN 20"), -1) << ends[2].ToUtf8();
}

// The lines of the article sets: the hidden article (0x1000) adds none; the coupling's pre-text
// adds a text line before it; quantity = item quantity × the line's quantity; the flag is bit 0.
TEST_F(BillOfMaterialTest, ArticleSetLines) {
  useMaterial(false);
  auto component = between(BT_RADIATOR, {20, 20});
  component->setRohrSystem(m_pipes.back()->getRohrSystem());  // the radiator lists itself only with one
  component->setPieceCount(2);
  component->getArtikelSet(0).Add(1.5f, matdbGetKeyHandle(L"T-K22"), 0);
  component->getArtikelSet(0).Add(1.0f, matdbGetKeyHandle(L"T-X"), 0x1000);
  component->getArtikelSet(1).Add(1.0f, matdbGetKeyHandle(L"T-S22"), 1);
  StListeClass list, material;
  ASSERT_TRUE(component->addBillOfMaterials(list, &material, 1.0));
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_FLOAT_EQ(list[0]->quantity, 2.0f);

  struct Expected {
    float quantity;
    const wchar_t* unit;
    const wchar_t* number;
    const wchar_t* text;
    const wchar_t* key;
    int flag;
  };
  const Expected expected[] = {
      {1.0f, L"_VT", L"", L"Pressfittings aus Kupfer:", L"PMT-K22_0", 0},
      {3.0f, L"Stk", L"T-K22", L"Pressmuffe 22", L"PMT-K22_1", 0},
      {2.0f, L"Stck", L"T-S22", L"Schutztülle 22", L"STT-S22_1", 1},
  };
  ASSERT_EQ(material.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const StLEntry& line = *material[i];
    EXPECT_FLOAT_EQ(line.quantity, expected[i].quantity);
    EXPECT_EQ(line.unit, expected[i].unit);
    EXPECT_EQ(line.articleNumber, expected[i].number);
    EXPECT_EQ(line.shortText, expected[i].text);
    EXPECT_EQ(line.articleKey, expected[i].key);
    EXPECT_EQ(line.alternative, expected[i].flag);
    EXPECT_EQ(line.manufacturer, L"Rohrtest GmbH");
    EXPECT_EQ(line.catalog, L"Rohrtest Katalog");
  }
  StListeClass other;
  EXPECT_EQ(component->listMaterialArticles(L"ROHRTEST", other, 0, 1.0), 2);
  EXPECT_EQ(other.GetSize(), 3);
}

// The accessory lines of a technical-data record: a quantity that is no number at least 0 is named
// with the technical-data faults and its line left out; before, "2abc" was listed as 2 and "-1"
// as -1.
TEST_F(BillOfMaterialTest, TecAccessoryQuantitiesReadWhole) {
  const std::filesystem::path path = tempDir() / "zubehoer.tec";
  std::ofstream(path, std::ios::binary)
      << "#HER ROHRTEST\r\n#NUM 40\r\n#BEZ Ventil\r\n#TYP Strangventil\r\n#BLK ZB_*\r\n"
         "#ZBM 2\r\n#ZBE Stk\r\n#ZBN A1\r\n#ZBT Rosette\r\n"
         "#ZBM 2abc\r\n#ZBE Stk\r\n#ZBN A2\r\n#ZBT Kappe\r\n"
         "#ZBM -1\r\n#ZBE Stk\r\n#ZBN A3\r\n#ZBT Dichtung\r\n"
         "#ZBM 0.5\r\n#ZBE m\r\n#ZBN A4\r\n#ZBT Band\r\n#END\r\n";
  vxNetTecFile file(L"zubehoer", AfxWindowsPath(path.string()), GetBauteilTypeFromName);
  ASSERT_TRUE(file.readFile());
  ASSERT_EQ(1, file.getTecDataCount());
  auto component = between(BT_RADIATOR, {20, 20});
  vxNetTecManager::TakeLoadFaults();
  StListeClass list;
  EXPECT_EQ(2, AddTecAccessoryLines(list, *file.getTecData(0), *component));
  const CStringArray faults = vxNetTecManager::TakeLoadFaults();
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_FLOAT_EQ(list[0]->quantity, 2.0f);
  EXPECT_EQ(list[0]->articleNumber, L"A1");
  EXPECT_FLOAT_EQ(list[1]->quantity, 0.5f);
  EXPECT_EQ(list[1]->articleNumber, L"A4");
  ASSERT_EQ(2, faults.GetSize());
  EXPECT_EQ(CString(L"Datensatz 40, Zubeh\u00f6r A2: Menge = \"2abc\" refused (not a number)"), faults[0]);
  EXPECT_EQ(CString(L"Datensatz 40, Zubeh\u00f6r A3: Menge = \"-1\" refused (must be at least 0)"), faults[1]);
}

// The material from the pipe system: a connection text names its article (no reducer between equal
// sizes: the article itself); pipes in protective tubes add a sleeve per connection (a house
// connection takes the base form). Without a pipe system both sets are emptied and the missing
// material is reported.
TEST_F(BillOfMaterialTest, MaterialFromThePipeSystem) {
  useMaterial(true);
  auto component = between(BT_HAUSANSCHLUSS, {20, 20}, {L"T-K22", L""});
  component->setRohrSystem(m_pipes.back()->getRohrSystem());
  ASSERT_NE(component->getRohrSystem(), nullptr);
  component->getArtikelSet(0).Add(1.0f, matdbGetKeyHandle(L"T-X"), 0);
  component->determineMaterial(0);
  EXPECT_TRUE(component->getArtikelSet(0).IsEmpty());
  CArtikelSet& second = component->getArtikelSet(1);
  std::vector<std::pair<CString, float>> items;
  POSITION pos = second.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = second.GetNext(pos);
    CString key;
    matdbGetKeyText(item->m_hArtikel, key);
    items.emplace_back(key, item->m_fMenge);
  }
  const std::vector<std::pair<CString, float>> expected = {{L"T-K22", 1.0f}, {L"T-S22", 1.0f}, {L"T-S22", 1.0f}};
  EXPECT_EQ(items, expected);

  vxNetContainer* net = RenewNetContainer();
  ASSERT_NE(net, nullptr);
  auto loose = between(BT_RADIATOR, {20});
  loose->getArtikelSet(1).Add(1.0f, matdbGetKeyHandle(L"T-X"), 0);
  loose->determineMaterial(0);
  EXPECT_TRUE(loose->getArtikelSet(1).IsEmpty());
  int missing = 0;
  for (INT_PTR i = 0; i < net->getReports().GetSize(); ++i)
    if (net->getReports().GetAt(i)->title.Find(L"Fehlendes Rohrmaterial") >= 0) ++missing;
  EXPECT_EQ(missing, 1);
  DeleteNetContainer();
}

// A pipe system's tables kept within a scope answer as the catalogue does, found or missing, however
// often asked; what a scope kept ends with it: a table renamed afterwards is looked up anew.
TEST_F(BillOfMaterialTest, SystemTablesKeptWithinAScope) {
  useMaterial(true);
  auto component = between(BT_RADIATOR, {20});
  const CRodeVuzeSystem* system = m_pipes.back()->getRohrSystem();
  ASSERT_NE(system, nullptr);
  const MATHANDLE cold = FindSystemTable(*system, SystemTable::kSleevesCold);
  ASSERT_NE(cold, 0u);
  EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesWarm), 0u);
  {
    const SystemTablesScope kept;
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesCold), cold);
      EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesWarm), 0u);
    }
  }
  ASSERT_EQ(matdbRenameNode(cold, L"Schutztüllen, warm"), MATDB_OK);
  const SystemTablesScope kept;
  EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesCold), 0u);
  EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesWarm), cold);
}

// Taking a chosen article: its name text becomes the component's name and its catalogue's
// manufacturer the data-set name; a sub-network outlet and handle 0 change nothing.
// The bill's reuse scope keeps the pipe systems' tables too: a table renamed while it lives is still
// found under its old name, and under its new one once the scope has ended.
TEST_F(BillOfMaterialTest, BillReuseScopeKeepsTheSystemTables) {
  useMaterial(true);
  auto component = between(BT_RADIATOR, {20});
  const CRodeVuzeSystem* system = m_pipes.back()->getRohrSystem();
  ASSERT_NE(system, nullptr);
  const MATHANDLE cold = FindSystemTable(*system, SystemTable::kSleevesCold);
  ASSERT_NE(cold, 0u);
  {
    const StuecklisteReuseScope bill;
    EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesCold), cold);
    EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesWarm), 0u);
    ASSERT_EQ(matdbRenameNode(cold, L"Schutztüllen, warm"), MATDB_OK);
    EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesCold), cold);
    EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesWarm), 0u);
  }
  EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesCold), 0u);
  EXPECT_EQ(FindSystemTable(*system, SystemTable::kSleevesWarm), cold);
}

TEST_F(BillOfMaterialTest, TakingAnArticle) {
  useMaterial(false);
  const MATHANDLE coupling = matdbGetKeyHandle(L"T-K22");
  struct Case {
    int type;
    MATHANDLE article;
    const wchar_t* name;
    const wchar_t* dataSet;
  };
  for (const Case& c : {Case{BT_RADIATOR, coupling, L"Pressmuffe 22", L"Rohrtest GmbH"},
                        Case{BT_STRANGAUSGANG, coupling, L"alt", L""}, Case{BT_RADIATOR, 0, L"alt", L""}}) {
    SCOPED_TRACE(c.type);
    auto component = Make(c.type);
    component->setName(L"alt");
    component->applyMaterialArticle(c.article);
    EXPECT_EQ(component->getName(), c.name);
    EXPECT_EQ(component->getDataSetName(), c.dataSet);
  }
}

// The section's additional bends: without a bend article one generic line each, its quantity the
// bends times the first component's piece count, its sort key "ZZ16" + DN in three digits for 90°
// and a key of its own for 45° (not the end cap's "ZZ16" + six digits); with a bend article and
// pipes in protective tubes the article line and twice as many sleeves, no generic line; without a
// pipe nothing.
TEST_F(BillOfMaterialTest, SectionBends) {
  struct Line {
    float quantity;
    const wchar_t* number;
    const wchar_t* key;
    const wchar_t* description;  // null: the article's text
  };
  struct Case {
    const char* what;
    bool material;
    bool withPipe;
    int bends90, bends45;
    uint16_t pieces;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {"90° generic", false, true, 2, 0, 3, {{6.0f, L"90", L"ZZ16020", L"Bogen 90°\n(zusätzlich aus Teilstrecken)\n"}}},
      {"45° generic",
       false,
       true,
       0,
       2,
       3,
       {{6.0f, L"135", L"ZZ25000020", L"Bogen 45°\n(zusätzlich aus Teilstrecken)\n"}}},
      // The sleeves of both bend kinds merge into one line: 2 × 1 + 2 × 2.
      {"articles and sleeves",
       true,
       true,
       2,
       1,
       1,
       {{1.0f, L"T-B45", L"BGT-B45_1", nullptr},
        {6.0f, L"T-S22", L"STT-S22_1", nullptr},
        {2.0f, L"T-B90", L"BGT-B90_1", nullptr}}},
      {"no pipe", false, false, 2, 2, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.material) useMaterial(true);
    vxNetTeilstrecke section;
    auto first = between(BT_RADIATOR, {20});
    first->setPieceCount(c.pieces);
    section.addBauteil(first.get());
    if (c.withPipe) section.addBauteil(m_pipes.back().get());
    section.setMedium(MEDIUM_KALT);
    section.getSectionValues().bends90 = c.bends90;
    section.getSectionValues().bends45 = c.bends45;
    section.updateBogenArtikel();
    StListeClass list;
    EXPECT_TRUE(section.addBillOfMaterials(0, list, 1.0));
    ASSERT_EQ(list.GetSize(), static_cast<INT_PTR>(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i) {
      SCOPED_TRACE(i);
      const StLEntry& line = *list[static_cast<INT_PTR>(i)];
      const Line& want = c.lines[i];
      EXPECT_FLOAT_EQ(line.quantity, want.quantity);
      EXPECT_EQ(line.articleNumber, want.number);
      EXPECT_EQ(line.articleKey, want.key);
      if (!want.description) continue;
      EXPECT_EQ(line.shortText, want.description);
      EXPECT_EQ(line.dimensionText, L"22 x 1");
      EXPECT_EQ(line.dimensionValue, 20);
    }
  }
  EXPECT_NE(GetGenericArticleNumber(BT_ABSCHLUSS, -1, L"", 20), L"ZZ25000020");
  EXPECT_EQ(GetGenericArticleNumber(BT_ABSCHLUSS, -1, L"", 20), L"ZZ16000020");
}

// A generic bend line of a section whose pipe is joined at its first connection to another pipe:
// the description names that pipe's connection text t as "t - t" under the connection heading.
TEST_F(BillOfMaterialTest, GenericBendLineNamesTheConnectionBefore) {
  vxNetTeilstrecke section;
  auto own = pipe(20);
  auto before = pipe(25);
  Link(*own, 0, *before, 1);
  section.addBauteil(own.get());
  section.setMedium(MEDIUM_KALT);
  section.getSectionValues().bends90 = 1;
  section.updateBogenArtikel();
  StListeClass list;
  EXPECT_TRUE(section.addBillOfMaterials(0, list, 1.0));
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list[0]->shortText,
            CString(L"Bogen 90°\n(zusätzlich aus Teilstrecken)\n") + kHeading + L"28 x 1 DN 25 - 28 x 1 DN 25\n");
  EXPECT_EQ(list[0]->dimensionText, L"22 x 1");
  EXPECT_EQ(list[0]->articleKey, L"ZZ16020");
}

// The additional bends of a DN 20 section (two 45°, one 90°) take the zeta of the material's bend
// articles when the material zeta tables are on: values 0.25 (45°) and 0.5 (90°) give
// 2 * 0.25 + 0.5 = 1.0, the comparison values 0.35 and 0.6 give 1.3. Off, DIN 1988-300 takes the
// metal reference table (DN 20: 1.6 and 1.0, 4.2) and DIN 1988-3 its fixed 0.3 and 0.7 (1.3);
// SNiP counts no bends at all.
TEST_F(BillOfMaterialTest, AdditionalBendsTakeTheMaterialsZeta) {
  useMaterial(false);
  CMaterialZetaTabellen* zetaTables = GetMaterialZetaTabellen();
  ASSERT_NE(zetaTables, nullptr);
  auto p = pipe(20);
  ASSERT_NE(p->getRohrSystem(), nullptr);
  vxNetTeilstrecke section;
  section.addBauteil(p.get());
  section.getDimension().DN = 20;
  section.getSectionValues().bends45 = 2;
  section.getSectionValues().bends90 = 1;
  struct Case {
    const char* what;
    int standard;
    int mode;  // 0: material tables off
    float zeta;
  };
  const Case cases[] = {
      {"reference table", kStdDin1988_300, 0, 2 * 1.6f + 1.0f},
      {"material values", kStdDin1988_300, 1, 2 * 0.25f + 0.5f},
      {"comparison values", kStdDin1988_300, 2, 2 * 0.35f + 0.6f},
      {"fixed values", kStdDin1988_3, 0, 2 * 0.3f + 0.7f},
      {"fixed values replaced", kStdDin1988_3, 1, 2 * 0.25f + 0.5f},
      {"SNiP", kStdSnip, 1, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GetModuleProfile().manufacturerZeta = c.mode > 0;
    settings().manufacturerZeta = c.mode > 0;
    settings().calculationStandard = c.standard;
    zetaTables->takeSettings();
    zetaTables->setMode(c.mode);
    EXPECT_FLOAT_EQ(section.getBogenZeta(), c.zeta);
  }
  // Only the 90° bend: the 45° article is not asked for.
  section.getSectionValues().bends45 = 0;
  EXPECT_FLOAT_EQ(section.getBogenZeta(), 0.0f);  // still SNiP
  settings().calculationStandard = kStdDin1988_300;
  EXPECT_FLOAT_EQ(section.getBogenZeta(), 0.5f);
  zetaTables->setMode(0);
  zetaTables->forget();
  GetModuleProfile().manufacturerZeta = 0;
  settings().manufacturerZeta = 0;
}

// A fresh-water station with station data lists its article sets instead of its own line: the
// first set's lines name the station's material file, the second set's the component's data set
// and material file; quantity = item quantity × quantity × pieces (1.5 × 1 × 2 = 3). Without
// station data the generic line of the heater ("ZZ02" and the DN of connection 0).
TEST_F(BillOfMaterialTest, HeaterStationListsItsArticleSets) {
  useMaterial(false);
  auto component = between(BT_WASSERERWAERMER, {20, 20});
  auto& heater = dynamic_cast<TwWassererwaermer&>(*component);
  heater.setSubType(TwWassererwaermer::kFrischwasserstation);
  heater.setPieceCount(2);
  heater.setRohrSystem(m_pipes.back()->getRohrSystem());
  heater.setDataSetName(L"Stationsbau");
  heater.setMmdFileName(L"STATION.mmd");
  heater.getArtikelSet(0).Add(1.5f, matdbGetKeyHandle(L"T-K22"), 0);
  heater.getArtikelSet(1).Add(1.0f, matdbGetKeyHandle(L"T-S22"), 0);

  StListeClass generic, genericMaterial;
  ASSERT_TRUE(heater.addBillOfMaterials(generic, &genericMaterial, 1.0));  // no station data yet
  ASSERT_EQ(generic.GetSize(), 1);
  EXPECT_EQ(generic[0]->articleKey, L"ZZ02000020");

  auto* station = new WOHNUNGSSTATION_DATEN;
  station->mmd = L"ROHRTEST";
  heater.setStationsDaten(station);
  StListeClass list, material;
  ASSERT_TRUE(heater.addBillOfMaterials(list, &material, 1.0));
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list[0]->articleNumber, L"T-K22");
  EXPECT_FLOAT_EQ(list[0]->quantity, 3.0f);
  EXPECT_EQ(list[0]->catalog, L"ROHRTEST");
  EXPECT_EQ(list[0]->manufacturer, L"Rohrtest GmbH");
  ASSERT_EQ(material.GetSize(), 1);
  EXPECT_EQ(material[0]->articleNumber, L"T-S22");
  EXPECT_FLOAT_EQ(material[0]->quantity, 2.0f);
  EXPECT_EQ(material[0]->manufacturer, L"Stationsbau");
  EXPECT_EQ(material[0]->catalog, L"STATION.mmd");

  // Without a pipe system nothing is listed.
  heater.setRohrSystem(nullptr);
  StListeClass none;
  EXPECT_FALSE(heater.addBillOfMaterials(none, nullptr, 1.0));
}

// The system separator adds no line of its own when its first article set is empty; its
// connection material names the data set of its pipe system and that data set's manufacturer.
TEST_F(BillOfMaterialTest, SeparatorListsNoLineOfItsOwn) {
  useMaterial(false);
  auto separator = between(BT_SYSTEMTRENNER, {20, 20});
  separator->setRohrSystem(m_pipes.back()->getRohrSystem());
  separator->setDataSetName(L"Trennerbau");
  separator->getArtikelSet(1).Add(2.0f, matdbGetKeyHandle(L"T-S22"), 0);
  StListeClass list, material;
  ASSERT_TRUE(separator->addBillOfMaterials(list, &material, 1.0));
  EXPECT_EQ(list.GetSize(), 0);
  ASSERT_EQ(material.GetSize(), 1);
  EXPECT_EQ(material[0]->shortText, L"T-S22");  // the article's key text
  EXPECT_FLOAT_EQ(material[0]->quantity, 2.0f);
  EXPECT_EQ(material[0]->manufacturer, L"Rohrtest GmbH");
  EXPECT_EQ(material[0]->catalog, L"ROHRTEST");

  // The backflow preventer in the same place lists a line for itself and names its own data set.
  auto preventer = between(BT_RUECKFLUSSVERHINDERER, {20, 20});
  preventer->setRohrSystem(m_pipes.back()->getRohrSystem());
  preventer->setDataSetName(L"Trennerbau");
  preventer->getArtikelSet(1).Add(2.0f, matdbGetKeyHandle(L"T-S22"), 0);
  StListeClass own, ownMaterial;
  ASSERT_TRUE(preventer->addBillOfMaterials(own, &ownMaterial, 1.0));
  EXPECT_EQ(own.GetSize(), 1);
  ASSERT_EQ(ownMaterial.GetSize(), 1);
  EXPECT_EQ(ownMaterial[0]->manufacturer, L"Trennerbau");
  separator->setRohrSystem(nullptr);
  preventer->setRohrSystem(nullptr);
}

namespace {

std::vector<std::pair<CString, float>> Items(const CArtikelSet& set) {
  std::vector<std::pair<CString, float>> items;
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    CString key;
    matdbGetKeyText(item->m_hArtikel, key);
    items.emplace_back(key, item->m_fMenge);
  }
  return items;
}

using ItemList = std::vector<std::pair<CString, float>>;

// "key×quantity" of each item, for the failure messages.
std::string BomItemsText(const ItemList& items) {
  std::string text;
  for (const auto& [key, quantity] : items) text += CString(key).ToUtf8() + "x" + std::to_string(quantity) + " ";
  return text;
}

}  // namespace

// Radiator, hydrant and expansion vessel take the articles their connections name, never sleeves,
// whatever their pipes need; a component with a consumer set on a box gives the box the first of
// its articles only, and all of a single one.
TEST_F(BillOfMaterialTest, ConnectionArticlesOnlyAndTheBox) {
  useMaterial(true);
  for (int type : {BT_RADIATOR, BT_HYDRANT, BT_AUSDEHNUNGSGEFAESS}) {
    SCOPED_TRACE(type);
    auto component = between(type, {20, 20}, {L"T-K22", L""});
    component->setRohrSystem(m_pipes.back()->getRohrSystem());
    component->determineMaterial(0);
    EXPECT_TRUE(component->getArtikelSet(0).IsEmpty());
    EXPECT_EQ(Items(component->getArtikelSet(1)), (ItemList{{L"T-K22", 1.0f}}));
  }

  // The box: a water heater (it keeps no set of its own here) whose articles come from the heater's
  // determination, replaced by a set of three and by a single article.
  const struct {
    ItemList consumerSet;
    ItemList boxTakes;
  } cases[] = {
      {{{L"T-K22", 2.0f}, {L"T-B90", 1.0f}, {L"T-B45", 1.0f}}, {{L"T-K22", 2.0f}}},
      {{{L"T-B90", 3.0f}}, {{L"T-B90", 3.0f}}},
  };
  for (const auto& c : cases) {
    // A stand-in for the consumer: a component whose own determination leaves the set as given.
    class Fixed : public TwRadiator {
     public:
      explicit Fixed(ItemList set) : TwRadiator(CString()), m_set(std::move(set)) { m_typeCode = BT_VERBRAUCHER; }
      void determineMaterial(int) override {
        getArtikelSet(0).RemoveAll();
        for (const auto& [key, quantity] : m_set) getArtikelSet(0).Add(quantity, matdbGetKeyHandle(key), 0);
      }
      ItemList m_set;
    };
    Fixed consumer(c.consumerSet);
    consumer.addAnschluss(new vxNetAnschluss);
    auto box = Make(BT_DOSE);
    box->addAnschluss(new vxNetAnschluss);
    box->addAnschluss(new vxNetAnschluss);
    auto feed = pipe(20);
    Link(*box, 0, *feed, 0);
    Link(*box, 1, consumer, 0);
    box->getArtikelSet(0).Add(1.0f, matdbGetKeyHandle(L"T-X"), 0);
    box->determineMaterial(0);
    EXPECT_EQ(Items(box->getArtikelSet(0)), c.boxTakes);
    EXPECT_TRUE(box->getArtikelSet(1).IsEmpty());
  }
}

// The meter takes the row of its table with the largest flow not above its design value: the
// design flow of 1 l/s is 3.6 m³/h, halved to 1.8 for type 112 (the row of 1.8 itself, not 3.5);
// 0.5 l/s (0.9 m³/h) is below every row and takes the smallest; 2 l/s (3.6 m³/h) takes 3.5. The
// series "USER" takes nothing from the table.
TEST_F(BillOfMaterialTest, MeterRowsByDesignFlow) {
  useMaterial(false);
  const struct {
    double flowLs;
    const wchar_t* series;
    ItemList articles;
  } cases[] = {
      {1.0, L"ROHRTEST", {{L"T-Z2", 1.0f}}},
      {0.5, L"ROHRTEST", {{L"T-Z1", 1.0f}}},
      {2.0, L"ROHRTEST", {{L"T-Z3", 1.0f}}},
      {20.0, L"ROHRTEST", {{L"T-Z4", 1.0f}}},
      {1.0, L"USER", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flowLs);
    auto meter = between(BT_ZAEHLER, {20}, {}, L"8");
    meter->addAnschluss(new vxNetAnschluss);  // open: the other end's size
    meter->setRohrSystem(m_pipes.front()->getRohrSystem());
    meter->setMmdFileName(c.series);
    meter->getDruckverlust().flow = c.flowLs * 0.001;
    meter->determineMaterial(0);
    EXPECT_EQ(Items(meter->getArtikelSet(0)), c.articles);
    // Its press connections fit the 22 x 1 pipes at both ends (the missing DN takes the other's).
    EXPECT_TRUE(meter->getArtikelSet(1).IsEmpty());
  }
}

// A fitting takes the article of its technical-data table that fits its pipes; a table of reducers
// gives the reducer between two sizes; the other table between two sizes gives nothing.
TEST_F(BillOfMaterialTest, FittingFromItsTable) {
  useMaterial(false);
  const struct {
    const wchar_t* record;
    std::initializer_list<int> dns;
    ItemList articles;
    const wchar_t* name;
  } cases[] = {
      {L"9", {20, 20}, {{L"T-K22", 1.0f}}, L"Pressmuffe 22"},
      {L"9", {20}, {{L"T-K22", 1.0f}}, L"Pressmuffe 22"},
      {L"10", {25, 20}, {{L"T-R28", 1.0f}}, L""},
      {L"9", {25, 20}, {}, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(c.record).GetString() << " " << *c.dns.begin() << " of "
                                    << c.dns.size());
    auto fitting = between(BT_FORMSTUECK, c.dns, {}, c.record);
    if (c.dns.size() == 1) fitting->addAnschluss(new vxNetAnschluss);  // open: the other end's size
    fitting->setRohrSystem(m_pipes.front()->getRohrSystem());
    fitting->determineMaterial(0);
    EXPECT_EQ(Items(fitting->getArtikelSet(0)), c.articles);
    if (*c.name) {
      EXPECT_EQ(fitting->getName(), c.name);
    }
  }
}

// The hygiene accessories stored at a consumer: each "ART" of "CABLE" below "TW_HYG" names a
// catalogue and an article key; another root, a leaf without key, a catalogue that is a path and a
// garbled text give none.
TEST(HygieneArticles, ReadFromTheTree) {
  const struct {
    const wchar_t* text;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> articles;
  } cases[] = {
      {L"TW_HYG {\n CABLE {\n  ART = \"ROHRTEST:T-K22\";\n  ART = \"AQUAVIA:HK-1\";\n }\n}\n",
       {{L"ROHRTEST", L"T-K22"}, {L"AQUAVIA", L"HK-1"}}},
      {L"OTHER {\n CABLE {\n  ART = \"ROHRTEST:T-K22\";\n }\n}\n", {}},
      {L"TW_HYG {\n CABLE {\n  ART = \"ROHRTEST\";\n  ART = \"ROHRTEST:T-S22\";\n }\n}\n", {{L"ROHRTEST", L"T-S22"}}},
      {L"TW_HYG {\n CABLE {\n  ART = \"../x:T-K22\";\n  ART = \"C\\\\x:T-K22\";\n  ART = \"/etc:T-K22\";\n }\n}\n", {}},
      {L"TW_HYG {\n CABLE {\n  ART = \"ROHRTEST:T-K22\"", {}},
      {L"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    const auto read = ReadHygieneArticles(c.text);
    ASSERT_EQ(read.GetSize(), static_cast<INT_PTR>(c.articles.size()));
    for (size_t i = 0; i < c.articles.size(); ++i) {
      EXPECT_EQ(read[static_cast<INT_PTR>(i)].catalogue, c.articles[i].first);
      EXPECT_EQ(read[static_cast<INT_PTR>(i)].key, c.articles[i].second);
    }
  }
}

// A consumer not on a wall plate keeps its chosen set and is warned that no material can be
// determined, unless the material setting is "USER"; without pipe system the missing system is
// reported and its set stays.
TEST_F(BillOfMaterialTest, ConsumerWithoutWallPlate) {
  useMaterial(false);
  vxNetContainer* net = RenewNetContainer();
  ASSERT_NE(net, nullptr);
  // The host without an editor (the runner's) has no connecting command: a hint of what to draw.
  const CString plainWarning =
      L"Das Bauteil ist nicht mit Anschlussdose angebunden: eine Anschlussdose an seinem "
      L"Anschlusspunkt zeichnen.";
  // The report list puts the component's kind before the title and its name after the text.
  INT_PTR first = 0;
  auto count = [&](const wchar_t* title, const CString& text) {
    int n = 0;
    for (INT_PTR i = first; i < net->getReports().GetSize(); ++i)
      n += net->getReports().GetAt(i)->title.Find(title) >= 0 &&
           (text.IsEmpty() || net->getReports().GetAt(i)->text.Find(text) == 0);
    return n;
  };
  const struct {
    const wchar_t* catalogueKey;
    bool withSystem;
    int warnings, missing;
  } cases[] = {
      {L"ROHRTEST", true, 1, 0},
      {L"USER", true, 0, 0},
      {L"ROHRTEST", false, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(c.catalogueKey).GetString() << " " << c.withSystem);
    first = net->getReports().GetSize();
    settings().catalogueKey = c.catalogueKey;
    auto consumer = between(BT_VERBRAUCHER, {20});
    consumer->setRohrSystem(c.withSystem ? m_pipes.back()->getRohrSystem() : nullptr);
    consumer->getPartsListTexts().RemoveAll();
    consumer->getPartsListTexts().Add(L"T-K22:2:0");
    matdbSelectCatalog(L"ROHRTEST");
    consumer->determineMaterial(0);
    EXPECT_EQ(Items(consumer->getArtikelSet(0)), (ItemList{{L"T-K22", 2.0f}}));
    EXPECT_EQ(count(L"Fehlerhafte Materialermittlung", plainWarning), c.warnings);
    for (INT_PTR i = first; i < net->getReports().GetSize(); ++i) {
      if (net->getReports().GetAt(i)->text.Find(plainWarning) == 0) {
        EXPECT_EQ(net->getReports().GetAt(i)->kind, 2);
      }
    }
    EXPECT_EQ(count(L"Fehlendes Rohrmaterial", CString()), c.missing);
  }
  DeleteNetContainer();
}

// The tee takes the system's tee for its three pipes (its connections fit: nothing to join) and a
// sleeve at each pipe in a protective tube; an open branch finds no tee and clears the article
// texts.
TEST_F(BillOfMaterialTest, TeeFromTheSystemsTees) {
  const struct {
    bool tubes;
    std::initializer_list<int> dns;
    ItemList articles, connections;
    const wchar_t* name;
  } cases[] = {
      {false, {20, 20, 20}, {{L"T-T22", 1.0f}}, {}, L"Press-T-Stück 22"},
      {false, {20}, {}, {}, L""},
      {true,
       {20, 20, 20},
       {{L"T-T22", 1.0f}},
       {{L"T-S22", 1.0f}, {L"T-S22", 1.0f}, {L"T-S22", 1.0f}},
       L"Press-T-Stück 22"},
  };
  for (const auto& c : cases) {  // the tubes stay once set: that case comes last
    SCOPED_TRACE(testing::Message() << c.tubes << " " << c.dns.size());
    useMaterial(c.tubes);
    auto tee = between(BT_TSTUECK, c.dns);
    while (tee->getAnschlussCount() < 3) tee->addAnschluss(new vxNetAnschluss);
    tee->setRohrSystem(m_pipes.front()->getRohrSystem());
    tee->setName(L"alt");
    tee->setDataSetName(L"alt");
    tee->determineMaterial(0);
    EXPECT_EQ(Items(tee->getArtikelSet(0)), c.articles);
    EXPECT_EQ(Items(tee->getArtikelSet(1)), c.connections);
    EXPECT_EQ(tee->getName(), c.name);
    if (c.articles.empty()) {
      EXPECT_EQ(tee->getDataSetName(), L"");
    }
  }
}

// The balancing valve: with its data set the pipe system's catalogue, its valve's article from the
// table its technical data name, its connections joined to the pipes (22 x 1 fits the press 22,
// the 28 x 1 end the press 28); the name is the article's, the data set stays the catalogue; it
// takes warm sleeves only (the system has none). Without a data set nothing.
TEST_F(BillOfMaterialTest, BalancingValveFromItsCatalogue) {
  useMaterial(true);
  TwArmaturContainer& container = TwArmaturContainer::instance();
  container.removeAll();
  ASSERT_GT(container.loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str())), 0);
  vxVDIArmaturen::vxArmaturenModell* model = container.findKatalogModell(L"STRV");
  ASSERT_NE(model, nullptr);
  vxVDIArmaturen::vxArmatur* catalogued = model->getArmaturAt(0);
  const CString shipped = catalogued->getArtikelNr();
  catalogued->setArtikelNr(L"T-SV22");
  for (const wchar_t* dataSet : {L"ROHRTEST", L""}) {
    SCOPED_TRACE(CString(dataSet).ToUtf8());
    auto component = between(BT_STRANGVENTIL, {20, 25}, {}, L"11");
    auto* valve = dynamic_cast<TwStrangventil*>(component.get());
    ASSERT_NE(valve, nullptr);
    valve->armatur.nId = catalogued->getId();
    valve->setRohrSystem(m_pipes.front()->getRohrSystem());
    valve->setDataSetName(dataSet);
    valve->determineMaterial(0);
    const bool withSet = *dataSet != 0;
    const ItemList expected = withSet ? ItemList{{L"T-SV22", 1.0f}} : ItemList{};
    EXPECT_EQ(Items(valve->getArtikelSet(0)), expected);
    EXPECT_TRUE(valve->getArtikelSet(1).IsEmpty());
    if (withSet) {
      EXPECT_EQ(valve->getName(), L"Strangventil 22");
    }
    EXPECT_EQ(valve->getDataSetName(), dataSet);
  }
  catalogued->setArtikelNr(shipped);
  container.removeAll();
  container.removeKatalog();
}

// The consumer's DN through a wall plate: the plate's pipes give their sizes; pipes of one size
// give it, 22 x 1 beside 28 x 1 give DN 0 with the larger one's diameters (26 and 28 mm); a
// consumer straight on a pipe takes that pipe's size; an open connection ends with -4.
TEST_F(BillOfMaterialTest, ConsumerDimensionThroughTheWallPlate) {
  useMaterial(false);
  const struct {
    std::initializer_list<int> platePipes;  // empty: straight on a DN 20 pipe
    int result;
    double di, da;  // m
  } cases[] = {
      {{20, 20}, 20, 0.020, 0.022},
      {{20, 25}, 0, 0.026, 0.028},
      {{25}, 25, 0.026, 0.028},
      {{}, 20, 0.020, 0.022},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.platePipes.size() << " " << c.result);
    auto consumer = Make(BT_VERBRAUCHER);
    consumer->addAnschluss(new vxNetAnschluss);
    auto plate = Make(BT_DOSE);
    std::vector<std::unique_ptr<TwRohr>> pipes;
    if (c.platePipes.size() == 0) {
      pipes.push_back(pipe(20));
      Link(*consumer, 0, *pipes.back(), 0);
    } else {
      plate->addAnschluss(new vxNetAnschluss);
      Link(*consumer, 0, *plate, 0);
      int i = 1;
      for (int dn : c.platePipes) {
        plate->addAnschluss(new vxNetAnschluss);
        pipes.push_back(pipe(dn));
        Link(*plate, i++, *pipes.back(), 0);
      }
    }
    EXPECT_EQ(consumer->assignDimension(), c.result);
    EXPECT_EQ(consumer->getDimension().DN, c.result);
    EXPECT_NEAR(consumer->getDimension().innerDiameter, c.di, 1e-12);
    EXPECT_NEAR(consumer->getDimension().outerDiameter, c.da, 1e-12);
  }
  auto open = Make(BT_VERBRAUCHER);
  open->addAnschluss(new vxNetAnschluss);
  EXPECT_EQ(open->assignDimension(), -4);
}

// The product of a catalogue product class is found by the nominal size the user fixed, kept in
// the component record of the drawing: a filter between two DN 20 pipes whose saved record holds DN
// 25 takes the DN 25 variant T-VDX after the drawing was saved and opened again; with no fixed size
// (0) the variant for the flow (none) and the larger pipe DN 20 is T-K22.
TEST_F(BillOfMaterialTest, ProductByTheStoredNominalSizeOfAReopenedDrawing) {
  useMaterial(false);
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType kind : kComponentRecordKinds) kinds.Add(kind);
  vxNetTecData* record = GetTecManager()->findTecDataInFile(L"1988", L"17");
  ASSERT_NE(record, nullptr);
  const struct {
    int stored;
    const wchar_t* product;
  } cases[] = {{25, L"T-VDX"}, {0, L"T-K22"}};
  std::vector<CString> ids;
  for (const auto& c : cases) {
    ids.push_back(apparatus_test::AppendLine());
    TwFilter filter(ids.back());
    filter.setDefaults();
    filter.setTecData(record);
    filter.nominalDn = c.stored;
    ASSERT_TRUE(filter.saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen());
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cases[i].stored);
    TwFilter filter(ids[i]);
    filter.setDefaults();
    filter.setTecData(record);
    filter.setMedium(MEDIUM_KALT);
    ASSERT_TRUE(filter.loadXData(kinds));
    EXPECT_EQ(filter.nominalDn, cases[i].stored);
    for (int k = 0; k < 2; ++k) {
      filter.addAnschluss(new vxNetAnschluss);
      m_pipes.push_back(pipe(20));
      Link(filter, k, *m_pipes.back(), 0);
    }
    filter.setRohrSystem(m_pipes.front()->getRohrSystem());
    filter.assignDimension();
    filter.determineMaterial(0);
    EXPECT_EQ(Items(filter.getArtikelSet(0)), (ItemList{{cases[i].product, 1.0f}}))
        << BomItemsText(Items(filter.getArtikelSet(0)));
  }
}

// The consumer's connection-set dialog refuses, each with its message and result 2: no wall plate
// (with and without pipe system), a plate whose pipes have no pipe system, a plate without pipes,
// and a plate whose system has no consumer set for the fixture.
TEST_F(BillOfMaterialTest, ConsumerConnectionDialogRefusals) {
  const struct {
    const char* what;
    bool material;  // pipes of the test's pipe system
    int plate;      // -1 straight on the pipe, else the plate's pipe count
    bool ownSystem;
    const wchar_t* message;
  } cases[] = {
      // the pipe system, once given to the pipes' table, stays: the case without comes first
      {"plate, pipes without system", false, 1, false, L"wenn vorher einmal Material ermittelt wurde"},
      {"on a pipe, with system", true, -1, true, L"Verbraucher hat keine Anschlussdose!"},
      {"on a pipe, without", true, -1, false, L"Die Einbauart wurde an diesem Bauteil nicht zugewiesen!"},
      {"plate without pipes", true, 0, true, L"Wandscheibe ohne Anschluss an Rohr gefunden!"},
      {"no consumer set", true, 2, false, L"konnte kein Artikelset"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.material) useMaterial(false);
    auto consumer = between(BT_VERBRAUCHER, {}, {});
    consumer->addAnschluss(new vxNetAnschluss);
    auto plate = Make(BT_DOSE);
    std::vector<std::unique_ptr<TwRohr>> pipes;
    if (c.plate < 0) {
      pipes.push_back(pipe(20));
      Link(*consumer, 0, *pipes.back(), 0);
    } else {
      plate->addAnschluss(new vxNetAnschluss);
      Link(*consumer, 0, *plate, 0);
      for (int i = 1; i <= c.plate; ++i) {
        plate->addAnschluss(new vxNetAnschluss);
        pipes.push_back(pipe(20, i == 1 ? MEDIUM_KALT : MEDIUM_WARM));
        Link(*plate, i, *pipes.back(), 0);
      }
    }
    CRodeVuzeSystem* system = nullptr;
    if (c.material && !pipes.empty()) system = pipes.front()->getRohrSystem();
    if (c.material && pipes.empty()) system = GetStandardRodeVuzeSystem(L"DIN1988");
    consumer->setRohrSystem(c.ownSystem ? system : nullptr);
    driver.Answer(IDOK, c.message);
    EXPECT_EQ(consumer->showConnectionDialog(nullptr), 2);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_TRUE(consumer->getPartsListTexts().IsEmpty());
  }
}

// The shipped press system: sleeves of both media for each pipe size (the 26 x 3,0 pipe is DN 20),
// the inliner head fitting for the run 26 x 3,0 with the inliner 16 x 2,0, the hygiene accessory
// by its key, and meters by design flow (the meter is sized on half of it: 1 l/s → 1.8 m³/h below
// every row takes the smallest; 2.5 → 4.5 takes Q3 4; 4 → 7.2 takes 6.3; 6 → 10.8 takes 10).
TEST_F(BillOfMaterialTest, ShippedPressSystemTables) {
  ASSERT_EQ(matdbSetFolders(CString(MATDB_BUILT_DIR), CString(MATDB_BUILT_DIR)), MATDB_OK);
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  settings().catalogueKey = L"AQUAVIA";
  CRodeVuzeSystem* system = GetStandardRodeVuzeSystem(L"DIN1988");
  ASSERT_NE(system, nullptr);
  const auto key = [](const wchar_t* text) { return matdbGetKeyHandle(text); };
  const auto fitting = [&](MATHANDLE table, const wchar_t* a, const wchar_t* b) {
    MATHANDLE pair[2] = {key(a), key(b)};
    MATHANDLE found[2] = {0, 0};
    MATHANDLE article = 0;
    CString text;
    if (table && system->FindKupplung(article, table, pair, found, true, false) && article)
      matdbGetKeyText(article, text);
    return text;
  };
  const MATHANDLE cold = FindSystemTable(*system, SystemTable::kSleevesCold);
  const MATHANDLE warm = FindSystemTable(*system, SystemTable::kSleevesWarm);
  ASSERT_NE(cold, 0u);
  ASSERT_NE(warm, 0u);
  const struct {
    const wchar_t* pipe;
    const wchar_t* cold;
    const wchar_t* warm;
  } sleeves[] = {{L"RL01!12", L"AQV-STK16", L"AQV-STW16"},
                 {L"RL01!15", L"AQV-STK20", L"AQV-STW20"},
                 {L"RL01!20", L"AQV-STK26", L"AQV-STW26"},
                 {L"RL01!25", L"AQV-STK32", L"AQV-STW32"}};
  for (const auto& s : sleeves) {
    EXPECT_EQ(fitting(cold, s.pipe, s.pipe), s.cold);
    EXPECT_EQ(fitting(warm, s.pipe, s.pipe), s.warm);
  }
  const MATHANDLE inliner = FindSystemTableNamed(*system, L"Bauteile.Inlinerformstuecke");
  ASSERT_NE(inliner, 0u);
  EXPECT_EQ(fitting(inliner, L"RL01!20", L"RL01!12"), L"AQV-IK2616");
  EXPECT_EQ(fitting(inliner, L"RL01!25", L"RL01!12"), L"AQV-IK3216");
  EXPECT_EQ(fitting(inliner, L"RL01!15", L"RL01!12"), L"");
  CString hygiene;
  ASSERT_EQ(matdbGetArticleText(matdbGetKeyHandle(L"AQV-HYG1"), hygiene), MATDB_OK);
  EXPECT_EQ(hygiene, L"Hygienespül-Anschlussset");

  const struct {
    double flowLs;
    const wchar_t* article;
  } meters[] = {{1.0, L"AQV-WZ25"}, {2.5, L"AQV-WZ40"}, {4.0, L"AQV-WZ63"}, {6.0, L"AQV-WZ100"}};
  for (const auto& m : meters) {
    SCOPED_TRACE(m.flowLs);
    matdbSelectCatalog(L"AQUAVIA");
    auto meter = between(BT_ZAEHLER, {20}, {}, L"8");
    meter->addAnschluss(new vxNetAnschluss);
    for (SDim* d = tables->table().GetFirst(); d; d = d->next)
      if (d->DN == 20) d->hKey = key(L"RL01!20");
    m_pipes.back()->assignDimension();
    meter->setRohrSystem(system);
    meter->setMmdFileName(L"AQUAVIA");
    meter->getDruckverlust().flow = m.flowLs * 0.001;
    meter->determineMaterial(0);
    EXPECT_EQ(Items(meter->getArtikelSet(0)), (ItemList{{m.article, 1.0f}}));
  }
}

// The inliner head: with inliner pipes allowed and an inliner at the tee's section, a tee of the
// head subtype takes the head fitting for its run (28 x 1) and the inliner pipe (22 x 1, the size
// the run pipe names for it); another subtype, inliners not allowed or no inliner at the section
// take none.
TEST_F(BillOfMaterialTest, InlinerHeadFittingOfTheTee) {
  useMaterial(false);
  const struct {
    bool allowed;
    bool atSection;
    int32_t subType;
    bool head;
  } cases[] = {
      {true, true, TwTStueck::kInlinerKopf, true},
      {true, true, -1, false},
      {false, true, TwTStueck::kInlinerKopf, false},
      {true, false, TwTStueck::kInlinerKopf, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.allowed << c.atSection << c.subType);
    settings().inlinerCirculation = c.allowed ? 1 : 0;
    settings().pipeDimensionQueryDn = 21;  // the run names its 22 x 1 entry (DN 20) for the inliner
    vxNetTeilstrecke section;
    if (c.atSection) {
      CRohrDimension inliner;
      inliner.DN = 20;
      section.getDimension().setInliner(inliner);
    }
    auto tee = between(BT_TSTUECK, {25, 20, 25});
    tee->setSubType(c.subType);
    tee->setRohrSystem(m_pipes.front()->getRohrSystem());
    section.addBauteil(tee.get());
    tee->setOwner(&section);
    tee->determineMaterial(0);
    bool head = false;
    for (const auto& [key, quantity] : Items(tee->getArtikelSet(0)))
      head = head || (key == L"T-IK28" && quantity == 1.0f);
    EXPECT_EQ(head, c.head);
    tee->setOwner(nullptr);
  }
}

// A fresh-water station with its record takes the record's articles and joins its connection
// article of each connected medium to that pipe: cold in, a 28 x 1 end ("TR!25"), needs the reducer
// 28 x 22 onto the 22 x 1 pipe, hot out "PRESS22" fits as it is. With the material setting "USER" only the
// record's articles. A heater without station takes the base material (its connection's article).
TEST_F(BillOfMaterialTest, HeaterStationRecordAndBaseMaterial) {
  useMaterial(false);
  for (const wchar_t* material : {L"ROHRTEST", L"USER"}) {
    SCOPED_TRACE(CString(material).ToUtf8());
    settings().catalogueKey = material;
    auto component = between(BT_WASSERERWAERMER, {20});
    component->addAnschluss(new vxNetAnschluss);
    m_pipes.push_back(pipe(20, MEDIUM_WARM));
    Link(*component, 1, *m_pipes.back(), 0);
    auto& heater = dynamic_cast<TwWassererwaermer&>(*component);
    heater.setSubType(TwWassererwaermer::kFrischwasserstation);
    heater.setRohrSystem(m_pipes.front()->getRohrSystem());
    auto* station = new WOHNUNGSSTATION_DATEN;
    station->mmd = L"ROHRTEST";
    station->zusArtikel.Add({2.0, L"T-K22", 0});
    station->twPwcIn = L"TR!25";
    station->twPwhOut = L"PRESS22";
    heater.setStationsDaten(station);
    heater.determineMaterial(0);
    EXPECT_EQ(Items(heater.getArtikelSet(0)), (ItemList{{L"T-K22", 2.0f}}));
    const ItemList joined = CString(material) == L"USER" ? ItemList{} : ItemList{{L"T-R28", 1.0f}};
    EXPECT_EQ(Items(heater.getArtikelSet(1)), joined);
  }
  settings().catalogueKey = L"ROHRTEST";
  auto plain = between(BT_WASSERERWAERMER, {20}, {L"T-K22"});
  plain->setRohrSystem(m_pipes.front()->getRohrSystem());
  plain->determineMaterial(0);
  EXPECT_TRUE(plain->getArtikelSet(0).IsEmpty());
  EXPECT_EQ(Items(plain->getArtikelSet(1)), (ItemList{{L"T-K22", 1.0f}}));
}

// The flow divider. Kind 1 (a nozzle of the HRNK catalogue): the nozzle of the "Venturi" table for
// the inlet's DN 20 (T-VD22, its press 22 ends are dimension 20) and, as the two ring adapters, the
// system's tee for the runs and ring A (all 22 x 1: T-T22, quantity 2; every pipe fits its press 22
// ends). Another kind with a material article takes that article and joins its plain 22 ends: the
// 28 x 1 inlet by the reducer T-R28, the 22 x 1 outlet as it is. Without either nothing, and the
// article names are cleared.
TEST_F(BillOfMaterialTest, FlowDividerByKind) {
  useMaterial(false);
  const struct {
    const char* what;
    std::initializer_list<int> dns;  // inlet, outlet, ring B, ring A
    bool nozzle;
    const wchar_t* materialArticle;
    ItemList articles, connections;
  } cases[] = {
      {"nozzle", {20, 20, 20, 20}, true, nullptr, {{L"T-VD22", 1.0f}}, {{L"T-T22", 2.0f}}},
      {"material article", {25, 20, 20, 20}, false, L"T-VDX", {{L"T-VDX", 1.0f}}, {{L"T-R28", 1.0f}}},
      {"neither", {20, 20, 20, 20}, false, nullptr, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto component = between(BT_VENTURIDUESE, c.dns);
    auto* divider = dynamic_cast<TwVenturiDuese*>(component.get());
    ASSERT_NE(divider, nullptr);
    divider->getAnschlussAt(0)->flowDirection = 0;
    divider->getAnschlussAt(1)->flowDirection = 1;
    divider->setRohrSystem(m_pipes.back()->getRohrSystem());
    if (c.nozzle) {
      divider->articleCode = L"HRNK";
      divider->tecArmatur.setZetaFromEntry(L"20:2.5");
    }
    if (c.materialArticle) {
      divider->articleCode = L"FRRW";
      divider->article = matdbGetKeyHandle(c.materialArticle);
    }
    ASSERT_EQ(divider->isBauart(1), c.nozzle);
    divider->setName(L"alt");
    divider->setDataSetName(L"alt");
    divider->determineMaterial(0);
    EXPECT_EQ(Items(divider->getArtikelSet(0)), c.articles) << BomItemsText(Items(divider->getArtikelSet(0)));
    EXPECT_EQ(Items(divider->getArtikelSet(1)), c.connections) << BomItemsText(Items(divider->getArtikelSet(1)));
    EXPECT_EQ(divider->getName(), c.articles.empty() ? CString() : CString(L"alt"));
  }
}

// The manifold of three connections (inlet 22 x 1, outlets 15 x 1 and 28 x 1) takes its cabinet
// set: under HARNEK the system's set by its outlets ("1" for DN 12, "2" for DN 25: VS_12); by the
// kept key of its own system the table's first set (VS_11); a kept key of another system is
// dropped with the saved articles; without a key the partner's saved set; a manifold whose data set
// is the settings' catalogue takes the set table its data name ("Klein": VS_K). The set's outlet end
// (a plain 22 end) meets the 28 x 1 outlet through T-R28; the 15 x 1 pipe has no key and needs nothing.
// A drawn block's points name no kind: the manifold takes its pipes' system all the same (the HARNEK
// set again). Between pipes of no system: the report and no material.
TEST_F(BillOfMaterialTest, ManifoldCabinetSets) {
  useMaterial(false);
  vxNetContainer* net = RenewNetContainer();
  ASSERT_NE(net, nullptr);
  CDrawingVariableList& kept = GetManufacturerSystems();
  std::vector<CString> before;
  for (INT_PTR i = 0; i < kept.GetSize(); ++i) before.push_back(kept.GetAt(i));
  const INT_PTR own = kept.AddUnique(L"DIN1988.Systeme.TEST_CU.VerteilerSchrankSets");
  const INT_PTR other = kept.AddUnique(L"DIN1988.Systeme.ANDERS.VerteilerSchrankSets");
  const CString savedEdition = GetModuleProfile().catalogueKey;
  const double savedRadius = settings().manifoldSearchRadius;
  const struct {
    const char* what;
    const wchar_t* edition;
    const wchar_t* record;
    INT_PTR key;
    const wchar_t* saved;
    const wchar_t* partnerSaved;
    bool kinds;
    ItemList articles, connections;
    int missing;
    bool systems = true;
  } cases[] = {
      {"HARNEK", L"HARNEK", L"7", -1, nullptr, nullptr, true, {{L"T-VS", 1.0f}}, {{L"T-R28", 1.0f}}, 0},
      {"kept key", L"", L"7", own, nullptr, nullptr, true, {{L"T-VS", 1.0f}, {L"T-K22", 2.0f}}, {{L"T-R28", 1.0f}}, 0},
      {"key of another system", L"", L"7", other, L"T-B90:1:0", nullptr, true, {}, {}, 0},
      {"partner's set", L"", L"7", -1, nullptr, L"T-B45:3:0", true, {{L"T-B45", 3.0f}}, {}, 0},
      {"the data's table",
       L"",
       L"16",
       -1,
       nullptr,
       nullptr,
       true,
       {{L"T-VS", 1.0f}, {L"T-B90", 1.0f}},
       {{L"T-R28", 1.0f}},
       0},
      {"no outlet kinds", L"HARNEK", L"7", -1, nullptr, nullptr, false, {{L"T-VS", 1.0f}}, {{L"T-R28", 1.0f}}, 0},
      {"pipes of no system", L"HARNEK", L"7", -1, nullptr, nullptr, false, {}, {}, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GetModuleProfile().catalogueKey = c.edition;
    settings().manifoldSearchRadius = c.partnerSaved ? 1.0 : 0.0;
    auto component = between(BT_VERTEILER, {20, 12, 25}, {}, c.record);
    auto* manifold = dynamic_cast<TwVerteiler*>(component.get());
    ASSERT_NE(manifold, nullptr);
    // The small outlet pipe as DN 12 (its size has no key of the test's system).
    m_pipes[m_pipes.size() - 2]->getDimension().DN = 12;
    for (int i = 0; i < 3; ++i) {
      manifold->getAnschlussAt(i)->flowDirection = i == 0 ? 0 : 1;
      manifold->getAnschlussAt(i)->kindNumber = c.kinds ? i : -1;
      if (!c.systems) m_pipes[m_pipes.size() - 3 + i]->setRohrSystem(nullptr);
    }
    manifold->setIndex = static_cast<int32_t>(c.key);
    manifold->getPartsListTexts().RemoveAll();
    if (c.saved) manifold->getPartsListTexts().Add(c.saved);
    auto section = std::make_unique<vxNetTeilstrecke>();
    TwVerteiler partner{CString()};
    partner.setMedium(MEDIUM_WARM);
    if (c.partnerSaved) {
      partner.getPartsListTexts().Add(c.partnerSaved);
      section->addBauteil(&partner);
      net->getTeilstrecken().Add(section.get());
    }
    const INT_PTR first = net->getReports().GetSize();
    manifold->determineMaterial(0);
    EXPECT_EQ(Items(manifold->getArtikelSet(0)), c.articles) << BomItemsText(Items(manifold->getArtikelSet(0)));
    EXPECT_EQ(Items(manifold->getArtikelSet(1)), c.connections) << BomItemsText(Items(manifold->getArtikelSet(1)));
    int missing = 0;
    for (INT_PTR i = first; i < net->getReports().GetSize(); ++i)
      missing += net->getReports().GetAt(i)->title.Find(L"Fehlendes Rohrmaterial") >= 0;
    EXPECT_EQ(missing, c.missing);
    net->getTeilstrecken().RemoveAll();
    manifold->partnerManifold = nullptr;
  }
  GetModuleProfile().catalogueKey = savedEdition;
  settings().manifoldSearchRadius = savedRadius;
  kept.RemoveAll();
  for (const CString& entry : before) kept.AddUnique(entry);
  DeleteNetContainer();
}

// The bill lines of manifolds (inlet 22 x 1, outlets 28 x 1): a single one without a set gets its
// generic line (ZZ05 and the inlet's DN 20); a double manifold's set is listed once, by the manifold
// the partner search left unmarked; a pair without a set lists each manifold on its own generic line.
TEST_F(BillOfMaterialTest, ManifoldBillLines) {
  useMaterial(false);
  const wchar_t* generic =
      L"Bauteil\nGgf. weiteres Material für Verbindung(en):\n22 x 1 DN 20 - 28 x 1 DN 25 - 28 x 1 DN 25";
  const auto manifold = [&](uint16_t medium) {
    auto component = between(BT_VERTEILER, {20, 25, 25});
    component->setMedium(medium);
    for (int i = 0; i < 3; ++i) component->getAnschlussAt(i)->flowDirection = i == 0 ? 0 : 1;
    return component;
  };
  const auto lines = [](vxNetBauteil& m) {
    StListeClass list;
    const bool listed = m.addBillOfMaterials(list, nullptr, 1.0);
    std::vector<std::pair<CString, CString>> got;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) got.emplace_back(list[i]->articleKey, list[i]->shortText);
    EXPECT_EQ(listed, !got.empty());
    return got;
  };
  using Lines = std::vector<std::pair<CString, CString>>;
  {
    SCOPED_TRACE("single, no set");
    auto single = manifold(MEDIUM_KALT);
    EXPECT_EQ(lines(*single), (Lines{{L"ZZ05000020", generic}}));
  }
  for (const bool set : {false, true}) {
    SCOPED_TRACE(set ? "pair with a set" : "pair without a set");
    auto cold = manifold(MEDIUM_KALT);
    auto hot = manifold(MEDIUM_WARM);
    auto* first = dynamic_cast<TwVerteiler*>(cold.get());
    auto* second = dynamic_cast<TwVerteiler*>(hot.get());
    ASSERT_TRUE(first && second);
    first->partnerManifold = second;
    second->partnerManifold = first;
    second->setVisited(true);
    if (set) first->getArtikelSet(0).Add(1.0f, matdbGetKeyHandle(L"T-VS"), 0);
    const Lines own = set ? Lines{{L"Verteilerbalken_1", L"T-VS"}} : Lines{{L"ZZ05000020", generic}};
    EXPECT_EQ(lines(*first), own);
    EXPECT_EQ(lines(*second), (set ? Lines{} : Lines{{L"ZZ05000020", generic}}));
  }
}

// Under the HARNEK edition a manifold whose pipe system has no cabinet sets (the test's catalogue,
// its table renamed) is reported once as a warning and takes no articles.
TEST_F(BillOfMaterialTest, ManifoldWithoutCabinetSetsIsReported) {
  useMaterial(false);
  vxNetContainer* net = RenewNetContainer();
  ASSERT_NE(net, nullptr);
  const CString savedEdition = GetModuleProfile().catalogueKey;
  const double savedRadius = settings().manifoldSearchRadius;
  GetModuleProfile().catalogueKey = L"HARNEK";
  settings().manifoldSearchRadius = 0.0;
  auto component = between(BT_VERTEILER, {20, 12, 25});
  auto* manifold = dynamic_cast<TwVerteiler*>(component.get());
  ASSERT_NE(manifold, nullptr);
  for (int i = 0; i < 3; ++i) {
    manifold->getAnschlussAt(i)->flowDirection = i == 0 ? 0 : 1;
    manifold->getAnschlussAt(i)->kindNumber = i;
  }
  MATHANDLE sets = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.Systeme.TEST_CU.VerteilerSchrankSets", sets), MATDB_OK);
  ASSERT_EQ(matdbRenameNode(sets, L"KeineSchrankSets"), MATDB_OK);
  const INT_PTR first = net->getReports().GetSize();
  manifold->determineMaterial(0);
  EXPECT_TRUE(Items(manifold->getArtikelSet(0)).empty()) << BomItemsText(Items(manifold->getArtikelSet(0)));
  EXPECT_TRUE(Items(manifold->getArtikelSet(1)).empty()) << BomItemsText(Items(manifold->getArtikelSet(1)));
  int found = 0;
  for (INT_PTR i = first; i < net->getReports().GetSize(); ++i) {
    const auto* report = net->getReports().GetAt(i);
    // The title after the element word of the record ("Bauteil").
    if (report->title != L"Bauteil: Fehlerhaftes Rohrmaterial") continue;
    ++found;
    EXPECT_EQ(report->kind, 1);
    EXPECT_EQ(report->level, 23);
    EXPECT_EQ(report->text.Find(L"Zu dem gewählten Rohrsystem gibt es keinen Verteiler."), 0) << report->text.ToUtf8();
  }
  EXPECT_EQ(found, 1);
  GetModuleProfile().catalogueKey = savedEdition;
  settings().manifoldSearchRadius = savedRadius;
  DeleteNetContainer();
}

// Products of the technical data's size variants. A backflow preventer whose variant has no article
// key takes the article of its table ("Kupplungen") that fits both 22 x 1 pipes, T-K22, whose press
// 22 ends fit the pipes as they are; between 22 x 1 and 28 x 1 no coupling fits and nothing is
// taken; the series "USER" gives nothing. A filter between a 28 x 1 pipe and an open end is joined
// as 25/25: its product T-VDX has plain 22 ends, each joined to a 28 x 1 pipe by the reducer T-R28.
TEST_F(BillOfMaterialTest, CatalogueProductsOfTheSizeVariants) {
  useMaterial(false);
  const struct {
    const char* what;
    int type;
    const wchar_t* record;
    std::initializer_list<int> dns;
    int nominal;
    ItemList articles, connections;
  } cases[] = {
      {"preventer, table search", BT_RUECKFLUSSVERHINDERER, L"12", {20, 20}, 20, {{L"T-K22", 1.0f}}, {}},
      {"preventer, no coupling fits", BT_RUECKFLUSSVERHINDERER, L"12", {20, 25}, 20, {}, {}},
      {"preventer of the series USER", BT_RUECKFLUSSVERHINDERER, L"13", {20, 20}, 20, {}, {}},
      {"filter, open end", BT_FILTER, L"14", {25}, 25, {{L"T-VDX", 1.0f}}, {{L"T-R28", 1.0f}, {L"T-R28", 1.0f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto component = between(c.type, c.dns, {}, c.record);
    while (component->getAnschlussCount() < 2) component->addAnschluss(new vxNetAnschluss);
    auto* valve = dynamic_cast<TwKatalogArmatur*>(component.get());
    ASSERT_NE(valve, nullptr);
    valve->nominalDn = c.nominal;
    valve->setRohrSystem(m_pipes.front()->getRohrSystem());
    valve->assignDimension();
    valve->determineMaterial(0);
    EXPECT_EQ(Items(valve->getArtikelSet(0)), c.articles) << BomItemsText(Items(valve->getArtikelSet(0)));
    EXPECT_EQ(Items(valve->getArtikelSet(1)), c.connections) << BomItemsText(Items(valve->getArtikelSet(1)));
  }
}

// The consumer's connection-set dialog on a wall plate whose system has the washbasin's set: OK
// keeps the set (the coupling T-K22 of the set "WT") in the saved strings, takes the plate's
// connection kind and lowers the network state to 3; Cancel keeps nothing.
TEST_F(BillOfMaterialTest, ConsumerConnectionDialogTakesTheSet) {
  useMaterial(false);
  for (const UINT button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button);
    auto consumer = between(BT_VERBRAUCHER, {}, {}, L"15");
    consumer->addAnschluss(new vxNetAnschluss);
    auto plate = Make(BT_DOSE);
    plate->addAnschluss(new vxNetAnschluss);
    Link(*consumer, 0, *plate, 0);
    std::vector<std::unique_ptr<TwRohr>> pipes;
    for (int i = 1; i <= 2; ++i) {
      plate->addAnschluss(new vxNetAnschluss);
      pipes.push_back(pipe(20, i == 1 ? MEDIUM_KALT : MEDIUM_WARM));
      Link(*plate, i, *pipes.back(), 0);
    }
    consumer->setRohrSystem(pipes.front()->getRohrSystem());
    auto* tap = dynamic_cast<TwVerbraucher*>(consumer.get());
    ASSERT_NE(tap, nullptr);
    tap->anschlussartDose = -1;
    settings().networkState = 5;
    driver.ExpectDialog(2112u).Press(button);
    EXPECT_EQ(consumer->showConnectionDialog(nullptr), button == IDOK ? 1 : 2);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    if (button == IDOK) {
      ASSERT_EQ(consumer->getPartsListTexts().GetSize(), 1);
      EXPECT_EQ(consumer->getPartsListTexts()[0].Left(6), L"T-K22:");
      EXPECT_GE(tap->anschlussartDose, 0);
      EXPECT_LE(settings().networkState, 3);
    } else {
      EXPECT_TRUE(consumer->getPartsListTexts().IsEmpty());
      EXPECT_EQ(tap->anschlussartDose, -1);
      EXPECT_EQ(settings().networkState, 5);
    }
  }
}
