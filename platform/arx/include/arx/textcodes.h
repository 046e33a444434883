// A text entity's string as it is shown: the control codes %%d (degree),
// %%c (diameter), %%p (plus-minus), %%% (percent) and %%nnn (the character
// of that code) decoded, the underline and overline toggles %%u and %%o
// left out; anything else after "%%" is kept as written.
#pragma once

#include <string>

std::wstring acdbDecodeTextCodes(const std::wstring& text);
