// A text entity's string as it is shown: the control codes %%d (degree),
// %%c (diameter), %%p (plus-minus), %%% (percent) and %%nnn (the character
// of that code) decoded, the underline and overline toggles %%u and %%o
// left out; anything else after "%%" is kept as written.
#pragma once

#include <functional>
#include <string>
#include <vector>

std::wstring acdbDecodeTextCodes(const std::wstring& text);

// A piece of shown text with its underline and overline. A stacked piece
// (\S) keeps its numerator and denominator apart with the stack's kind:
// '/' over a bar, '#' side by side across a slash, '^' over each other
// without a line; its text is "upper/lower" for readers that lay out plain
// strings.
struct AcDbTextRun {
  std::wstring text;
  bool underline = false;
  bool overline = false;
  wchar_t stack = 0;
  std::wstring upper, lower;
};
using AcDbTextLine = std::vector<AcDbTextRun>;

// A single-line text in pieces, split where %%u or %%o toggles a line.
AcDbTextLine acdbTextRuns(const std::wstring& text);

// The lines of a multi-line text's contents: broken at \P (and column
// breaks \N), formatting codes (\f, \H, \W, \C, \Q, \T, \A, \p ... up to
// ';'), groups {} and strike-through \K \k left out, \L \l and \O \o as
// underline and overline, \~ a non-breaking space, \S a/b; a stacked run,
// \U+XXXX the character, \\ \{ \} the character itself; %% codes as in
// acdbDecodeTextCodes.
std::vector<AcDbTextLine> acdbMTextLines(const std::wstring& contents);

// The text of a line without its lines over and under.
std::wstring acdbTextOfLine(const AcDbTextLine& line);

// Width of a line in text heights of an average drawn face (a character
// about 0.8 of the height wide; a stacked piece at 0.7 of the height, its
// longer part or, across a slash, both parts and the slash).
double acdbTextLineWidth(const AcDbTextLine& line, double height, double xScale = 1.0);

// The lines broken at spaces so that none is wider than width, measured by
// measure; a word wider than width stands on its own line. Width 0 or less
// leaves the lines as they are. The space at a break is dropped.
std::vector<AcDbTextLine> acdbWrapTextLines(const std::vector<AcDbTextLine>& lines, double width,
                                            const std::function<double(const AcDbTextLine&)>& measure);
