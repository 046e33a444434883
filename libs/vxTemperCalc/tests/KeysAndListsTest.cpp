// System keys written and read back, the catalogue lists, the element plates
// and the result attributes, on the test catalogue.
#include <filesystem>

#include "FhkCatalogFixture.h"
#include "corebase/BetaCode.h"
#include "corebase/DataTree.h"
#include "vxTemperCalc/vxFhkMmdSysUtil.h"

namespace {

// Converts the list to UTF-8 strings, so that one comparison checks content, order and length
// together and gtest can print both sides when they differ.
std::vector<std::string> Names(const CStringArray& a) {
  std::vector<std::string> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i].ToUtf8());
  return v;
}

}  // namespace

// Writes three kinds of key from handles, checks their exact text and reads them back. Comparing
// handles afterwards shows that a key leads to the same records, not merely to records with
// similar names.
TEST_F(FhkCatalogTest, KeysRoundTrip) {
  const CMatTable group(m_group);
  const MATHANDLE sys = SystemTable(L"SYS_A");
  const MATHANDLE r16 = matdbGetKeyHandle(L"R16");
  ASSERT_TRUE(sys && r16);

  const CString bauteilKey = vxFhkMmdSysUtil::getFhkSystemKeyForBauteil(group, 1, sys, r16);
  EXPECT_EQ(bauteilKey, CString(L"FHKTEST:FHK_NASS:1:SYS_A:R16"));
  // The numbers are written with one decimal: 2.26 becomes 2.3 and 7 becomes 7.0. The four empty
  // fields after R16 are the places where a laying key has its pattern, number, plate table and
  // plate, so the fields after them keep their positions.
  const CString flaeche = vxFhkMmdSysUtil::getFhkSystemKeyForVerlegeflaeche(group, 0, sys, r16, 102, L"Bad", 2.26, 7);
  EXPECT_EQ(flaeche, CString(L"FHKTEST:FHK_NASS:0:SYS_A:R16:::::102:Bad:2.3:7.0"));
  const MATHANDLE plates = Table(L"Verlegeplatten.SYS_BR16_S");
  const CMatTable plateTable(plates);
  const MATHANDLE plate = matdbGetKeyHandle(L"VP_800_500");
  const CString verlegung =
      vxFhkMmdSysUtil::getFhkSystemKeyForRohrverlegung(group, 0, SystemTable(L"SYS_B"), r16, 2, 1, &plateTable, plate);
  EXPECT_EQ(verlegung, CString(L"FHKTEST:FHK_NASS:0:SYS_B:R16:2:1:SYS_BR16_S:VP_800_500"));

  // The same records back, also with '®' as the separator.
  for (const CString& key : {bauteilKey, CString(L"FHKTEST®FHK_NASS®1®SYS_A®R16")}) {
    CMatTable t;
    // Starts at a value that no key here contains, so the 1 checked below must have come from the
    // reader.
    int kind = -1;
    MATHANDLE a = 0, b = 0;
    ASSERT_TRUE(vxFhkMmdSysUtil::setFromFhkSystemKeyForBauteil(key, t, kind, a, b)) << key.ToUtf8();
    EXPECT_EQ(t.GetHandle(), m_group);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(a, sys);
    EXPECT_EQ(b, r16);
  }
  {
    CMatTable t;
    int kind = -1, code = 0;
    MATHANDLE a = 0, b = 0;
    // A starting text other than "Bad" shows that the reader overwrites it.
    CString text = L"unchanged";
    double v1 = 0, v2 = 0;
    ASSERT_TRUE(vxFhkMmdSysUtil::setFromFhkSystemKeyForVerlegeflaeche(flaeche, t, kind, a, b, code, text, v1, v2));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(a, sys);
    EXPECT_EQ(b, r16);
    EXPECT_EQ(code, 102);
    EXPECT_EQ(text, CString(L"Bad"));
    // The rounding happened when the key was written, so 2.26 does not survive the round trip;
    // code that needs the exact value cannot take it from the key.
    EXPECT_DOUBLE_EQ(v1, 2.3);
    EXPECT_DOUBLE_EQ(v2, 7.0);
    // The build-up from the key: SYS_A, R16, insulation case 1 variant 2; it owns its system.
    CFhkSchichtenAufbau* fromKey = vxTemperCalcInterface::getFhkSchichtenAufbau(flaeche);
    ASSERT_NE(fromKey, nullptr);
    EXPECT_EQ(fromKey->rohr->name, CString(L"R16"));
    // The code 102 splits into case 1 and variant 2 (1 · 100 + 2), and the thickness follows from
    // that choice.
    EXPECT_NEAR(fromKey->daemmDicke, 0.02, 1e-12);
    EXPECT_NE(fromKey->eigenesSystem, nullptr);
    // This build-up was not made through Aufbau, so TearDown does not know it and it has to be
    // deleted here. sureDel takes the pointer by reference and sets it to null.
    vxTemperCalcInterface::sureDel(fromKey);
    EXPECT_EQ(fromKey, nullptr);
  }
  {
    CMatTable t, pt;
    int kind = -1, pattern = 0, number = 0;
    MATHANDLE a = 0, b = 0, p = 0;
    ASSERT_TRUE(vxFhkMmdSysUtil::setFromFhkSystemKeyForRohrverlegung(verlegung, t, kind, a, b, pattern, number, pt, p));
    EXPECT_EQ(a, SystemTable(L"SYS_B"));
    EXPECT_EQ(pattern, 2);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(pt.GetHandle(), plates);
    EXPECT_EQ(p, plate);
  }

  // Bad keys: missing fields, foreign separators, unknown catalogue, group or records.
  for (const wchar_t* bad :
       {L"", L"FHKTEST", L"FHKTEST:FHK_NASS:1", L"FHKTEST;FHK_NASS;1;SYS_A;R16", L"NOCAT:FHK_NASS:1:SYS_A:R16",
        L"FHKTEST:NOGROUP:1:SYS_A:R16", L"FHKTEST:FHK_NASS:1:SYS_X:R16", L"FHKTEST:FHK_NASS:1:SYS_A:"}) {
    CMatTable t;
    int kind = 0, code = 0;
    MATHANDLE a = 0, b = 0;
    CString text;
    double v1 = 0, v2 = 0;
    // Each bad key goes through both readers and the build-up function. The last one has its fifth
    // field, but an empty one: a pipe must be named, not just separated. The one with ';' shows
    // that '®' is accepted as a particular alternative, not as any punctuation.
    EXPECT_FALSE(vxFhkMmdSysUtil::setFromFhkSystemKeyForBauteil(bad, t, kind, a, b)) << CString(bad).ToUtf8();
    EXPECT_FALSE(vxFhkMmdSysUtil::setFromFhkSystemKeyForVerlegeflaeche(bad, t, kind, a, b, code, text, v1, v2));
    EXPECT_EQ(vxTemperCalcInterface::getFhkSchichtenAufbau(CString(bad)), nullptr);
  }
  // A laying key without a pattern is read; a plate that does not exist fails it.
  CMatTable t, pt;
  int kind = 0, pattern = 0, number = 0;
  MATHANDLE a = 0, b = 0, p = 0;
  EXPECT_TRUE(vxFhkMmdSysUtil::setFromFhkSystemKeyForRohrverlegung(L"FHKTEST:FHK_NASS:0:SYS_B:R16::::", t, kind, a, b,
                                                                   pattern, number, pt, p));
  // An empty pattern field is reported as −1. The variable was 0 before the call, so the reader
  // sets this itself.
  EXPECT_EQ(pattern, -1);
  // Only the last field differs from a key that was read successfully above, so the failure comes
  // from the plate alone.
  EXPECT_FALSE(vxFhkMmdSysUtil::setFromFhkSystemKeyForRohrverlegung(L"FHKTEST:FHK_NASS:0:SYS_B:R16:2:1:SYS_BR16_S:NO",
                                                                    t, kind, a, b, pattern, number, pt, p));
}

