// The drainage vocabulary: names, abbreviations and keys of the codes, the component types of
// names, the layer media and the slope texts.
#include <gtest/gtest.h>

#include "DrainHostFixture.h"
#include "drainnet/AwVocabulary.h"

// Pins the lookups by calling them with fixed codes or texts and comparing the exact answers, so a
// changed wording or number fails here. Two groups depend on more than their arguments: the
// siphonic procedure getters follow the configuration in force, and the layer lookup works from
// layer lists stored in the drawing, so those tests set that state before they ask. Unknown input
// is part of the contract too, and the answer differs by function: an empty string, a question
// mark, false or 0.
TEST(AwVocabulary, StandardsBuildingsAndMedia) {
  EXPECT_EQ(GetAwNormName(0), CString(L"DIN 1986-100 (2016)"));
  // The standards run from 0 to 3, so 4 is the first code past the end and, like -1 for the key,
  // answers empty.
  EXPECT_EQ(GetAwNormName(4), CString());
  EXPECT_EQ(GetAwNormKey(3), CString(L"SP"));
  EXPECT_EQ(GetAwNormKey(2), CString(L"OEN_B2501"));
  EXPECT_EQ(GetAwNormKey(-1), CString());
  EXPECT_EQ(GetGebaeudetypName(0, false), CString(L"<Geb\u00e4udevoreinstellung>"));
  EXPECT_EQ(GetGebaeudetypName(14, true), CString(L"\u00d6ffentliche Duschen"));
  // The position in allowed is the standard's code: type 13 is permitted under 0 and 2 only, types
  // 200 and 419 under 3 only, and type 0 under none.
  const struct {
    int type;
    bool allowed[4];
  } allowed[] = {{13, {true, false, true, false}},
                 {12, {true, true, true, false}},
                 {419, {false, false, false, true}},
                 {200, {false, false, false, true}},
                 {0, {false, false, false, false}}};
  for (const auto& a : allowed)
    for (int standard = 0; standard < 4; ++standard)
      EXPECT_EQ(IsGebaeudetypAllowed(a.type, standard), a.allowed[standard]) << a.type << " " << standard;
  EXPECT_FALSE(IsGebaeudetypAllowed(1, 4));
  // Name and abbreviation treat combined codes differently: 33, which is 32 + 1, has no name but
  // still abbreviates to D. Code 0 gives an empty abbreviation, while the unmatched 5 gives a
  // question mark.
  const struct {
    int code;
    const wchar_t* name;
    const wchar_t* abbreviation;
  } media[] = {{1, L"Schmutzwasser", L"S"},
               {3, L"Mischwasser", L"M"},
               {4, L"L\u00fcftung", L"L"},
               {32, L"Druckleitung", L"D"},
               {33, L"", L"D"},
               {64, L"Druckentw\u00e4sserung", L"R"},
               {0, L"", L""},
               {5, L"", L"?"}};
  for (const auto& m : media) {
    EXPECT_EQ(GetMediumName(m.code), CString(m.name)) << m.code;
    EXPECT_EQ(GetMediumKuerzel(m.code), CString(m.abbreviation)) << m.code;
  }
}

TEST(AwVocabulary, LineTypesVentKindsAndProcedures) {
  // The second argument picks the suffix: -1 none, 1 outside, 2 inside. The stack, type 3, ignores
  // it.
  EXPECT_EQ(GetLeitungstypName(4, -1), CString(L"Sammelleitung"));
  EXPECT_EQ(GetLeitungstypName(4, 1), CString(L"Sammelleitung au\u00dfen"));
  EXPECT_EQ(GetLeitungstypName(4, 2), CString(L"Sammelleitung innen"));
  EXPECT_EQ(GetLeitungstypName(3, 1), CString(L"Fallleitung"));
  // 3 counts as outside, as 1 does.
  EXPECT_EQ(GetLeitungstypKuerzel(5, 3), CString(L"G(a)"));
  // Names and abbreviations don't cover the same types: 9 has an abbreviation without a name.
  EXPECT_EQ(GetLeitungstypKuerzel(9, -1), CString(L"L"));
  EXPECT_EQ(GetLeitungstypName(9, -1), CString());
  EXPECT_EQ(GetLeitungstypKuerzel(6, -1), CString());
  EXPECT_EQ(GetLeitungstypLegend(),
            CString(L"|G(a): Grundleitung au\u00dfen|G(i): Grundleitung innen|S(a): Sammelleitung au\u00dfen"
                    L"|S(i): Sammelleitung innen|FV: Fallleitungsverziehung|FL: Fallleitung"
                    L"|SA: Sammelanschlussleitung|EA: Einzelanschlussleitung"));
  EXPECT_EQ(GetLueftungsartName(7), CString(L"Bel\u00fcftungsventil (Hauptl\u00fcftung)"));
  EXPECT_EQ(GetLueftungsartKuerzel(10), CString(L"BV-UL"));
  // Unlike line types, unknown ventilation kinds answer a question mark instead of an empty text.
  EXPECT_EQ(GetLueftungsartKuerzel(11), CString(L"?"));
  EXPECT_EQ(GetLueftungsartName(0), CString(L"?"));
  EXPECT_EQ(GetLueftungsartList(), CString(L"|Hauptl\u00fcftung|Sammelhauptl\u00fcftung|Direkte Nebenl\u00fcftung"
                                           L"|Indirekte Nebenl\u00fcftung|Uml\u00fcftung|Sekund\u00e4rl\u00fcftung"));
  AwConfigScope scope;
  // Only method 2 has a key, but 0 and 1 still have a name; 3 has neither.
  for (int method : {0, 1, 2, 3}) {
    scope.config.siphonic.method = method;
    EXPECT_EQ(GetDruckstroemungVerfahrenKey(), CString(method == 2 ? L"BS_8490" : L"")) << method;
    EXPECT_EQ(GetDruckstroemungVerfahrenName().IsEmpty(), method == 3) << method;
  }
}

