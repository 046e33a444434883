// The checked conversion of numbers from outside input: whole texts with a
// decimal point only, finite, within the rule, whatever the locale; the report
// text of a refusal.
#include <gtest/gtest.h>

#include <corebase/CheckedNumber.h>
#include <corebase/LogCapture.h>
#include <corebase/RefusedValues.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

// Feeds texts and numbers to vxNumber and checks whether each is taken, what the target holds
// afterwards and which reason or report line a refusal gives. The larger tests run over tables, so
// a new input is one more row. Parse and Check judge a value against a Rule, Refusal words the
// report, and ReadOrRefuse joins these steps with logging and noting. The notes that TakeRefused
// hands out outlive a single test, so the test that counts them empties them first.
struct ParseCase {
  const wchar_t* text;
  vxNumber::Rule rule;
  bool ok;
  double value;        // when ok
  const wchar_t* why;  // part of the reason when refused
};

// Sets no range, yet it does not let values through that are not finite: the rows with nan, inf
// and 1e999 are refused under it.
const vxNumber::Rule kAny = vxNumber::Rule::Any();

TEST(CheckedNumber, ParsesWholeTextsWithinTheRule) {
  const ParseCase cases[] = {
      {L"12.5", kAny, true, 12.5, L""},
      {L"  -0.25 \t", kAny, true, -0.25, L""},
      {L"+3", kAny, true, 3.0, L""},
      {L"1e3", kAny, true, 1000.0, L""},
      {L".5", kAny, true, 0.5, L""},
      {L"", kAny, false, 0, L"no value"},
      {L"   ", kAny, false, 0, L"no value"},
      {L"12,5", kAny, false, 0, L"decimal comma"},
      {L"12.5 mm", kAny, false, 0, L"not a number"},
      {L"1 2", kAny, false, 0, L"not a number"},
      {L"0x10", kAny, false, 0, L"not a number"},
      {L"abc", kAny, false, 0, L"not a number"},
      {L"+-1", kAny, false, 0, L"not a number"},
      {L"nan", kAny, false, 0, L"finite"},
      {L"inf", kAny, false, 0, L"finite"},
      {L"-infinity", kAny, false, 0, L"finite"},
      {L"1e999", kAny, false, 0, L"finite"},
      {L"\u00b2", kAny, false, 0, L"not a number"},
      // Rules: a quantity above 0, none below 0, a range with both ends included.
      {L"0", vxNumber::Rule::Positive(), false, 0, L"above 0"},
      {L"-4", vxNumber::Rule::Positive(), false, 0, L"above 0"},
      {L"0.001", vxNumber::Rule::Positive(), true, 0.001, L""},
      {L"10001", vxNumber::Rule::Positive(10000), false, 0, L"at most 10000"},
      {L"10000", vxNumber::Rule::Positive(10000), true, 10000, L""},
      {L"0", vxNumber::Rule::NonNegative(), true, 0.0, L""},
      {L"-0.5", vxNumber::Rule::NonNegative(), false, 0, L"at least 0"},
      {L"2", vxNumber::Rule::Within(0, 2), true, 2.0, L""},
      {L"2.5", vxNumber::Rule::Within(0, 2), false, 0, L"at most 2"},
      {L"-1", vxNumber::Rule::Within(-1, 1), true, -1.0, L""},
  };
  for (const ParseCase& c : cases) {
    // testing::Message has an overload for const wchar_t* that converts to UTF-8, which is why the
    // text goes through it rather than through a narrow stream.
    SCOPED_TRACE(testing::Message() << "text \"" << std::wstring(c.text).c_str() << "\"");
    // No row expects -777, so an untouched target can be told from one set to 0 or to the 12.5
    // read from the front of "12.5 mm".
    double out = -777.0;
    std::wstring why;
    EXPECT_EQ(vxNumber::Parse(c.text, out, c.rule, &why), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(out, c.value);
    } else {
      EXPECT_EQ(out, -777.0) << "a refused text leaves the number unchanged";
      // Only a part of the reason is looked for, so a row such as "at most 10000" does not depend
      // on the words around it.
      EXPECT_NE(why.find(c.why), std::wstring::npos) << std::string(why.begin(), why.end());
    }
  }
}

