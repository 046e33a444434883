// The connection records of a drawing element, as the CAD wrapper reads them
// from the element's connection sub-objects.
#pragma once

#include <netcommon/CADWrapper.h>

// Appends the element's connection records whose sub-objects match the
// block-name filter (the caller owns them); with resetKind set, each
// record's kind number goes back to -1. Nothing is appended when the
// wrapper finds no records.
void CollectConnectionPoints(const CString& id, const wchar_t* filter, vxNetAnschlussPtrArray& records, bool resetKind);