TEST_F(FhkCatalogTest, ManufacturersGroupsAndPlates) {
  CStringArray names;
  vxMatHandleArray tables;
  vxCatalogInfoArray catalogs;
  ASSERT_TRUE(vxFhkMmdSysUtil::getFhkSystemHerstellerList(names, tables, catalogs, L""));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"Therma Test"}));
  MATHANDLE root = 0;
  ASSERT_EQ(matdbFindNode(0, L"FBHSystemGruppen", root), MATDB_OK);
  // The handle returned with a manufacturer is its FBHSystemGruppen node, which is what the group
  // list below takes as its table.
  EXPECT_EQ(tables[0], root);
  // A filter that matches no catalogue returns false and also empties the names left from the
  // previous call, so a caller never sees old entries.
  EXPECT_FALSE(vxFhkMmdSysUtil::getFhkSystemHerstellerList(names, tables, catalogs, L"OTHER"));
  EXPECT_TRUE(names.IsEmpty());
  // A catalogue whose database is missing contributes nothing.
  std::filesystem::create_directories(m_root / "catalogs" / "broken");
  std::ofstream(m_root / "catalogs" / "broken" / "Catalog.info")
      << "Catalog {\n ID = \"BROKEN\";\n Kinds = \"FLH\";\n MMD = \"MISSING\";\n}\n";
  // The folder was added after init. Without the refresh the next check could pass simply because
  // the manager had not noticed the new catalogue.
  vxCatalogManager::getInstance()->refresh();
  ASSERT_TRUE(vxFhkMmdSysUtil::getFhkSystemHerstellerList(names, tables, catalogs, L""));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"Therma Test"}));
  // Asking for the broken catalogue by its ID gives false as well, not an entry without a usable
  // table.
  EXPECT_FALSE(vxFhkMmdSysUtil::getFhkSystemHerstellerList(names, tables, catalogs, L"BROKEN"));

  vxMatHandleArray groups;
  ASSERT_TRUE(vxFhkMmdSysUtil::getFhkSystemGruppenList(names, groups, 0, CMatTable(root), false, L""));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"Nasssysteme und Trockensysteme"}));
  EXPECT_EQ(groups[0], m_group);
  EXPECT_FALSE(vxFhkMmdSysUtil::getFhkSystemGruppenList(names, groups, 2, CMatTable(root), false, L""));

  // Plates of kind 0: SYS_E waits for its feature switch, SYS_M is a module system.
  vxMatHandleArray handles;
  ASSERT_TRUE(
      vxFhkMmdSysUtil::getFhkSystemPlattenList(names, handles, 0, CMatTable(m_group), false, false, false, false, L""));
  EXPECT_EQ(Names(names),
            (std::vector<std::string>{"Tackersystem Estrich", "Trockensystem mit Leitlamellen", "Luftschichtsystem"}));
  // The switch is not tied to this fixture, so it is removed right after the one call that needs
  // it, before any check, and cannot affect later calls.
  BetaCode::Add(L"FHK_BETA_E");
  vxFhkMmdSysUtil::getFhkSystemPlattenList(names, handles, 0, CMatTable(m_group), false, false, true, false, L"");
  BetaCode::Remove(L"FHK_BETA_E");
  // The three plates from before, plus SYS_E through the switch and SYS_M through the third flag,
  // which is now true.
  EXPECT_EQ(names.GetSize(), 5);
  // SYS_E takes its place among the others at index 2 instead of being added at the end.
  EXPECT_EQ(handles[2], SystemTable(L"SYS_E"));
}

