// Small services of the drawing tools: byte blocks in extended data, text
// splitting, media names, category matching, lineweights of texts, the
// module's list of names and attribute tags.
#pragma once

#include "VexaroKDUI/ConnTypes.h"
#include "VexaroKDUI/KdUiExport.h"
#include "afx/collections.h"
#include "afx/string.h"
#include "arx/db.h"
#include "arx/resbuf.h"

// Largest byte count of one 1004 item.
constexpr int kBinaryChunkSize = 127;

// Writes the bytes as the binary run of the chain (the consecutive 1004
// items from the first one, or appended at the end when there is none): the
// whole run is replaced by items of 127 bytes, the last one holding the
// rest; what follows the run stays. RTNORM (5100); RTERROR (-5001) for a
// null chain or when memory runs out (the chain is then unchanged). A count
// of 0 or less changes nothing.
KDUI_API int SetBinaryXData(resbuf* chain, int count, const void* bytes);
// Copies count bytes of the application's binary run (after its 1001 item,
// name compared without regard to case) into out. With strict 1 the run
// must not hold more than count bytes up to the last piece. 1 when all
// bytes were read, else 0 (out may be partly written).
KDUI_API int GetBinaryXData(const resbuf* chain, unsigned count, void* out, const wchar_t* application, int strict = 0);
// Bytes of the application's binary run, each item counted with at most 127.
KDUI_API int GetBinaryXDataLength(const resbuf* chain, const wchar_t* application);

// The names the drawing engine uses for these.
inline int GetXDataBinarySize(const resbuf* chain, const wchar_t* application) {
  return GetBinaryXDataLength(chain, application);
}
inline bool ReadXDataBinary(const resbuf* chain, unsigned count, void* out, const wchar_t* application) {
  return GetBinaryXData(chain, count, out, application) != 0;
}
inline int WriteXDataBinary(resbuf* chain, int count, const void* bytes) { return SetBinaryXData(chain, count, bytes); }

// Splits the text at every separator into parts (out emptied first; a
// trailing separator gives no empty part). Answers the number of parts; 0
// for an empty separator.
KDUI_API int SplitText(const CString& text, const wchar_t* separator, CStringArray& parts);

// "None", "Vorlauf", "Rücklauf", "Kaltwasser", "Warmwasser", "Zirkulation",
// "Schmutzwasser", "Lüftung", "Gas"; any other value as its number.
KDUI_API CString GetMediumDisplayName(int pipeType);
inline CString PipeTypeName(int pipeType) { return GetMediumDisplayName(pipeType); }

// 1 when the sets are equal or share a bit, or (acceptPort) the first has
// the port bit; else 0.
KDUI_API int MatchSymbolCategory(int bits, int wanted, int acceptPort);

// The smallest standard lineweight not below ten times the width (0 above
// 2.11 mm; 5 for a width of 0 or less).
KDUI_API AcDb::LineWeight NearestLineWeight(double width);
inline AcDb::LineWeight GetLineWeight(double width) { return NearestLineWeight(width); }

// Appends the text to the module's list of names unless it is listed
// (exact comparison): 0 when listed already, non-zero when appended.
KDUI_API int AddUniqueName(const wchar_t* text);

// The tag of the point's attribute; empty when it does not open.
KDUI_API CString GetAttributeTag(const ConnTypes::tAttrData& point);
