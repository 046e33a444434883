// Bill quantities of insulation dimensions and the two text forms of an insulation choice.
#include <gtest/gtest.h>

#include <string>

#include "corebase/LogCapture.h"

#include "netframework/CurrentReports.h"
#include "netframework/IsoCatalog.h"
#include "netframework/vxReportUtil.h"

namespace {

// Worked by hand: 30 mm on a 28 mm pipe sold by area, 10 m: (0.030 + 0.028) * pi * 10 = 1.822124 m²;
// the same by length with factor 2: 5 m.
TEST(IsoDimQuantity, ByAreaAndByLength) {
  struct Case {
    int kind;
    double thickness, factor, length, diameter;
    double quantity;
    const wchar_t* unit;
  } cases[] = {
      {1, 30.0, 1.0, 10.0, 0.028, 1.8221237, L"m²"},
      {1, 30.0, 2.0, 10.0, 0.028, 0.9110619, L"m²"},
      {0, 30.0, 2.0, 10.0, 0.028, 5.0, L"m"},
      {0, 9.0, 1.0, 3.5, 0.015, 3.5, L"m"},
  };
  for (const Case& c : cases) {
    IsoDim dim;
    dim.m_kind = c.kind;
    dim.m_thickness = c.thickness;
    dim.m_factor = c.factor;
    EXPECT_NEAR(dim.quantityForLength(c.length, c.diameter), c.quantity, 1e-6) << c.kind << " " << c.factor;
    EXPECT_EQ(dim.unitText(), c.unit);
  }
}

// A factor of 0 (a faulty catalogue row): quantity 0 and one warning, never a division by zero.
TEST(IsoDimQuantity, FactorZeroGivesZeroAndAWarning) {
  vxReportUtil reports;
  const vxReportListScope current(reports);
  for (int kind : {0, 1}) {
    IsoDim dim;
    dim.m_kind = kind;
    dim.m_thickness = 20.0;
    dim.m_factor = 0.0;
    dim.m_articleNumber = L"ISO-0";
    EXPECT_EQ(dim.quantityForLength(10.0, 0.1), 0.0) << kind;
  }
  ASSERT_EQ(reports.GetSize(), 1);  // the equal report merged
  EXPECT_EQ(reports[0]->kind, 1);
  EXPECT_GE(reports[0]->text.Find(L"ISO-0"), 0);
}

TEST(IsoSelectionText, LongAndShortForms) {
  IsoSelection full;
  ASSERT_TRUE(full.fromString(L"Stahl:Schale 30:NESY:PG_NESY:AxSch:R100:1:30:0.035:", L':'));
  EXPECT_EQ(full.m_text1, L"Stahl");
  EXPECT_EQ(full.m_text2, L"Schale 30");
  EXPECT_EQ(full.m_hersteller, L"NESY");
  EXPECT_EQ(full.m_gruppe, L"PG_NESY");
  EXPECT_EQ(full.m_produkt, L"AxSch");
  EXPECT_EQ(full.m_reihe, L"R100");
  EXPECT_EQ(full.m_ignoreSeries, 1);
  EXPECT_EQ(full.m_thickness, 30);
  EXPECT_DOUBLE_EQ(full.m_lambda, 0.035);

  // Missing trailing values keep the reset values; an empty text resets and is refused.
  IsoSelection part;
  ASSERT_TRUE(part.fromString(L"Kupfer:ohne:", L':'));
  EXPECT_EQ(part.m_text2, L"ohne");
  EXPECT_EQ(part.m_hersteller, L"");
  EXPECT_EQ(part.m_thickness, 0);
  EXPECT_DOUBLE_EQ(part.m_lambda, 0.04);
  EXPECT_FALSE(part.fromString(L"", L':'));
  EXPECT_EQ(part.m_text1, L"");

  IsoSelection old;
  ASSERT_TRUE(old.fromShortString(L"Stahl^Alt 20^Armaflex^2^20^", L'^'));
  EXPECT_EQ(old.m_text1, L"Stahl");
  EXPECT_EQ(old.m_text2, L"Alt 20");
  EXPECT_EQ(old.m_produkt, L"Armaflex");
  EXPECT_EQ(old.m_thickness, 20);
  EXPECT_EQ(old.m_hersteller, L"");
  EXPECT_FALSE(old.fromShortString(L"", L'^'));
  EXPECT_EQ(old.m_produkt, L"");
}

// A stored choice's numbers that are no number (or a thickness below 0, a conductivity not above 0)
// keep the reset values and are named with the choice; before, "abc" read as 0 and "0.5abc" as 0.5.
TEST(IsoSelectionText, RefusedNumbersAreNamed) {
  const struct {
    const wchar_t* numbers;  // ignore series, thickness, lambda
    int thickness;
    double lambda;
    const char* refusal;  // null: none
  } cases[] = {
      {L"1:30:0.035:", 30, 0.035, nullptr},
      {L"1:abc:0.035:", 0, 0.035, "Dämmung \"Schale\": Dicke = \"abc\" refused (not a number)"},
      {L"1:30:0.5abc:", 30, 0.04, "Dämmung \"Schale\": Lambda = \"0.5abc\" refused (not a number)"},
      {L"1:30:0,035:", 30, 0.04, "Dämmung \"Schale\": Lambda = \"0,035\" refused (a decimal comma"},
      {L"1:30:nan:", 30, 0.04, "Dämmung \"Schale\": Lambda = \"nan\" refused (not a finite number)"},
      {L"1:30:inf:", 30, 0.04, "Dämmung \"Schale\": Lambda = \"inf\" refused (not a finite number)"},
      {L"1:30:-0.035:", 30, 0.04, "Dämmung \"Schale\": Lambda = \"-0.035\" refused (must be above 0)"},
      {L"1:-1:0.035:", 0, 0.035, "Dämmung \"Schale\": Dicke = \"-1\" refused (must be at least 0)"},
      {L"x:30:0.035:", 30, 0.035, "Dämmung \"Schale\": Reihe ignorieren = \"x\" refused (not a number)"},
  };
  for (const auto& k : cases) {
    IsoSelection choice;
    CLogCapture log;
    ASSERT_TRUE(choice.fromString(CString(L"Stahl:Schale:NESY:PG_NESY:AxSch:R100:") + k.numbers, L':'));
    const std::string shown = CString(k.numbers).ToUtf8();
    EXPECT_EQ(choice.m_thickness, k.thickness) << shown;
    EXPECT_DOUBLE_EQ(choice.m_lambda, k.lambda) << shown;
    if (k.refusal)
      EXPECT_NE(log.Text().find(k.refusal), std::string::npos) << k.refusal << "\n" << log.Text();
    else
      EXPECT_EQ(log.Text().find("refused"), std::string::npos) << log.Text();
  }
  IsoSelection old;
  CLogCapture log;
  ASSERT_TRUE(old.fromShortString(L"Stahl^Alt 20^Armaflex^2^20mm^", L'^'));
  EXPECT_EQ(old.m_thickness, 0);
  EXPECT_NE(log.Text().find("Dämmung \"Alt 20\": Dicke = \"20mm\" refused (not a number)"), std::string::npos)
      << log.Text();
}

TEST(IsoManagerTrade, HeatingAndCoolingCodes) {
  IsoManager2K root;
  root.setTradeHeating();
  EXPECT_EQ(root.getTradeCode(), 1);
  EXPECT_EQ(root.getModuleNumber(), 1);
  root.setTradeCooling();
  EXPECT_EQ(root.getTradeCode(), 2);
  EXPECT_EQ(root.getModuleNumber(), 7);
}

}  // namespace

