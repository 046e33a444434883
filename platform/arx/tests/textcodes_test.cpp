// Texts as they are shown: the codes of single-line and multi-line texts.
#include <gtest/gtest.h>

#include "arx/textcodes.h"

namespace {

// Each line as "text" with [..] around underlined and <..> around overlined pieces.
std::wstring shown(const std::vector<AcDbTextLine>& lines) {
  std::wstring s;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) s += L'|';
    for (const AcDbTextRun& r : lines[i]) {
      std::wstring t = r.text;
      if (r.underline) t = L"[" + t + L"]";
      if (r.overline) t = L"<" + t + L">";
      s += t;
    }
  }
  return s;
}

TEST(TextCodes, SingleLineTextsSplitWhereALineStartsOrEnds) {
  const struct {
    const wchar_t* raw;
    const wchar_t* shown;
  } cases[] = {
      {L"%%uMASTER", L"[MASTER]"},
      {L"a%%ub%%uc", L"a[b]c"},
      {L"%%o%%uboth%%o%%u", L"<[both]>"},
      {L"%%c20 %%p5 90%%d 100%%%", L"\u230020 \u00B15 90\u00B0 100%"},
      {L"%%065%%x", L"A%%x"},
      {L"%%", L"%%"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown({acdbTextRuns(c.raw)}), c.shown) << c.raw;
  EXPECT_EQ(acdbDecodeTextCodes(L"%%uMASTER %%c20"), L"MASTER \u230020");
}

TEST(TextCodes, MultiLineTextsBreakAtParagraphsAndDropTheirFormats) {
  const struct {
    const wchar_t* raw;
    const wchar_t* shown;
  } cases[] = {
      {L"eins\\Pzwei\\P\\Pvier", L"eins|zwei||vier"},
      {L"{\\fArial|b1|i0;fett} {\\H2.5x;\\C1;rot}", L"fett rot"},
      {L"\\A1;mitte\\Ttracking;", L"mitte"},
      {L"a\\~b", L"a\u00A0b"},
      {L"{\\Lunter}nicht \\Oüber\\o", L"[unter]nicht <über>"},
      {L"\\S3/4; \\S1#2; \\S5^6;", L"3/4 1/2 5/6"},
      {L"\\\\ \\{x\\}", L"\\ {x}"},
      {L"\\U+00B0C \\U+zz", L"\u00B0C \\U+zz"},
      {L"\\Kdurch\\k", L"durch"},
      {L"\\Xunbekannt", L"\\Xunbekannt"},
      {L"{\\fArial;ohne Ende", L"ohne Ende"},
      {L"\\fohne Semikolon", L""},
      {L"Rohr %%c25\\PGefälle 2%%%", L"Rohr \u230025|Gefälle 2%"},
      {L"Spalte\\Nzwei", L"Spalte|zwei"},
      {L"", L""},
      {L"ende\\", L"ende\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(acdbMTextLines(c.raw)), c.shown) << c.raw;
}

}  // namespace
