// Who shows a print preview's pages besides writing them: a program on a
// screen opens its preview window with them. The sink gets the pictures of
// the pages in order and the job's print (for the printer: a PDF), which
// answers the pages it printed.
#pragma once

#include <afx/string.h>

#include <functional>
#include <vector>

using PrintPreviewSink = std::function<void(const std::vector<CString>& pages, const std::function<int()>& print)>;
// Installs the sink (empty: none); returns the one before.
PrintPreviewSink SetPrintPreviewSink(PrintPreviewSink sink);
