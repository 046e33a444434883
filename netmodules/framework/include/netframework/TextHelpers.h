// Text helpers of the network modules: translation through the module, line
// wrapping, splitting and joining, number texts, narrow buffers, the texts of
// the zeta reference tables and of bill-of-material lines for tender exports.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class CLeaf;
class CNode;
struct StLEntry;

// The text in the current language (the module's translation module; the
// text itself without one).
CString TranslateModuleText(const CString& text);

// The display text of a zeta or material reference table key (case ignored);
// "<nicht ausgewählt>" for any other key.
CString GetZetaReferenceText(const CString& key);

// Line breaks become blanks; then either every "|" starts a new line, or a
// text longer than `lineLength` is broken before the last blank of each
// `lineLength` characters (cut hard without one). Lines are joined with CR LF.
void WrapTextLines(CString& text, int lineLength);

// The value with `decimals` decimals and `separator` as decimal character.
CString FormatFloatWithSeparator(float value, int decimals, wchar_t separator);
// The value with ten decimals and a decimal point ("%.10f"), as the host's network texts take a
// coordinate.
CString FormatTenDecimals(double value);
// The leaf "POS" of a connection in the host's network text: x:y:z, each with ten decimals.
CLeaf* AddPositionLeaf(CNode& node, double x, double y, double z);

// Empties the list, then appends the ';'-separated parts up to the first empty one.
void SplitAtSemicolons(const CString& text, CStringList& parts);
// The entries joined with ';'.
CString JoinWithSemicolons(const CStringList& parts);
// True at the first ';'-separated part of the text that the list holds.
bool IsAnyItemInList(const CString& text, const CStringList& list);
// True when an entry at or after `start` equals the text.
bool ArrayContainsString(const CStringArray& array, const CString& text, INT_PTR start);

// Key before the first blank, value after it without trailing blanks. A line
// without a blank, or whose first character is a blank, is the key alone and
// leaves the value as it was.
void SplitKeyAndValue(const CString& line, CString& key, CString& value);

// The low byte of each character, at most 10 239 of them, in one module-wide
// buffer ended with 0; the next call overwrites it.
const char* CopyToStaticBuffer(const CString& text);
constexpr int kStaticTextBufferSize = 10240;

// A wide text made from a narrow one (one module-wide buffer in between).
CString AnsiToCString(const char* text);

// Replaces the buffer by a new copy of the text; false (buffer kept) when the
// copy cannot be made.
bool SetAllocatedText(wchar_t*& buffer, const CString& text);

// Edits a bill-of-material line before it becomes a tender position: T4 (the
// short text) loses its line breaks (with `forExport`: line feeds become "|",
// colons the character 174, "Ggf." and after it are cut) and gets T5 appended;
// T1 takes T2 when T2 is set; T3 is emptied when T1 is then empty.
void PrepareExportPositionTexts(StLEntry& line, bool forExport);

// floor(value × 10^decimals + 0.5) ÷ 10^decimals, in 32-bit reals.
float RoundFloatToDecimals(float value, int decimals);
