// A text entity's string as it is shown: the control codes %%d (degree),
// %%c (diameter), %%p (plus-minus), %%% (percent) and %%nnn (the character
// of that code) decoded, the underline and overline toggles %%u and %%o
// left out; anything else after "%%" is kept as written.
#pragma once

#include <string>
#include <vector>

std::wstring acdbDecodeTextCodes(const std::wstring& text);

// A piece of shown text with its underline and overline.
struct AcDbTextRun {
  std::wstring text;
  bool underline = false;
  bool overline = false;
};
using AcDbTextLine = std::vector<AcDbTextRun>;

// A single-line text in pieces, split where %%u or %%o toggles a line.
AcDbTextLine acdbTextRuns(const std::wstring& text);

// The lines of a multi-line text's contents: broken at \P (and column
// breaks \N), formatting codes (\f, \H, \W, \C, \Q, \T, \A, \p ... up to
// ';'), groups {} and strike-through \K \k left out, \L \l and \O \o as
// underline and overline, \~ a non-breaking space, \S a^b; as "a/b",
// \U+XXXX the character, \\ \{ \} the character itself; %% codes as in
// acdbDecodeTextCodes.
std::vector<AcDbTextLine> acdbMTextLines(const std::wstring& contents);

// The text of a line without its lines over and under.
std::wstring acdbTextOfLine(const AcDbTextLine& line);
