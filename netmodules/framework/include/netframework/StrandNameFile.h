// The name file "Strangbezeichnungen.str" of the media that name their sections' strands, storeys
// and rooms: a header line, then the blocks STRAENGE, GESCHOSSE and RAEUME (lists 0, 1 and 2), each
// closed by its end line, one name a line, CR LF. The lines are read by one walk; how strictly a
// medium reads them (header, end lines, empty lines, blanks) are its rules.
#pragma once

#include <functional>
#include <string_view>

#include <afx/collections.h>
#include <afx/string.h>
#include <afx/textfile.h>

// The file's first line as it is written (the drainage module writes it translated).
inline constexpr const wchar_t* kStrandFileHeader = L"Vexaro Stränge/Geschosse/Räume";
inline constexpr int kStrandFileLists = 3;

// A block's start and end line.
struct StrandFileBlock {
  const wchar_t* start;
  const wchar_t* end;
};
inline constexpr StrandFileBlock kStrandFileBlocks[kStrandFileLists] = {
    {L"STRAENGE:", L"ENDE_STRAENGE:"},
    {L"GESCHOSSE:", L"ENDE_GESCHOSSE:"},
    {L"RAEUME:", L"ENDE_RAEUME:"},
};

// How the lines are read. Outside a block only a start line (exact case) counts; a block without
// its end line runs to the end of the file.
struct StrandFileRules {
  CString header = kStrandFileHeader;
  // Above 0: the first line must begin with the header's first so many characters (case ignored),
  // else nothing is read. 0: no header line is needed, and a line equal to the header is skipped
  // wherever it stands.
  int headerPrefix = 0;
  bool endByPrefix = false;  // a line that begins with the end line closes the block (else only the end line)
  bool keepEmpty = false;    // an empty line in a block is a name (else skipped)
  bool trimNames = false;    // trailing blanks cut from a name
};

// The text's lines at CR LF, LF or a lone CR; with `lineMax` above 0 each cut to that many
// characters (the rest of a long line never becomes a line of its own).
CStringArray SplitStrandFileLines(std::wstring_view text, int lineMax = 0);
// Calls `take(list, name)` for each name of the blocks, in the file's order. False (nothing
// taken) when the rules ask for a header the first line lacks.
bool ForEachStrandFileName(const CStringArray& lines, const StrandFileRules& rules,
                           const std::function<void(int list, const CString& name)>& take);
// The file's lines: the header, then per list its start line, its names and its end line.
CStringArray StrandFileLines(const CString& header, const CStringArray (&lists)[kStrandFileLists]);
// The lines written with CR LF in the encoding, beside the file and renamed when complete; false
// with the reason in `error` otherwise.
bool WriteStrandFileLines(const CString& path, const CStringArray& lines, afx::TextEncoding encoding,
                          CString* error = nullptr);
