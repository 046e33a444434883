// Number texts: expressions, macros and the texts that have no value.
#include <gtest/gtest.h>

#include <string>

#include "corebase/NumString.h"

namespace {

struct MacroGuard {
  ~MacroGuard() {
    CNumString::UndefineMacro(L"VERKLEIDUNGSDICKE");
    CNumString::UndefineMacro(L"B");
  }
};

TEST(NumString, ExpressionsAndMacros) {
  MacroGuard guard;
  CNumString::DefineMacro(L"VerkleidungsDicke", 18.0);
  CNumString::DefineMacro(L"B", 4.0);
  struct Case {
    const wchar_t* text;
    double value;
  } cases[] = {
      {L"", 0.0},
      {L"  120 ", 120.0},
      {L"-35.5", -35.5},
      {L"2+3*4", 14.0},
      {L"(2+3)*4", 20.0},
      {L"10/4", 2.5},
      {L"1e3", 1000.0},
      {L"-(B/2)", -2.0},
      {L"VERKLEIDUNGSDICKE+12.5", 30.5},
      {L"verkleidungsdicke*-1", -18.0},
      {L"--3", 3.0},
  };
  for (const Case& c : cases) {
    double v = -999.0;
    EXPECT_TRUE(CNumString(c.text).Value(v)) << CString(c.text).GetString();
    EXPECT_DOUBLE_EQ(v, c.value) << CString(c.text).GetString();
  }
}

TEST(NumString, TextsWithoutValueKeepTheDefault) {
  const std::wstring deep = std::wstring(200, L'(') + L"1" + std::wstring(200, L')');
  const wchar_t* bad[] = {L"abc",  L"UNBEKANNT+1", L"1/0",   L"2*", L"(1",       L"1)",
                          L"1..2", L"1 2",         L"1e999", L"#",  deep.c_str()};
  for (const wchar_t* text : bad) {
    double v = 7.0;
    EXPECT_FALSE(CNumString(text).Value(v)) << CString(text).GetString();
    EXPECT_EQ(v, 7.0);
    EXPECT_EQ(CNumString(text).Value(), 0.0);
  }
}

TEST(NumString, RedefinedAndRemovedMacros) {
  MacroGuard guard;
  CNumString::DefineMacro(L"B", 1.0);
  CNumString::DefineMacro(L"b", 2.0);
  EXPECT_EQ(CNumString(L"B").Value(), 2.0);
  EXPECT_TRUE(CNumString::UndefineMacro(L"B"));
  EXPECT_FALSE(CNumString::UndefineMacro(L"B"));
  double v = -5.0;
  EXPECT_FALSE(CNumString(L"B").Value(v));
  EXPECT_EQ(v, -5.0);
}

}  // namespace