// The text form of a choice: six texts, the flag, the thickness and the conductivity, read back
// equal by fromString; the extra value stays out.
TEST(IsoSelectionText, ToTextRoundTrip) {
  IsoSelection choice;
  choice.m_text1 = L"K1";
  choice.m_text2 = L"Abwasser";
  choice.m_hersteller = L"NESY";
  choice.m_gruppe = L"PG_NESY";
  choice.m_produkt = L"AxSch";
  choice.m_reihe = L"100";
  choice.m_ignoreSeries = 1;
  choice.m_thickness = 9;
  choice.m_lambda = 0.035;
  choice.m_extra = 5;
  CString text;
  EXPECT_EQ(&choice.toText(text, L':'), &text);
  EXPECT_EQ(text.Left(34), CString(L"K1:Abwasser:NESY:PG_NESY:AxSch:100"));
  IsoSelection back;
  ASSERT_TRUE(back.fromString(text, L':'));
  EXPECT_EQ(back.m_text1, L"K1");
  EXPECT_EQ(back.m_reihe, L"100");
  EXPECT_EQ(back.m_ignoreSeries, 1);
  EXPECT_EQ(back.m_thickness, 9);
  EXPECT_DOUBLE_EQ(back.m_lambda, 0.035);
  EXPECT_EQ(back.m_extra, 0);
}