TEST_F(FhkCatalogTest, PipesPatternsAndSpacings) {
  const CMatTable group(m_group);
  CStringArray names;
  vxMatHandleArray handles;
  ASSERT_TRUE(vxFhkMmdSysUtil::getFhkSystemRohrList(names, handles, group, SystemTable(L"SYS_A"), false, L""));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"PE-X 16 x 2", "PE-X 20 x 2"}));
  ASSERT_TRUE(vxFhkMmdSysUtil::getFhkSystemRohrList(names, handles, group, SystemTable(L"SYS_B"), false, L""));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"PE-X 16 x 2"}));

  vxIntArray codes;
  ASSERT_TRUE(vxFhkMmdSysUtil::getFhkSystemVmList(names, codes, group, SystemTable(L"SYS_A")));
  // This call appends to names, so the pipe from the previous list stays in front while codes has
  // only the two patterns: codes[0] belongs to names[1].
  EXPECT_EQ(Names(names), (std::vector<std::string>{"PE-X 16 x 2", "Schnecke", "Mäander"}));  // names kept
  ASSERT_EQ(codes.GetSize(), 2);
  EXPECT_EQ(codes[0], 2);
  EXPECT_EQ(codes[1], 3);
  // Needed because the pattern list appends; otherwise the three old names would stand before the
  // new ones.
  names.RemoveAll();
  vxFhkMmdSysUtil::getFhkSystemVmList(names, codes, group, SystemTable(L"SYS_B"));  // no bit: all three
  EXPECT_EQ(Names(names), (std::vector<std::string>{"Schnecke", "Mäander", "Doppelmäander"}));

  vxIntArray spacings;
  ASSERT_TRUE(vxFhkMmdSysUtil::getFhkSystemRasterList(names, spacings, group, SystemTable(L"SYS_A"),
                                                      matdbGetKeyHandle(L"R16")));
  // The names of the previous list are gone, so this call replaces them. A label need not be the
  // number followed by mm, as "VA 100" shows; the spacing itself should be read from the integer
  // array.
  EXPECT_EQ(Names(names), (std::vector<std::string>{"50 mm", "75 mm", "VA 100", "150 mm", "200 mm"}));
  EXPECT_EQ(spacings[1], 75);
  // A pipe that has no spacings to offer for this system gives false.
  EXPECT_FALSE(vxFhkMmdSysUtil::getFhkSystemRasterList(names, spacings, group, SystemTable(L"SYS_A"),
                                                       matdbGetKeyHandle(L"R20")));
}

