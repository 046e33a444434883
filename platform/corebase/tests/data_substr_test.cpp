// Value lists in one text, separated fields, and project-node attributes
// that survive the text form.
#include <gtest/gtest.h>

#include <string>

#include "corebase/ProNode.h"
#include "corebase/SubStr.h"

TEST(SubStr, FieldsCountFromOneAndAreEmptyPastTheEnd) {
  struct {
    const wchar_t* text;
    int n;
    wchar_t sep;
    const wchar_t* field;
  } cases[] = {
      {L"a:b:c", 1, L':', L"a"},
      {L"a:b:c", 3, L':', L"c"},
      {L"a:b:c", 4, L':', L""},
      {L"a::c", 2, L':', L""},
      {L"a::c", 3, L':', L"c"},
      {L"a:b:", 3, L':', L""},
      {L"", 1, L':', L""},
      {L"abc", 1, L':', L"abc"},
      {L"abc", 2, L':', L""},
      {L"a:b", 0, L':', L""},
      {L"a:b", -2, L':', L""},
      {L"HRNK#12#x", 2, L'#', L"12"},
      {L"Vexaro GmbH", 1, L' ', L"Vexaro"},
      {L"x|Option|y", 2, L'|', L"Option"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vxStrUtil::GetSubStr(c.text, c.n, c.sep).str(), c.field) << CString(c.text).ToUtf8() << " n=" << c.n;
    EXPECT_EQ(substr(c.text, c.n, c.sep).str(), c.field);
  }
  EXPECT_EQ(vxStrUtil::GetSubStr(nullptr, 1, L':').str(), L"");
}

TEST(SubStr, ValueListRoundTripWithAwkwardTexts) {
  const wchar_t* texts[] = {L"", L"a:b", L"C:\\Pfad\\", L"\\", L"ä ß", L" blank "};
  CVxSubStr w;
  w.AddInit(L':');
  for (const wchar_t* t : texts) w.Add(t);
  w.Add(42);
  w.Add(-7L);
  w.Add(0.1);
  w.Add(1.0 / 3.0);
  w.Add(2.5e-12);
  CString text = w.AddEnd();

  CVxSubStr r;
  ASSERT_TRUE(r.GetInit(text, L':'));
  for (const wchar_t* t : texts) {
    CString v = L"x";
    ASSERT_TRUE(r.Get(v));
    EXPECT_EQ(v.str(), t);
  }
  int i = 0;
  long l = 0;
  double d1 = 0, d2 = 0, d3 = 0;
  EXPECT_TRUE(r.GetChecked(i));
  EXPECT_TRUE(r.GetChecked(l));
  EXPECT_TRUE(r.GetChecked(d1));
  EXPECT_TRUE(r.GetChecked(d2));
  EXPECT_TRUE(r.GetChecked(d3));
  EXPECT_EQ(i, 42);
  EXPECT_EQ(l, -7L);
  EXPECT_EQ(d1, 0.1);  // exact: numbers are written to read back equal
  EXPECT_EQ(d2, 1.0 / 3.0);
  EXPECT_EQ(d3, 2.5e-12);
  EXPECT_FALSE(r.GetChecked(i));  // false after the last value, value unchanged
  EXPECT_EQ(i, 42);
  EXPECT_TRUE(r.Refusals().empty());
}

TEST(SubStr, ReadingOlderShorterTexts) {
  // Written with fewer fields than the reader asks for.
  CVxSubStr r;
  ASSERT_TRUE(r.GetInit(L"4:1.5:2.5:", L':'));
  int kind = 0;
  double a = 0, b = 0, c = 9, e = 9;
  EXPECT_TRUE(r.GetChecked(kind));
  EXPECT_TRUE(r.GetChecked(a));
  EXPECT_TRUE(r.GetChecked(b));
  EXPECT_FALSE(r.GetChecked(c, true));
  EXPECT_FALSE(r.GetChecked(e, true));
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(b, 2.5);
  EXPECT_EQ(c, 9);
  // Without the closing separator, and with an empty optional field.
  ASSERT_TRUE(r.GetInit(L"a::c", L':'));
  CString s1, s2 = L"keep", s3;
  EXPECT_TRUE(r.Get(s1));
  EXPECT_TRUE(r.Get(s2, true));
  EXPECT_TRUE(r.Get(s3));
  EXPECT_EQ(s2.str(), L"keep");
  EXPECT_EQ(s3.str(), L"c");
  EXPECT_FALSE(r.GetInit(L"", L':'));
  CString none = L"n";
  EXPECT_FALSE(r.Get(none));
}

