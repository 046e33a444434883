// Texts as they are shown: the codes of single-line and multi-line texts.
#include <gtest/gtest.h>

#include <tuple>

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

TEST(TextCodes, StackedPiecesKeepNumeratorDenominatorAndKind) {
  const auto lines = acdbMTextLines(L"a \\S3/4; b \\S1#2; \\S%%p5^-3;\\Skein;");
  ASSERT_EQ(lines.size(), 1u);
  std::vector<std::tuple<wchar_t, std::wstring, std::wstring>> stacks;
  for (const AcDbTextRun& r : lines[0])
    if (r.stack) stacks.emplace_back(r.stack, r.upper, r.lower);
  const std::vector<std::tuple<wchar_t, std::wstring, std::wstring>> expected = {
      {L'/', L"3", L"4"}, {L'#', L"1", L"2"}, {L'^', L"\u00B15", L"-3"}};
  EXPECT_EQ(stacks, expected);
  // Plain readers see "3/4"; a stack without a kind stays plain text.
  EXPECT_EQ(acdbTextOfLine(lines[0]), L"a 3/4 b 1/2 \u00B15/-3kein");
}

// Each wrapped line as text, '|' between lines; width counted in characters.
std::wstring wrapped(const wchar_t* contents, double width) {
  const auto lines = acdbWrapTextLines(acdbMTextLines(contents), width, [](const AcDbTextLine& l) {
    return static_cast<double>(acdbTextOfLine(l).size());
  });
  std::wstring s;
  for (size_t i = 0; i < lines.size(); ++i) s += (i ? L"|" : L"") + acdbTextOfLine(lines[i]);
  return s;
}

TEST(TextCodes, MultiLineTextsWrapAtTheirReferenceWidth) {
  const struct {
    const wchar_t* raw;
    double width;
    const wchar_t* shown;
  } cases[] = {
      {L"Rohr DN 25 im Schacht", 10, L"Rohr DN 25|im Schacht"},
      {L"Rohr DN 25 im Schacht", 9, L"Rohr DN|25 im|Schacht"},
      {L"Rohr DN 25 im Schacht", 0, L"Rohr DN 25 im Schacht"},
      {L"Rohr DN 25 im Schacht", 100, L"Rohr DN 25 im Schacht"},
      {L"Kupferrohrleitung kurz", 5, L"Kupferrohrleitung|kurz"},  // a long word on its own line
      {L"ab cd\\Pef gh", 2, L"ab|cd|ef|gh"},                      // paragraphs first
      {L"x {\\Lunter strich} y", 8, L"x unter|strich y"},         // across formats
      {L"a  b", 1, L"a |b"},                                      // the break drops one space
  };
  for (const auto& c : cases) EXPECT_EQ(wrapped(c.raw, c.width), c.shown) << c.raw << " @" << c.width;
  // The underline follows its words over the break.
  const auto lines = acdbWrapTextLines(acdbMTextLines(L"x {\\Lunter strich} y"), 8, [](const AcDbTextLine& l) {
    return static_cast<double>(acdbTextOfLine(l).size());
  });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(shown({lines[1]}), L"[strich] y");
}

TEST(TextCodes, LineWidthOfTheAverageFace) {
  // 0.8 of the height per character; a stack at 0.7 of that, its longer part or both parts and the slash.
  EXPECT_DOUBLE_EQ(acdbTextLineWidth(acdbMTextLines(L"abcd")[0], 2.5), 8.0);
  EXPECT_DOUBLE_EQ(acdbTextLineWidth(acdbMTextLines(L"ab")[0], 2.5, 0.5), 2.0);
  EXPECT_DOUBLE_EQ(acdbTextLineWidth(acdbMTextLines(L"\\S12/3;")[0], 10), 0.7 * 8 * 2);
  EXPECT_DOUBLE_EQ(acdbTextLineWidth(acdbMTextLines(L"\\S12#3;")[0], 10), 0.7 * 8 * 4);
}

}  // namespace