TEST_F(FhkCatalogTest, ElementPlates) {
  const CMatTable group(m_group);
  const MATHANDLE sysB = SystemTable(L"SYS_B"), r16 = matdbGetKeyHandle(L"R16");
  CMatTable plates;
  // Pattern 0 finds nothing, although a table SYS_B exists and serves as the fallback for pattern
  // 3 below.
  EXPECT_FALSE(vxFhkMmdSysUtil::findElementPlattenTable(plates, false, group, sysB, r16, 0, 1));
  ASSERT_TRUE(vxFhkMmdSysUtil::findElementPlattenTable(plates, false, group, sysB, r16, 2, 1));  // "SYS_BR16_S"
  EXPECT_EQ(plates.GetHandle(), Table(L"Verlegeplatten.SYS_BR16_S"));
  CMatTable fallback;
  ASSERT_TRUE(vxFhkMmdSysUtil::findElementPlattenTable(fallback, false, group, sysB, r16, 3, 1));  // only "SYS_B"
  EXPECT_EQ(fallback.GetHandle(), Table(L"Verlegeplatten.SYS_B"));
  // Same arguments as the successful call for pattern 2 except for the flag, so the flag alone
  // makes the lookup fail.
  EXPECT_FALSE(vxFhkMmdSysUtil::findElementPlattenTable(fallback, true, group, sysB, r16, 2, 1));

  CStringArray names;
  ASSERT_TRUE(vxFhkMmdSysUtil::getElementPlattenLaengen(names, plates));
  // Duplicates are merged and the order is numerical: sorted as text, "1000" would come before
  // "800".
  EXPECT_EQ(Names(names), (std::vector<std::string>{"800", "1000"}));  // 1000, 800, 1000
  // Widths are limited to plates of the given length: 1000 exists with 500 and 600, 800 only with
  // 500.
  vxFhkMmdSysUtil::getElementPlattenBreiten(names, plates, 1000);
  EXPECT_EQ(Names(names), (std::vector<std::string>{"500", "600"}));
  vxFhkMmdSysUtil::getElementPlattenBreiten(names, plates, 800);
  EXPECT_EQ(Names(names), (std::vector<std::string>{"500"}));
  vxMatHandleArray handles;
  vxFhkMmdSysUtil::getElementPlattenVarianten(names, handles, plates, 1000, 0);
  EXPECT_EQ(Names(names), (std::vector<std::string>{"Verlegeplatte 1000 x 500", "Verlegeplatte 1000 x 600"}));
  // A 0 leaves that dimension open. Width 500 with any length matches the 800 and the 1000 plate,
  // hence two entries.
  vxFhkMmdSysUtil::getElementPlattenVarianten(names, handles, plates, 0, 500);
  EXPECT_EQ(names.GetSize(), 2);
}

// Needs no catalogue, so it runs without the fixture on a node built here.
TEST(FhkOutput, BaseAttributesInOrder) {
  CNode root(L"Verlegeflaeche");
  vxFhkOutputUtil::addAttributeNodesBaseInfo(&root, 85.25, 8.5, L"100 mm", 92.0, 6.75, L"Tackersystem");
  const char* names[6] = {"VX_BA_ZONE_PIPE_LENGTH:ZONE_LAE:ZONE_LAE_ROUNDED",
                          "VX_BA_ZONE_AREA:FLAE",
                          "VX_BA_GRID_SPACING:RA:RA_ROUNDED",
                          "VX_BA_TOTAL_PIPE_LENGTH:LAE:LAE_ROUNDED",
                          "VX_BA_FEED_PIPE_LENGTH:ANBLAE:ANBLAE_ROUNDED",
                          "VX_BA_SYSTEM_NAME:SYSTEM"};
  POSITION pos = root.GetFirstChildPos();
  for (const char* name : names) {
    ASSERT_NE(pos, nullptr);
    CNode* child = root.GetNextChild(pos);
    EXPECT_EQ(child->GetName(), CString(name));
  }
  // After six children the position must be null, so an additional attribute would fail the test
  // as well.
  EXPECT_EQ(pos, nullptr);
  CNode* area = root.FindChild(L"VX_BA_ZONE_AREA:FLAE", nullptr, false);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->GetStrLeafValue(nullptr, L"unit", 1, ':', L""), CString(L"2001"));
  EXPECT_EQ(
      root.FindChild(L"VX_BA_SYSTEM_NAME:SYSTEM", nullptr, false)->GetStrLeafValue(nullptr, L"value", 1, ':', L""),
      CString(L"Tackersystem"));
  vxFhkOutputUtil::addAttributeNodesBaseInfo(nullptr, 1, 1, L"", 1, 1, L"");  // nothing for no node
}