TEST(CheckedNumber, CountedAndNarrowTexts) {
  double out = 0.0;
  std::wstring why;
  // A NUL inside a counted text is not the text's end.
  EXPECT_FALSE(vxNumber::Parse(std::wstring_view(L"5\0"
                                                 L"7",
                                                 3),
                               out, kAny, &why));
  // The view of length 3 covers 5, NUL and 7. A reader stopping at the NUL would take 5.0, so the
  // reason has to name that character.
  EXPECT_NE(why.find(L"NUL"), std::wstring::npos);
  // A caller that needs no reason passes null for it and learns only taken or refused.
  EXPECT_TRUE(vxNumber::Parse(std::wstring_view(L"57", 2), out, kAny, nullptr));
  EXPECT_EQ(out, 57.0);
  EXPECT_TRUE(vxNumber::Parse("  180.5 ", out, kAny, nullptr));
  EXPECT_EQ(out, 180.5);
  // C2 A0 is a no-break space in UTF-8. Unlike the plain blanks around 180.5 it is not trimmed, so
  // the text counts as no number.
  EXPECT_FALSE(vxNumber::Parse("180\xc2\xa0", out, kAny, nullptr));
  // A null narrow text is refused like an empty one. The cast is needed to say which kind of text
  // the null pointer stands for.
  EXPECT_FALSE(vxNumber::Parse(static_cast<const char*>(nullptr), out, kAny, &why));
  EXPECT_EQ(why, L"no value");
}

TEST(CheckedNumber, DecimalPointWhateverTheLocale) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // Where the machine lacks this locale, setlocale returns null and changes nothing; the readings
  // below then run under the locale already in force.
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  double out = 0.0;
  EXPECT_TRUE(vxNumber::Parse(L"1.25", out, kAny, nullptr));
  EXPECT_EQ(out, 1.25);
  EXPECT_FALSE(vxNumber::Parse(L"1,25", out, kAny, nullptr));
  // Must come before the skip: GTEST_SKIP leaves the test at once, and the locale holds for the
  // whole process.
  std::setlocale(LC_NUMERIC, previous.c_str());
  if (!german) GTEST_SKIP() << "no German locale on this machine";
}

TEST(CheckedNumber, CheckAndRefusalText) {
  std::wstring why;
  EXPECT_TRUE(vxNumber::Check(4.0, vxNumber::Rule::Positive(), &why));
  EXPECT_FALSE(vxNumber::Check(-4.0, vxNumber::Rule::Positive(), &why));
  EXPECT_EQ(why, L"must be above 0");
  // NaN is neither below nor above a limit, so comparing with a range cannot catch it; it is
  // refused even where the rule sets no range.
  EXPECT_FALSE(vxNumber::Check(std::nan(""), kAny, &why));
  EXPECT_EQ(why, L"not a finite number");
  EXPECT_EQ(vxNumber::Refusal(L"Regen.tab line 4", L"r5_5", L"12,5", L"a decimal comma"),
            L"Regen.tab line 4: r5_5 = \"12,5\" refused (a decimal comma)");
  // A number can be given instead of a text and is worded in its short form, -4.0 as "-4".
  EXPECT_EQ(vxNumber::Refusal(L"pipe 12", L"flow", -4.0, L"must be above 0"),
            L"pipe 12: flow = \"-4\" refused (must be above 0)");
  // With an empty place the colon and blank after it are left out too, so the line begins with the
  // field.
  EXPECT_EQ(vxNumber::Refusal(L"", L"n", std::nan(""), L"not a finite number"),
            L"n = \"nan\" refused (not a finite number)");
}

