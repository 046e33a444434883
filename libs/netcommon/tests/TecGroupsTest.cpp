// Component groups derived from a record's type and subtype per trade.
#include <gtest/gtest.h>

#include "TecTestSupport.h"

using namespace tectest;

namespace {

// Checks how a record's type and subtype lead to its group number, group, subgroup and
// description. One test feeds small records through the parser and compares the derived fields;
// the other asks the table lookup directly for its entry text. An entry reads "number-group:
// subgroup", which explains the values expected in the first test.
struct GroupCase {
  int module;
  const char* lines;  // the record's own lines between "NUM" and "END"
  int number;
  const wchar_t* group;
  const wchar_t* subgroup;  // null: the "other" subgroup
  const wchar_t* bezText;   // null: the "other" text
};

// Cases of one trade share one catalogue that is not emptied between them, so the newest record is
// the tail of the list. Tokenize sets start to -1 when no text is left, which ends the loop. The
// result belongs to the catalogue; null means that nothing was parsed.
const TecInfo* Parse(int module, const char* lines) {
  TecUtils* tec = TecUtils::getInstance(static_cast<CADWrapper::enModuletype>(module));
  CStringArray text;
  text.Add(L"#NUM 1");
  CString all(lines);
  int start = 0;
  for (CString line = all.Tokenize(L"\n", start); start >= 0; line = all.Tokenize(L"\n", start)) text.Add(line);
  text.Add(L"#END");
  tec->parseFile(text, L"C:\\Daten\\Test.tec");
  const CTecInfoPtrList& list = tec->getInfoList();
  return list.IsEmpty() ? nullptr : list.GetTail();
}

}  // namespace

TEST(TecGroups, RecordsAreSortedIntoTheGroupsOfTheirTrade) {
  TempInstall install("groups");
  // The leading blank is part of the name, so the expected texts must carry it too.
  const CString other = TecUtils::GetOtherSubgroup();
  EXPECT_EQ(S(other), S(CString(L" Andere")));
  // Number 0 means that no table entry was used: the record's own type, or its GRP text, becomes
  // the group. For "Pumpe" in module 2 the entry "5-Leitungsbauteil: Pumpe" is split into 5 and
  // two texts. Blanks after type and subtype are dropped before the lookup, while "Wanne  " keeps
  // them. With GRP but no SGP the description serves as subgroup.
  const GroupCase cases[] = {
      {1, "#BEZ WMZ\n#TYP Ventil\n#STP WMZ", 4, L"Armatur", L"Wärmemengenzähler", L"WMZ"},
      {1, "#BEZ P\n#TYP Pumpe", 5, L"Pumpe", nullptr, L"P"},
      {1, "#BEZ A\n#TYP Abschluss", 6, L"Endbauteil", nullptr, L"A"},
      {1, "#BEZ Weiche\n#TYP ENTHALPIETAUSCHER\n#STP WEICHE", 8, L"Systemtrenner",
       L"Hydraulische Weiche, Offener Verteiler", L"Weiche"},
      {1, "#BEZ Alt\n#TYP Mischventil", 4, L"Armatur", L"MIXER (OLD - DO NOT SELECT)", L"Alt"},
      {1, "#BEZ Artikel\n#TYP Artikel", 10, L"Artikel", nullptr, L"Artikel"},
      {7, "#BEZ Kessel\n#TYP Kessel", 1, L"Erzeuger", L"Wärme-/Kälteerzeuger", L"Kessel"},  // cooling: heating table
      {2, "#BEZ F\n#TYP Formstück", 7, L"Fitting", nullptr, L"F"},
      {2, "#BEZ Wanne  \n#TYP Verbraucher \n#STP BW ", 4, L"Entnahmestelle", L"Badewanne", L"Wanne  "},
      {2, "#BEZ HAE\n#TYP Hausanschluss\n#STP HAE_DR", 1, L"Einspeisung",
       L"Hauptwasserzähler + Hauptabsperreinrichtung + Druckregler", L"HAE"},
      {3, "#BEZ WC\n#TYP Entwaesserungsgegenstand", 2, L"Einspeisung", L"Entwässerungsgegenstand", L"WC"},
      {3, "#BEZ T\n#TYP T-Stück", 0, L"Stück", nullptr, L"T"},  // "T-" is read as a group number
      {5, "#BEZ Herd\n#TYP vxGasVerbraucher\n#STP H", 2, L"Verbraucher", L"Gasherd", L"Herd"},
      {4, "#BEZ G\n#TYP vxKanalDurchlass\n#STP Gitter", 2, L"Netzende", L"Durchlass, Kanalgitter", L"G"},
      {8, "#BEZ S\n#TYP Pumpe", 0, L"Pumpe", nullptr, L"S"},  // sprinkler: no table
      {6, "#BEZ X\n#TYP Eigen\n#STP Teil", 0, L"Eigen", L"Teil", L"X"},
      {2, "#BEZ X\n#TYP Unbekannt", 0, L"Unbekannt", nullptr, L"X"},
      {2, "#BEZ Gr\n#TYP Pumpe\n#GRP Eigene Gruppe", 0, L"Eigene Gruppe", L"Gr", L"Gr"},
      {2, "#BEZ Gr\n#TYP Pumpe\n#GRP G\n#SGP S", 0, L"G", L"S", L"Gr"},
      {2, "#BEZ \n#TYP Pumpe", 5, L"Leitungsbauteil", L"Pumpe", nullptr},  // empty description
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.lines);
    const TecInfo* r = Parse(c.module, c.lines);
    // Stops the test here, since the checks below dereference the record.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->groupNumber, c.number);
    EXPECT_EQ(S(r->grpText), S(CString(c.group)));
    EXPECT_EQ(S(r->sgpText), S(c.subgroup ? CString(c.subgroup) : other));
    EXPECT_EQ(S(r->bezText), S(c.bezText ? CString(c.bezText) : other));
  }
}

// The key is the type alone or "type, subtype". The lookup is static and needs no catalogue or
// installation root.
TEST(TecGroups, EveryTableKeyGivesANumberedEntry) {
  // A few keys of each table with their entry text, and keys no table holds.
  const struct {
    int module;
    const wchar_t* key;
    const wchar_t* entry;
  } cases[] = {
      {1, L"Ausgang, Manifold", L"1-Verbraucher: Verteiler (als Endbauteil, Verbraucher)"},
      {7, L"Strangventil", L"4-Armatur: Strangregulierventil (Paar)"},
      {2, L"vxRadiator", L"5-Leitungsbauteil: Handtuch-Röhrenradiator (PWH-C)"},
      {3, L"Schlauch", L"4-Fitting: Schlauch"},
      {5, L"vxGasUebergang", L"4-Fitting: Übergang, Reduzierstück"},
      {4, L"vxKanalVerteiler, Verteiler", L"7-Verteiler"},
      {4, L"vxKanalEinbauteil, Segelstuchstutzen", L"3-Einbauteil: Segeltuchstutzen"},
      {2, L"pumpe", L""},  // keys compare with their case
      {8, L"Pumpe", L""},
      {6, L"Pumpe", L""},
  };
  // A key without an entry gives an empty text, as "pumpe" does in module 2 although "Pumpe" has
  // one.
  for (const auto& c : cases)
    EXPECT_EQ(S(TecUtils::GetGroupText(c.module, c.key)), S(CString(c.entry))) << CString(c.key).ToUtf8();
}