// A number field of outside input is taken only when its whole text is the number.
TEST(SubStr, CheckedNumbersRefuseWhatIsNoWholeNumber) {
  struct {
    const wchar_t* field;
    bool taken;
    const wchar_t* why;  // of a refusal
  } cases[] = {
      {L"0.5", true, L""},
      {L" 2.5 ", true, L""},
      {L"-1", true, L""},
      {L"abc", false, L"not a number"},
      {L"0.5abc", false, L"not a number"},
      {L"1,5", false, L"a decimal comma (a decimal point is needed)"},
      {L"nan", false, L"not a finite number"},
      {L"inf", false, L"not a finite number"},
      {L"1e400", false, L"not a finite number"},
      {L"", false, L"no value"},
  };
  for (const auto& c : cases) {
    const std::wstring text = std::wstring(L"7:") + c.field + L":8:";
    CVxSubStr r;
    ASSERT_TRUE(r.GetInit(text.c_str(), L':'));
    double first = 0, value = 99, last = 0;
    EXPECT_TRUE(r.GetChecked(first));
    EXPECT_TRUE(r.GetChecked(value));  // a field was there, taken or not
    EXPECT_TRUE(r.GetChecked(last));
    const std::string shown = CString(c.field).ToUtf8();
    EXPECT_EQ(first, 7) << shown;
    EXPECT_EQ(last, 8) << shown;  // a refused field does not stop the list
    if (c.taken) {
      EXPECT_TRUE(r.Refusals().empty()) << shown;
      continue;
    }
    EXPECT_EQ(value, 99) << shown;  // left as it was, not 0
    ASSERT_EQ(r.Refusals().size(), 1u) << shown;
    EXPECT_EQ(r.Refusals()[0].field, 2) << shown;
    EXPECT_EQ(r.Refusals()[0].text.str(), c.field);
    EXPECT_EQ(r.Refusals()[0].why, c.why) << shown;
  }
  // An empty optional field leaves the value without a refusal; a rule refuses what lies outside.
  CVxSubStr r;
  ASSERT_TRUE(r.GetInit(L":-1:", L':'));
  double a = 3, b = 3;
  EXPECT_TRUE(r.GetChecked(a, true, vxNumber::Rule::NonNegative()));
  EXPECT_TRUE(r.GetChecked(b, true, vxNumber::Rule::NonNegative()));
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 3);
  ASSERT_EQ(r.Refusals().size(), 1u);
  EXPECT_EQ(r.Refusals()[0].why, L"must be at least 0");
  // A new text starts a new list of refusals.
  ASSERT_TRUE(r.GetInit(L"1:", L':'));
  EXPECT_TRUE(r.Refusals().empty());
}

