// Where corebase's output classes meet the user-interaction layer.
#include "CoreUiSupport.h"

#include <cstdio>

namespace coreui {

void logLine(const std::wstring& text) { std::fprintf(stderr, "%s\n", toUtf8(text).c_str()); }

void errorBox(const std::wstring& text) { logLine(text); }

void drawTextLine(CDC*, int, int, const std::wstring&) {}

void progressRange(CProgressCtrl*, int) {}

void progressStep(CProgressCtrl*, int) {}

}  // namespace coreui