// The one step of a refused value: parsed under its rule, a refusal worded with where, field and the
// text as found, logged (to the reader's own log, else the process log) and noted once; a value taken
// asks nothing of where and notes nothing.
std::vector<std::wstring> g_ownLog;
// Passed to ReadOrRefuse as a plain function pointer, which can carry no state of its own; the
// lines therefore go to a global that is cleared for each row.
void OwnLog(const wchar_t* line) { g_ownLog.push_back(line); }

TEST(CheckedNumber, ReadOrRefuseLogsAndNotesARefusal) {
  vxNumber::TakeRefused();  // what tests before this one left
  const struct {
    const wchar_t* text;
    vxNumber::Rule rule;
    bool taken;
    double value;
    const wchar_t* refusal;
  } cases[] = {
      {L" 1e3 ", kAny, true, 1000.0, L""},
      {L"0.25", vxNumber::Rule::Positive(), true, 0.25, L""},
      {L"-4", vxNumber::Rule::Positive(), false, 0, L"Medium \"X\": RHO = \"-4\" refused (must be above 0)"},
      {L"1,5", kAny, false, 0, L"Medium \"X\": RHO = \"1,5\" refused (a decimal comma (a decimal point is needed))"},
      {L"nan", kAny, false, 0, L"Medium \"X\": RHO = \"nan\" refused (not a finite number)"},
  };
  for (const bool own : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(CString(c.text).ToUtf8() + (own ? " (own log)" : ""));
      g_ownLog.clear();
      CLogCapture log;
      int asked = 0;
      double out = -7.0;
      const bool taken = vxNumber::ReadOrRefuse(
          c.text, out, c.rule,
          [&] {
            // The place is given as a callable so that its text is built for a refusal alone:
            // asked stays 0 for "0.25" and becomes 1 for "-4".
            ++asked;
            return std::wstring(L"Medium \"X\"");
          },
          L"RHO", own ? &OwnLog : nullptr);
      EXPECT_EQ(taken, c.taken);
      EXPECT_EQ(out, c.taken ? c.value : -7.0);
      EXPECT_EQ(asked, c.taken ? 0 : 1);
      // Taking the notes also empties them, so each row sees its own refusal and not that of the
      // row before, which has the same text in the second pass.
      const std::vector<std::wstring> noted = vxNumber::TakeRefused();
      if (c.taken) {
        EXPECT_TRUE(noted.empty());
        EXPECT_TRUE(g_ownLog.empty());
        EXPECT_EQ(log.Text().find("refused"), std::string::npos) << log.Text();
        continue;
      }
      ASSERT_EQ(noted.size(), 1u);
      EXPECT_EQ(noted[0], c.refusal);
      const std::string line = CString(c.refusal).ToUtf8();
      if (own) {
        ASSERT_EQ(g_ownLog.size(), 1u);
        EXPECT_EQ(g_ownLog[0], c.refusal);
        // A reader's own log replaces the process log, it does not add to it; otherwise a refusal
        // would be reported twice.
        EXPECT_EQ(log.Text().find(line), std::string::npos) << log.Text();
      } else {
        EXPECT_NE(log.Text().find(line), std::string::npos) << log.Text();
      }
    }
  }
  // A text with a NUL is shown up to it (the reason names the NUL); the same refusal twice is noted once.
  for (int i = 0; i < 2; ++i) {
    double out = 0.0;
    // The place may also be a plain text, and the log may be left out. The length of 4 covers 1,
    // 2, NUL and 5.
    EXPECT_FALSE(vxNumber::ReadOrRefuse(std::wstring_view(L"12\0"
                                                          L"5",
                                                          4),
                                        out, kAny, L"Regen.tab line 4", L"r5_5"));
  }
  const std::vector<std::wstring> noted = vxNumber::TakeRefused();
  ASSERT_EQ(noted.size(), 1u);
  EXPECT_EQ(noted[0], L"Regen.tab line 4: r5_5 = \"12\" refused (holds a NUL character)");
}

}  // namespace
