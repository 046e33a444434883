// The module's batch report printed from a test: the entry the batch runner calls, with a
// one-line listing, and the print themes it adds to the process's registry removed again.
#pragma once

#include <afxwin.h>

// Writes the report of the network in the host to pdf and its first page to png; the entry's
// result (1 when all was written). A one-line network listing is written to listing first.
int PrintModuleReportForTest(const CString& pdf, const CString& png, const CString& listing);
