/*
 * Composes the text that tells with which revisions the program, its data and a project were made.
 * The path from GetRevisionFile is meant for ReadRevision, which takes the first line of that
 * file. A missing path or unreadable file travels on as an empty string, which GetRevisionText
 * shows as "unbekannt" for the program and leaves out for the data.
 */
#include "corebase/Revision.h"

#include "files/FileText.h"
#include "corebase/DllModule.h"

namespace {
constexpr int kMaxRevision = 80;
}

CString GetRevisionFile(HINSTANCE instance, int kind) {
  const CString folder = CDllModule(instance).Get(kind);
  return folder.IsEmpty() ? CString() : folder + L"Revision.txt";
}

CString ReadRevision(const CString& file) {
  if (file.IsEmpty()) return CString();
  std::wstring text, error;
  if (!cbfile::ReadText(file.str(), cbfile::kAutoUtf, text, error)) return CString();
  // Without a line break the search gives npos, and substr then takes the whole text.
  CString line(text.substr(0, text.find_first_of(L"\r\n")).c_str());
  line.Trim();
  return line.Left(kMaxRevision);
}

CString GetRevisionText(const CString& folder, const CString& revisionFile, const CString& firstRevision,
                        const CString& lastRevision) {
  const CString program = ReadRevision(revisionFile);
  CString text = L"Programmstand: " + (program.IsEmpty() ? CString(L"unbekannt") : program);
  // The file name is appended without a separator, so the folder must end with a backslash.
  if (!folder.IsEmpty())
    if (const CString data = ReadRevision(folder + L"Revision.txt"); !data.IsEmpty())
      text += L"\r\nDatenstand: " + data;
  if (!firstRevision.IsEmpty()) text += L"\r\nProjekt angelegt mit: " + firstRevision;
  if (!lastRevision.IsEmpty()) text += L"\r\nProjekt zuletzt gespeichert mit: " + lastRevision;
  return text;
}