TEST(SubStr, CheckedIntegersAndFlags) {
  struct {
    const wchar_t* field;
    bool taken;
    int value;
    const wchar_t* why;
  } cases[] = {
      {L"12", true, 12, L""},
      {L"-3", true, -3, L""},
      {L"12abc", false, 0, L"not a number"},
      {L"2.5", false, 0, L"not a whole number"},
      {L"1,5", false, 0, L"a decimal comma (a decimal point is needed)"},
      {L"nan", false, 0, L"not a finite number"},
      {L"3000000000", false, 0, L"out of range"},  // above 2^31 - 1 = 2147483647
  };
  for (const auto& c : cases) {
    CVxSubStr r;
    ASSERT_TRUE(r.GetInit((std::wstring(c.field) + L":").c_str(), L':'));
    int v = 77;
    EXPECT_TRUE(r.GetChecked(v));
    const std::string shown = CString(c.field).ToUtf8();
    EXPECT_EQ(v, c.taken ? c.value : 77) << shown;
    ASSERT_EQ(r.Refusals().size(), c.taken ? 0u : 1u) << shown;
    if (!c.taken) {
      EXPECT_EQ(r.Refusals()[0].why, c.why) << shown;
    }
  }
  // A short takes -32768 .. 32767, an unsigned no sign.
  CVxSubStr r;
  ASSERT_TRUE(r.GetInit(L"32768:-1:1:2:", L':'));
  short s = 5;
  unsigned u = 5;
  bool on = false, flag = true;
  EXPECT_TRUE(r.GetChecked(s));
  EXPECT_TRUE(r.GetChecked(u));
  EXPECT_TRUE(r.GetChecked(on));
  EXPECT_TRUE(r.GetChecked(flag));
  EXPECT_EQ(s, 5);
  EXPECT_EQ(u, 5u);
  EXPECT_TRUE(on);
  EXPECT_TRUE(flag);  // "2" is no flag
  ASSERT_EQ(r.Refusals().size(), 3u);
  EXPECT_EQ(r.Refusals()[0].field, 1);
  EXPECT_EQ(r.Refusals()[1].field, 2);
  EXPECT_EQ(r.Refusals()[2].field, 4);
  EXPECT_EQ(r.Refusals()[2].why, L"must be 0 or 1");
}

TEST(SubStr, SeparatedArrayAndDigits) {
  CStringArray a;
  EXPECT_EQ(vxStrUtil::separatedStringToArray(L"1;2;;4", L';', a), 4);
  EXPECT_EQ(a[2].str(), L"");
  EXPECT_EQ(vxStrUtil::separatedStringToArray(L"", L';', a), 0);
  EXPECT_EQ(vxStrUtil::removeAllNonNumeric(L"Art.-Nr. 12-345 b").str(), L"12345");
  EXPECT_EQ(vxStrUtil::removeAllNonNumeric(L"Art.-Nr. 12-345 b", true).str(), L"..12345");
  EXPECT_EQ(vxStrUtil::removeAllNonNumeric(L"90.00 °", true).str(), L"90.00");
}

TEST(ProNode, AttributesWithSubStringsSurviveText) {
  CProNodeBase root(L"USERLABEL");
  root.AddAttr(L"VERSION", 1);
  CProNodeBase* arm = root.AddChild(L"ARMATUR");
  CProAttBase* att = arm->AddAttr(L"LABEL_L_AND_R", L"");
  att->setSubStringReset();
  att->setSubString(L"links:block");
  att->setSubString(L"");
  att->setSubString(3);
  att->setSubString(0.25);
  att->setSubStringFlush();

  CString text;
  ASSERT_TRUE(root.WriteToString(text));
  std::unique_ptr<CProNodeBase> back(CProNodeBase::ReadFromString(text));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetName().str(), L"USERLABEL");
  EXPECT_EQ(back->findAttr(L"VERSION")->GetValue().str(), L"1");
  CProAttBase* b = back->findChild(L"ARMATUR")->findAttr(L"LABEL_L_AND_R");
  ASSERT_NE(b, nullptr);
  b->getSubStringReset();
  CString left, right = L"x";
  int n = 0;
  double d = 0;
  EXPECT_TRUE(b->getSubString(left));
  EXPECT_TRUE(b->getSubString(right));
  EXPECT_TRUE(b->getSubStringChecked(n));
  EXPECT_TRUE(b->getSubStringChecked(d));
  EXPECT_FALSE(b->getSubStringChecked(n));
  EXPECT_TRUE(b->getSubStringRefusals().empty());
  EXPECT_EQ(left.str(), L"links:block");
  EXPECT_EQ(right.str(), L"");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(d, 0.25);
  EXPECT_EQ(CProNodeBase::ReadFromString(L"USERLABEL {"), nullptr);
}
