#include <gtest/gtest.h>

#include "corebase/StrUtils.h"

TEST(StrUtils, LineBreaksBecomeBlanks) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"", L""},          {L"one line", L"one line"}, {L"a\nb", L"a b"},
      {L"a\r\nb", L"a b"}, {L"a\rb", L"a b"},          {L"a\n\nb\r\n", L"a  b "},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(strUtils::RemoveUnnecessaryLineBreak(c.in).GetString(), c.out) << "input index " << (&c - cases);
}