TEST(AwVocabulary, ComponentTypesFromNames) {
  // Matching ignores case and accepts trailing text. Doppelabzweig also contains abzweig, so the
  // longer word must win over 307. Digits are taken as the code itself, and a fragment such as Bo
  // gives 0.
  const struct {
    const wchar_t* name;
    int code;
  } cases[] = {{L"abzweig 45\u00b0", 307},
               {L"Doppelabzweig", 308},
               {L"Bel\u00fcftungsventil", 311},
               {L"Entl\u00fcfter", 310},
               {L"Strangeingang", 303},
               {L"Rohr", 0},
               {L"Druckablauf DN 70", 312},
               {L"Hausanschluss", 300},
               {L"Entw\u00e4sserungsgegenstand", 302},
               {L"Regenablauf", 305},
               {L"Ausgang", 300},
               {L"", 0},
               {L"305", 305},
               {L"Bo", 0}};
  for (const auto& c : cases) EXPECT_EQ(GetBauteiltypFromName(c.name), c.code) << CStringA(c.name).GetString();
}

TEST(AwVocabulary, SlopeTexts) {
  // A plain number is a percentage, 2,5 / 100 = 0.025, with comma or point; a ratio is divided
  // out, 1 / 40 = 0.025. A zero or unreadable divisor gives 0.
  const struct {
    const wchar_t* text;
    double slope;
  } cases[] = {{L"2,5", 0.025}, {L"2.5", 0.025}, {L"1:40", 0.025}, {L"1,0:50", 0.02}, {L"frei", 0.0}, {L"-", 0.0},
               {L"1:0", 0.0},   {L"abc", 0.0},   {L"", 0.0},       {L"1:abc", 0.0},   {L"nan", 0.0}};
  // The comparison fails for NaN and infinity, so the nan and 1:0 rows also prove that neither
  // gets through.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseGefaelleText(c.text), c.slope) << CStringA(c.text).GetString();
}

class AwLayerMedia : public DrainHostFixture {};

TEST_F(AwLayerMedia, LayersOfTheDrawingAndTheHostsDefaults) {
  // The list is separated by semicolons and ends with one; the empty layer name checked below must
  // not match the empty piece after it.
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_SW", L"AW_ROHR;aw_rohr2;", 0), 0);
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_SWL", L"AW_LUEFTUNG", 0), 0);
  // Passing true has the stored lists read again; the calls with false rely on that reading. Layer
  // names match regardless of case.
  EXPECT_EQ(GetLayerMedium(L"aw_rohr", true), 16);
  EXPECT_EQ(GetLayerMedium(L"AW_ROHR2", false), 16);
  EXPECT_EQ(GetLayerMedium(L"AW_LUEFTUNG", false), 4);
  EXPECT_EQ(GetLayerMedium(L"0", false), 0);
  EXPECT_EQ(GetLayerMedium(L"", false), 0);
  // An empty list takes the host's layers of its kind.
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_SW", L"", 0), 0);
  CStringList defaults;
  cad->getNetworkLayerNames(10, defaults, true);
  // Called only to reread the lists, hence the ignored result; without it the old AW_ROHR entry
  // would still answer 16 below.
  GetLayerMedium(L"", true);
  // The host may have no default layers of this kind, and GetHead needs a list that isn't empty.
  if (!defaults.IsEmpty()) {
    EXPECT_EQ(GetLayerMedium(defaults.GetHead(), false), 16);
  }
  EXPECT_EQ(GetLayerMedium(L"AW_ROHR", false), 0);
}
