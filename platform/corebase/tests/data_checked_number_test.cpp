// The checked conversion of numbers from outside input.
#include <corebase/CheckedNumber.h>
#include <afx/encoding.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

using vxNumber::Rule;

// Runs texts through vxNumber::Parse under a rule and checks the number taken or the German reason
// for a refusal. Check applies the same kind of rule to a number that is already read, and its
// reason goes into Refusal together with the place, the field and the value as Shown words it. A
// refused text must leave the target alone, so callers can keep a default in it.
struct Case {
  const wchar_t* text;
  Rule rule;
  bool taken;
  double value;       // when taken
  const wchar_t* why;  // part of the reason when refused
};

TEST(CheckedNumber, ParsesWholeTextsUnderTheirRule) {
  const Case cases[] = {
      {L"23", Rule::Any(), true, 23.0, L""},
      {L"  -0.5e1 ", Rule::Any(), true, -5.0, L""},
      {L"+1.25", Rule::Positive(), true, 1.25, L""},
      {L"1e300", Rule::Any(), true, 1e300, L""},
      {L"1e400", Rule::Any(), false, 0, L"endliche"},
      {L"-1e400", Rule::Any(), false, 0, L"endliche"},
      {L"1e-400", Rule::Any(), true, 0.0, L""},
      {L"nan", Rule::Any(), false, 0, L"endliche"},
      {L"-inf", Rule::Any(), false, 0, L"endliche"},
      {L"0", Rule::Positive(), false, 0, L"größer als 0"},
      {L"0", Rule::NonNegative(), true, 0.0, L""},
      {L"-11", Rule::NonNegative(), false, 0, L"außerhalb 0 … "},
      {L"101", Rule::Within(0, 100), false, 0, L"außerhalb 0 … 100"},
      {L"100", Rule::Within(0, 100), true, 100.0, L""},
      {L"2,5", Rule::Any(), false, 0, L"keine Zahl"},
      {L"abc", Rule::Any(), false, 0, L"keine Zahl"},
      {L"12 kW", Rule::Any(), false, 0, L"keine Zahl"},
      {L"--1", Rule::Any(), false, 0, L"keine Zahl"},
      {L"0x10", Rule::Any(), false, 0, L"keine Zahl"},
      {L"", Rule::Any(), false, 0, L"fehlt"},
      {L"   ", Rule::Any(), false, 0, L"keine Zahl"},
      {L"1\u00b2", Rule::Any(), false, 0, L"keine Zahl"},
  };
  for (const Case& c : cases) {
    double out = -7.0;
    std::wstring why;
    const bool taken = vxNumber::Parse(c.text, out, c.rule, &why);
    // The wide text is narrowed character by character for the message, so only its ASCII part
    // stays readable there.
    EXPECT_EQ(taken, c.taken) << "text \"" << std::string(c.text, c.text + std::wcslen(c.text)) << "\"";
    if (c.taken) {
      // Compared exactly. A number too small for a double is taken as 0 (1e-400), while one too
      // large (1e400) is refused as not finite.
      EXPECT_EQ(out, c.value);
    } else {
      EXPECT_EQ(out, -7.0) << "a refused value leaves the target as it was";
      EXPECT_NE(why.find(c.why), std::wstring::npos) << afx::EncodeUtf8(why);
    }
  }
}

TEST(CheckedNumber, ReadsADecimalPointWhateverTheLocale) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // A locale with a decimal comma where the machine has one; the reading must not follow it.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  double out = 0;
  // Rule and reason may both be left out, also for a narrow text.
  EXPECT_TRUE(vxNumber::Parse("2.5", out));
  EXPECT_EQ(out, 2.5);
  EXPECT_FALSE(vxNumber::Parse("2,5", out));
  EXPECT_EQ(vxNumber::Shown(2.5), L"2.5");
  std::setlocale(LC_NUMERIC, before.c_str());
  (void)comma;  // without such a locale on the machine the readings are checked under "C"
}

TEST(CheckedNumber, RefusalNamesWhereFieldAndValue) {
  std::wstring why;
  EXPECT_FALSE(vxNumber::Check(-11.0, Rule::Positive(), &why));
  // The reason from Check follows the value directly, so it has to read as the end of the
  // sentence: "muss größer als 0 sein".
  EXPECT_EQ(vxNumber::Refusal(L"Gas.tec, GS_HERD", L"#QNB", vxNumber::Shown(-11.0), why),
            L"Gas.tec, GS_HERD: #QNB = \"-11\" muss größer als 0 sein");
  EXPECT_EQ(vxNumber::Shown(0.1), L"0.1");
  // As many digits as are needed to read the same double back, and no more: sixteen here, but 0.1
  // above does not become 0.10000000000000001.
  EXPECT_EQ(vxNumber::Shown(1.0 / 3.0), L"0.3333333333333333");
  EXPECT_EQ(vxNumber::Shown(std::nan("")), L"nan");
}

}  // namespace
