// Framework helpers against hand-worked values and tables: heat transmission
// of insulated pipes, bisection, the colour-index palette, line wrapping,
// fitting keys of schematics, the dimension usage selection and the captions
// of technical-data codes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <PipeTab/DimTab.h>

#include "netframework/FrameworkUtils.h"
#include "netframework/NumericHelpers.h"
#include "netframework/TecCodeCaption.h"
#include <corebase/DataTree.h>

#include "netframework/TextHelpers.h"

namespace {

// Feeds tables of inputs to the framework's free functions and compares the results with values
// worked out by hand. The bisection tests pass callbacks that record their calls in a Probe, which
// makes the number of steps and the final state visible. The dimension tests share a fixture with
// two small tables, whose flag bits are encoded to text and set again from text. Output arguments
// often start with a value that no correct result has, so an argument left untouched is noticed.
TEST(PipeHeatTransmission, HandWorkedResistances) {
  // Per metre of pipe, the textbook sum of resistances
  //   R' = 1/(α_i π d_i) + ln(d_a/d_i)/(2π λ_R) + ln(D/d_a)/(2π λ_D) + 1/(α_a π D),  U = 1/R'.
  // Copper 20 x 1 mm (λ 380), 20 mm insulation (λ 0.04, D 62 mm), α_i 1000, α_a 10:
  //   0.0159155 + 0.0000399 + 4.1224878 + 0.5134103 = 4.6518535 m K/W  →  0.2149688 W/(m K).
  struct Case {
    const char* what;
    // Diameters are in metres, so the copper pipe of 20 mm is given as 0.020. The order is that of
    // the function's parameters.
    double di, da, D, lambdaPipe, lambdaIns, alphaI, alphaA, expected;
  };
  const Case cases[] = {
      {"insulated copper pipe", 0.020, 0.022, 0.062, 380, 0.04, 1000, 10, 0.2149688},
      // λ_D = 0 leaves the insulation term out: 1/(0.0159155 + 0.0000399 + 0.5134103).
      {"insulation conductivity 0", 0.020, 0.022, 0.062, 380, 0.0, 1000, 10, 1.8890791},
      // D = d_a: ln 1 = 0; 1/(0.0159155 + 0.0000399 + 1/(10 π 0.022) = 1.4468631).
      {"no insulation thickness", 0.020, 0.022, 0.022, 380, 0.04, 1000, 10, 0.6836118},
      // Steel DN 50 (60.3 x 5.15, λ 50), 20 mm insulation λ 0.035, no inner film:
      //   0.0005892 + 2.3801398 + 0.3966569 = 2.7111178 → 0.3688534.
      {"no inner transfer", 0.050, 0.0603, 0.1003, 50, 0.035, 0, 8, 0.3688534},
      {"nothing given", 0, 0, 0, 0, 0, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The expected values are written with seven decimals, and the tolerance is five units of the
    // last one.
    EXPECT_NEAR(c.expected, CalcPipeHeatTransmission(c.di, c.da, c.D, c.lambdaPipe, c.lambdaIns, c.alphaI, c.alphaA),
                5e-7);
  }
}

struct Probe {
  // NAN is unequal to every number, itself included, so a callback that never ran cannot satisfy a
  // comparison with last.
  double last = NAN;
  int calls = 0;
};

// The context carries the Probe and extra the constant, so with 2 the root is √2. The value is
// positive below the root and negative above it.
double TwoMinusSquare(void* context, double x, void* extra) {
  auto* p = static_cast<Probe*>(context);
  p->last = x;
  ++p->calls;
  return *static_cast<double*>(extra) - x * x;
}

// A sign change that is never exactly 0.
double StepDown(void* context, double x, void* extra) {
  // Here only the calls are counted; last keeps its NAN.
  ++static_cast<Probe*>(context)->calls;
  return x < *static_cast<double*>(extra) ? 1.0 : -1.0;
}

// The root is exactly 1, the first middle of the interval from 0 to 2. This callback never reads
// its third argument, so the test can pass nullptr.
double OneMinusX(void* context, double x, void*) {
  static_cast<Probe*>(context)->last = x;
  return 1.0 - x;
}

TEST(BisectRoot, FindsTheRootWithinTheTolerance) {
  Probe probe;
  double two = 2.0;
  double lower = 0.0, upper = 2.0;
  // The bounds go in as the search interval and come back narrowed around the root.
  ASSERT_TRUE(BisectRoot(&probe, lower, upper, TwoMinusSquare, &two, 1e-9));
  EXPECT_LT(upper - lower, 1e-9);
  EXPECT_LE(lower, std::numbers::sqrt2);
  EXPECT_GE(upper, std::numbers::sqrt2);
  // The last call is at the bound with the positive value, so the context
  // holds the state of that bound.
  EXPECT_EQ(lower, probe.last);
  // Two end values, 31 halvings of 2 down to below 1e-9 (2/2^31 = 9.3e-10), one last call.
  EXPECT_EQ(2 + 31 + 1, probe.calls);
}

TEST(BisectRoot, AnExactRootAtAMiddleIsASuccess) {
  Probe probe;
  double lower = 0.0, upper = 2.0;
  EXPECT_TRUE(BisectRoot(&probe, lower, upper, OneMinusX, nullptr, 1e-9));
  // Both bounds are moved onto the exact root, so the interval has no width left and the context
  // holds the state at the root.
  EXPECT_EQ(1.0, lower);
  EXPECT_EQ(1.0, upper);
  EXPECT_EQ(1.0, probe.last);
}

TEST(BisectRoot, AToleranceBelowTheNumbersRunsOutOfSteps) {
  // Near 1e6 neighbouring doubles lie 1.2e-10 apart: 1e-12 is never reached
  // within ⌊ln(1e-12)/ln 0.5⌋ + 10 = 49 steps.
  Probe probe;
  double edge = 1e6 + 0.3;
  // The interval is 1 wide, so after 33 halvings (1/2^33 = 1.2e-10) the bounds are neighbouring
  // doubles and further steps cannot narrow it.
  double lower = 1e6, upper = 1e6 + 1.0;
  EXPECT_FALSE(BisectRoot(&probe, lower, upper, StepDown, &edge, 1e-12));
  // Two end values and 49 middles make 51 calls. Unlike a success, running out of steps is not
  // followed by a closing call at a bound.
  EXPECT_EQ(2 + 49, probe.calls);
}

TEST(ColourPalette, IndexesAndTheirRgbValues) {
  // The public colour-index table; RGB values with red in the lowest byte.
  struct Case {
    int index;
    int red, green, blue;
  };
  const Case cases[] = {
      {0, 0, 0, 0},         {1, 255, 0, 0},      {2, 255, 255, 0},     {3, 0, 255, 0},       {5, 0, 0, 255},
      {7, 255, 255, 255},   {8, 128, 128, 128},  {9, 192, 192, 192},   {10, 255, 0, 0},      {11, 255, 127, 127},
      {12, 204, 0, 0},      {13, 204, 102, 102}, {14, 153, 0, 0},      {15, 153, 76, 76},    {16, 127, 0, 0},
      {19, 76, 38, 38},     {20, 255, 63, 0},    {21, 255, 159, 127},  {30, 255, 127, 0},    {31, 255, 191, 127},
      {40, 255, 191, 0},    {50, 255, 255, 0},   {60, 191, 255, 0},    {90, 0, 255, 0},      {130, 0, 255, 255},
      {150, 0, 127, 255},   {170, 0, 0, 255},    {210, 255, 0, 255},   {240, 255, 0, 63},    {249, 76, 38, 47},
      {250, 51, 51, 51},    {251, 91, 91, 91},   {252, 132, 132, 132}, {253, 173, 173, 173}, {254, 214, 214, 214},
      {255, 255, 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // No case expects this value, so a call that reports success without writing the colour is
    // caught.
    COLORREF rgb = 0xDEADBEEF;
    ASSERT_TRUE(AciToRgb(c.index, rgb));
    // For index 21 this packs 255, 159 and 127 into 0x7F9FFF, with blue in the highest of the
    // three bytes.
    EXPECT_EQ(static_cast<COLORREF>(c.red | c.green << 8 | c.blue << 16), rgb);
  }
  COLORREF rgb = 0;
  EXPECT_TRUE(AciToRgb(3, rgb));
  EXPECT_EQ(65280u, rgb);
  // These are the nearest numbers outside the range 0 to 255. A refused index must leave the
  // caller's colour as it was, here 7.
  for (int bad : {-1, 256}) {
    rgb = 7;
    EXPECT_FALSE(AciToRgb(bad, rgb));
    EXPECT_EQ(7u, rgb);
  }
}

TEST(ColourPalette, NearestIndexKeepsTheLowerOfEqualEntries) {
  struct Case {
    BYTE red, green, blue;
    int expected;
  };
  const Case cases[] = {
      {255, 0, 0, 1},       // 10 holds the same colour
      {255, 255, 255, 7},   // 255 too
      {0, 0, 0, 0},         //
      {250, 3, 2, 1},       // nearest, not exact
      {200, 0, 0, 12},      // (204, 0, 0)
      {128, 128, 128, 8},   //
      {50, 52, 50, 250},    // (51, 51, 51)
      {255, 160, 128, 21},  // (255, 159, 127)
  };
  for (const Case& c : cases) {
    int index = -1;
    EXPECT_TRUE(RgbToNearestAci(c.red, c.green, c.blue, index));
    // The casts make the stream print numbers; a BYTE would be written as a character.
    EXPECT_EQ(c.expected, index) << int(c.red) << "," << int(c.green) << "," << int(c.blue);
  }
}

TEST(WrapTextLines, BarsLineEndsAndLongTexts) {
  struct Case {
    const wchar_t* text;
    int length;
    const wchar_t* expected;
  };
  // A bar starts a new line and the blanks after it are dropped, while line ends already in the
  // text become single blanks. A text without blanks is cut hard: 25 letters at length 10 give 10,
  // 10 and 5. A text of exactly the given length stays whole, even with a blank in it.
  const Case cases[] = {
      {L"Erste Zeile|   zweite Zeile", 80, L"Erste Zeile\r\nzweite Zeile"},
      {L"a|b|c", 1, L"a\r\nb\r\nc"},
      {L"ABCDEFGHIJKLMNOPQRSTUVWXY", 10, L"ABCDEFGHIJ\r\nKLMNOPQRST\r\nUVWXY"},
      // The line ends before the last blank of its first ten characters.
      {L"Das ist ein langer Text", 10, L"Das ist\r\nein\r\nlanger\r\nText"},
      {L"Zeile1\r\nZeile2\nZeile3", 80, L"Zeile1 Zeile2 Zeile3"},
      {L"genau zehn", 10, L"genau zehn"},
      {L"", 10, L""},
  };
  for (const Case& c : cases) {
    // The function rewrites its argument, so each case works on a copy.
    CString text = c.text;
    WrapTextLines(text, c.length);
    EXPECT_EQ(CString(c.expected), text) << CString(c.text).ToUtf8();
  }
}

TEST(TextHelpers, SplittingFormattingAndBuffers) {
  EXPECT_EQ(CString(L"2,50"), FormatFloatWithSeparator(2.5f, 2, L','));
  // With no decimals the separator is left out as well.
  EXPECT_EQ(CString(L"3"), FormatFloatWithSeparator(3.14f, 0, L','));
  // Ten decimals, rounded at the tenth: 1/3 = 0.33333333333..., -2/3 = -0.6666666666|67...
  EXPECT_EQ(CString(L"0.3333333333"), FormatTenDecimals(1.0 / 3.0));
  EXPECT_EQ(CString(L"-0.6666666667"), FormatTenDecimals(-2.0 / 3.0));
  EXPECT_EQ(CString(L"12500.0000000000"), FormatTenDecimals(12500.0));
  CNode connection(L"ANS");
  AddPositionLeaf(connection, 1.5, -0.25, 1.0 / 3.0);
  const CLeaf* pos = connection.FindLeaf(L"POS");
  ASSERT_NE(nullptr, pos);
  EXPECT_EQ(CString(L"1.5000000000"), pos->GetValue(1));
  EXPECT_EQ(CString(L"-0.2500000000"), pos->GetValue(2));
  EXPECT_EQ(CString(L"0.3333333333"), pos->GetValue(3));
  // The position fills values 1 to 3; asking for one beyond them gives an empty text.
  EXPECT_EQ(CString(), pos->GetValue(4));

  CStringList parts;
  SplitAtSemicolons(L"a;;b", parts);
  // Splitting ends at the first empty part, so the b after the double semicolon is lost.
  ASSERT_EQ(1, parts.GetCount());
  EXPECT_EQ(CString(L"a"), parts.GetHead());
  SplitAtSemicolons(L"x;y;z", parts);
  // The list held "a" from the call before. It is missing here, so splitting replaces the content
  // and does not append to it.
  EXPECT_EQ(CString(L"x;y;z"), JoinWithSemicolons(parts));
  // One common entry is enough: y is in the list although q is not.
  EXPECT_TRUE(IsAnyItemInList(L"q;y", parts));
  EXPECT_FALSE(IsAnyItemInList(L"q;w", parts));

  CString key = L"old", value = L"kept";
  SplitKeyAndValue(L"#ZTA 1.5   ", key, value);
  // The text is split at the first blank, and the blanks after the value are dropped.
  EXPECT_EQ(CString(L"#ZTA"), key);
  EXPECT_EQ(CString(L"1.5"), value);
  SplitKeyAndValue(L" leading", key, value);
  // A text that starts with a blank is not split: all of it becomes the key, and the value keeps
  // the "1.5" of the previous call.
  EXPECT_EQ(CString(L" leading"), key);
  EXPECT_EQ(CString(L"1.5"), value);

  CString longText(L'x', 12000);
  const char* narrow = CopyToStaticBuffer(longText);
  // Of the 12000 characters 10239 remain, which with the closing zero makes 10240 bytes.
  EXPECT_EQ(10239u, std::strlen(narrow));
  // The literal is written in two pieces because a hexadecimal escape takes in all hex digits that
  // follow, and b is one.
  EXPECT_STREQ(
      "\xC4"
      "b",
      CopyToStaticBuffer(L"\u00c4b"));

  EXPECT_FLOAT_EQ(2.35f, RoundFloatToDecimals(2.346f, 2));

  EXPECT_EQ(CString(L"Widerstandsbeiwerte: Rohrsystem Edelstahl"), GetZetaReferenceText(L"refzeta_inox"));
  // An empty key yields a text of its own and not an empty string.
  EXPECT_EQ(CString(L"<nicht ausgew\u00e4hlt>"), GetZetaReferenceText(L""));
}

TEST(FittingKeys, IsometricAndAxonometricAngles) {
  struct Case {
    int kind;
    const wchar_t* key;
    bool flag;
    const wchar_t* expected;
  };
  // The result depends on the key, the kind and the flag together. FIT_R45 stays as it is for kind
  // 3, and for kind 4 with the flag set, but becomes FIT_R90 for kind 4 without it. Keys are
  // matched without regard to case; one that is left alone, such as fit_r60 with kind 2, keeps its
  // own spelling.
  const Case cases[] = {
      {3, L"FIT_R60", false, L"FIT_R90"},   {3, L"fit_r120", true, L"FIT_R90"},   {3, L"FIT_R45", false, L"FIT_R45"},
      {4, L"FIT_R150", true, L"FIT_R45"},   {4, L"FIT_R165", true, L"FIT_R45"},   {4, L"FIT_R45", true, L"FIT_R45"},
      {4, L"FIT_R45", false, L"FIT_R90"},   {4, L"FIT_R135", false, L"FIT_R90"},  {4, L"FIT_R150", false, L"FIT_R150"},
      {3, L"FIT_T90", true, L"FIT_T45"},    {4, L"FIT_T30", true, L"FIT_T45"},    {3, L"FIT_T60", false, L"FIT_T90"},
      {3, L"FIT_T45", false, L"FIT_T45"},   {4, L"FIT_T45", false, L"FIT_T90"},   {4, L"FIT_KT60", true, L"FIT_KT45"},
      {3, L"FIT_KT30", false, L"FIT_KT90"}, {4, L"FIT_KT45", false, L"FIT_KT90"}, {4, L"FIT_KT30", false, L"FIT_KT30"},
      {2, L"fit_r60", true, L"fit_r60"},    {3, L"VENTIL", true, L"VENTIL"},
  };
  for (const Case& c : cases) {
    CString key = c.key;
    NormalizeFittingKey(c.kind, key, c.flag);
    EXPECT_EQ(CString(c.expected), key) << c.kind << " " << CString(c.key).ToUtf8() << " " << c.flag;
  }
  CString iso = L"FIT_R60_ISO_L";
  NormalizeIsoFittingKey(3, iso, false);
  // With the suffix present only the suffix goes and the angle 60 is kept. The same key without it
  // is turned to 90 degrees, as the next check shows.
  EXPECT_EQ(CString(L"FIT_R60"), iso);
  iso = L"FIT_R60";
  NormalizeIsoFittingKey(3, iso, false);
  EXPECT_EQ(CString(L"FIT_R90"), iso);
}

// Two tables of one system, the second with a short name.
class DimensionSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    tables.Add(Table(L"Kupfer", L"", L"CU", {0x3, 0x2, 0x1}));
    tables.Add(Table(L"Edelstahl", L"ES", L"CU", {0x2, 0x2}));
  }
  static DimTabClass* Table(const wchar_t* name, const wchar_t* shortName, const wchar_t* system,
                            std::initializer_list<uint32_t> flags) {
    auto* tab = new DimTabClass;
    tab->m_sName = name;
    tab->m_sKurzbez = shortName;
    tab->m_sSystem = system;
    int dn = 10;
    for (uint32_t f : flags) {
      auto* dim = new SDim;
      // The number is raised before it is stored, so the dimensions of a table are 15, 20, 25 and
      // so on.
      dim->DN = dn += 5;
      dim->flags = f;
      tab->Add(dim);
    }
    return tab;
  }
  // The tables and dimensions keep their reading position in themselves, so this must not be
  // called from inside another walk over the same tables.
  std::vector<uint32_t> Flags(int table) {
    DimTabClass* tab = tables.AnfangTab();
    for (int i = 0; i < table; ++i) tab = tables.NextTab();
    std::vector<uint32_t> flags;
    for (SDim* d = tab->AnfangDim(); d; d = tab->NextDim()) flags.push_back(d->flags);
    return flags;
  }
  DimTabBufferClass tables;
};

TEST_F(DimensionSelection, EncodedAndDecodedPerTable) {
  // Only tables that leave a dimension out are written.
  EXPECT_EQ(CString(L"Kupfer#CU:1:1:0;"), EncodeDimensionSelection(tables, 0x2));
  // Bit 0x1 of the copper flags 3, 2, 1 gives 1:0:1, and of the steel flags 2, 2 gives 0:0. The
  // full name is written even where a table has a short one.
  EXPECT_EQ(CString(L"Kupfer#CU:1:0:1;Edelstahl#CU:0:0;"), EncodeDimensionSelection(tables, 0x1));

  struct Case {
    const wchar_t* text;
    std::vector<uint32_t> kupfer, edelstahl;
  };
  // Without an entry of its own a table is fully selected: bit 0x4 turns 3, 2, 1 into 7, 6, 5. A 0
  // in the text leaves the bit off, so 1:0:1 gives 7, 2, 5. The last entry may lack its semicolon.
  const Case cases[] = {
      {L"", {0x7, 0x6, 0x5}, {0x6, 0x6}},
      {L"Kupfer#CU:1:0:1;", {0x7, 0x2, 0x5}, {0x6, 0x6}},
      // Fewer values than dimensions: the rest stay selected; found by short name.
      {L"ES#CU:0;Kupfer#CU:0", {0x3, 0x6, 0x5}, {0x2, 0x6}},
      // Another system's entry is not the table's.
      {L"Kupfer#ST:0:0:0", {0x7, 0x6, 0x5}, {0x6, 0x6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    ASSERT_TRUE(DecodeDimensionSelection(&tables, c.text, 0x4));
    EXPECT_EQ(c.kupfer, Flags(0));
    EXPECT_EQ(c.edelstahl, Flags(1));
    // The selection bit is cleared again so that the next case starts from the flags of SetUp.
    for (DimTabClass* t = tables.AnfangTab(); t; t = tables.NextTab())
      for (SDim* d = t->AnfangDim(); d; d = t->NextDim()) d->flags &= ~0x4u;
  }
  EXPECT_FALSE(DecodeDimensionSelection(nullptr, L"", 0x4));
}

TEST(TecCodeCaptions, CaptionSeparatorAndUnit) {
  struct Case {
    const wchar_t* code;
    bool known;
    const wchar_t *caption, *separator, *unit;
  };
  // A code is found by its first four characters in either case, so #DPP123 counts as #DPP, while
  // the shorter #NU is unknown. #KOM is known and yet has an empty caption, so the return value
  // and not the caption tells whether a code exists.
  const Case cases[] = {
      {L"#NUM", true, L"Nummer    ", L": ", L""},
      {L"#num", true, L"Nummer    ", L": ", L""},
      {L"#DPP123", true, L"Druckverlust", L" = ", L"mbar"},
      {L"#KOM", true, L"", L"", L""},
      {L"#DMW", true, L"Hier wechselt die Rohrdimension", L" (", L")"},
      {L"#QMT", true, L"Tabelle max. Durchfl\u00fcsse", L": ", L"m\u00b3/h"},
      {L"#FLA", true, L"Niederschlagsfl\u00e4che", L" = ", L"m\u00b2"},
      {L"#END", false, L"", L"", L""},
      {L"#NU", false, L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.code).ToUtf8());
    // An unknown code must empty all three texts, which starting from "x" makes visible.
    CString caption = L"x", separator = L"x", unit = L"x";
    EXPECT_EQ(c.known, GetTecCodeCaption(c.code, caption, separator, unit));
    EXPECT_EQ(CString(c.caption), caption);
    EXPECT_EQ(CString(c.separator), separator);
    EXPECT_EQ(CString(c.unit), unit);
  }
}

}  // namespace