TEST_F(FhkCatalogTest, OlderGroupWithSystemPlates) {
  MATHANDLE alt = 0;
  ASSERT_EQ(matdbFindNode(0, L"FBHSystemGruppen.FHK_ALT", alt), MATDB_OK);
  const CMatTable group(alt);
  CStringArray names;
  vxMatHandleArray handles;
  // Flags: P1 kind 0; P2 kind 0 on request; P3 kind 1; P4 kind 0 special (0x4000 without 0x2000).
  struct Case {
    int kind;
    // flagA exchanges the selection: for kind 0 it gives only the special plate P4 in place of P1.
    // onRequest extends it: P2 joins P1.
    bool flagA, onRequest;
    // The filter adds plates and does not narrow the list: "x P2 y" contains the key P2, so P2
    // appears without onRequest, and P1 stays.
    const wchar_t* filter;
    std::vector<std::string> expected;
  } cases[] = {
      {0, false, false, L"", {"Platte Standard"}},
      {0, false, true, L"", {"Platte Standard", "Platte auf Anfrage"}},
      {0, false, false, L"x P2 y", {"Platte Standard", "Platte auf Anfrage"}},
      {0, true, false, L"", {"Sonderplatte"}},
      {1, false, false, L"", {"Trockenplatte"}},
      {2, false, false, L"", {}},
  };
  for (const Case& c : cases) {
    // The return value must be true exactly when the list has entries; kind 2 covers the empty
    // case.
    EXPECT_EQ(!c.expected.empty(), vxFhkMmdSysUtil::getFhkSystemPlattenList(names, handles, c.kind, group, c.flagA,
                                                                            false, false, c.onRequest, c.filter));
    EXPECT_EQ(Names(names), c.expected) << c.kind << c.flagA << c.onRequest;
  }

  // Pipes by the plate's mask; ALT20 is internal to P1 and shown only on request or when filtered for.
  const MATHANDLE p1 = matdbGetKeyHandle(L"P1"), p3 = matdbGetKeyHandle(L"P3");
  // In this group a plate record such as P1 is passed where the newer group takes a system table.
  vxFhkMmdSysUtil::getFhkSystemRohrList(names, handles, group, p1, false, L"");
  EXPECT_EQ(Names(names), (std::vector<std::string>{"PE-X 16 alt"}));
  vxFhkMmdSysUtil::getFhkSystemRohrList(names, handles, group, p1, true, L"");
  EXPECT_EQ(Names(names), (std::vector<std::string>{"PE-X 16 alt", "PE-X 20 alt"}));
  // Naming ALT20 in the filter has the same effect as asking on request: both pipes are listed.
  vxFhkMmdSysUtil::getFhkSystemRohrList(names, handles, group, p1, false, L"ALT20");
  EXPECT_EQ(names.GetSize(), 2);
  vxFhkMmdSysUtil::getFhkSystemRohrList(names, handles, group, p3, false, L"");
  EXPECT_EQ(Names(names), (std::vector<std::string>{"PE-X 14 alt"}));

  // Groups are listed only with a table named "Systemsets": the older group is not among them.
  MATHANDLE root = 0;
  ASSERT_EQ(matdbFindNode(0, L"FBHSystemGruppen", root), MATDB_OK);
  vxMatHandleArray groups;
  // The flag that was false in the earlier group test is true here, and the older group still
  // stays out.
  vxFhkMmdSysUtil::getFhkSystemGruppenList(names, groups, 0, CMatTable(root), true, L"");
  // Stops the test on a wrong count, because groups[0] is read next.
  ASSERT_EQ(groups.GetSize(), 1);
  EXPECT_EQ(groups[0], m_group);
}
