// Who shows the wait message's progress besides its log lines: a program on
// a screen shows it in a window of its own at once, while the work holds
// the loop. The sink gets the text and percentage on every change, shown
// false at the end, and answers whether it showed it (the wait message's
// own window stays hidden then).
#pragma once

#include <afx/string.h>

#include <functional>

using WaitProgressSink = std::function<bool(const CString& text, int percent, bool shown)>;
// Installs the sink (empty: none); returns the one before.
WaitProgressSink SetWaitProgressSink(WaitProgressSink sink);
