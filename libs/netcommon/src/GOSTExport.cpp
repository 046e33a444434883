// The GOST writer: project data and positions as ";"-separated lines, UTF-16LE with byte-order mark.
#include "netcommon/GOSTExport.h"

#include <string>

#include "ExportSupport.h"
#include "afx/textfile.h"
#include "afx/ui/commdlg.h"
#include "afxwin.h"
#include "netcommon/Projekt.h"

using namespace netcommon::exportsupport;

namespace {

// Collects the whole export as text lines in memory and hands it to WriteAtomic in a single call
// at the end. The target path is settled first, so a cancelled dialog ends the export before
// anything is gathered. The optional project block comes next, then the walk through lots, trades
// and titles down to the positions.
CString Join(std::initializer_list<const CString*> fields) {
  CString s;
  bool first = true;
  for (const CString* f : fields) {
    // Empty fields keep their place: "A", "" and "C" give "A;;C", so the column count does not
    // depend on the content.
    if (!first) s += L";";
    s += *f;
    first = false;
  }
  return s;
}

}  // namespace

// Returns the number of positions written, where 0 is still a success, or -1 when no path was
// chosen or writing failed. An empty fileName opens the save dialog.
int CGOSTExport::doExport(CString fileName) {
  if (fileName.IsEmpty()) {
    CString path;
    if (!AskSavePath(parentWnd, L"GOST", L"output.gost", OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                     Tr(L"GOST-Stückliste (*.gost)|*.gost|"), path))
      return -1;
    exportPath = path;
    if (exportPath.IsEmpty()) return -1;
  } else {
    exportPath = fileName;
  }

  CStringArray lines;
  lines.Add(formatVersion);
  // Without a project the block and both its markers are left out, and the positions follow the
  // version line directly.
  if (const ProjektClass* p = projekt) {
    lines.Add(L"[PROJEKTDATEN]");
    lines.Add(p->PR_NR);
    lines.Add(p->GEZ_DAT);
    lines.Add(p->PR_1);
    lines.Add(p->PR_2);
    lines.Add(Join({&p->PR_STR, &p->PR_LKZ, &p->PR_PLZ, &p->PR_ORT}));
    lines.Add(Join({&p->PR_TEL, &p->PR_FAX}));
    lines.Add(p->BH_1);
    lines.Add(p->BH_2);
    lines.Add(Join({&p->BH_STR, &p->BH_LKZ, &p->BH_PLZ, &p->BH_ORT}));
    lines.Add(Join({&p->BH_TEL, &p->BH_FAX}));
    lines.Add(p->PL_1);
    lines.Add(p->PL_2);
    lines.Add(Join({&p->PL_STR, &p->PL_LKZ, &p->PL_PLZ, &p->PL_ORT}));
    lines.Add(Join({&p->PL_TEL, &p->PL_FAX}));
    lines.Add(L"[ENDE_PROJEKTDATEN]");
  }
  int count = 0;
  for (exportLos* los = start(); los; los = step())
    for (exportGewerk* gewerk = los->start(); gewerk; gewerk = los->step())
      for (exportTitel* titel = gewerk->start(); titel; titel = gewerk->step()) {
        // A title without positions still writes its pair of markers.
        lines.Add(L"[POSITIONEN]");
        for (exportPosition* p = titel->start(); p; p = titel->step()) {
          CString line;
          line.Format(L"%s;%s;%s;%s;%s;%s;%.2f;%.2f;%s", p->gostSpalte1.GetString(), p->text.GetString(),
                      p->gostSpalte3.GetString(), p->artikelNr.GetString(), p->katalog.GetString(),
                      p->einheit.GetString(), RoundedBillQuantity(p->menge), static_cast<double>(p->gostSpalte8),
                      p->gostSpalte9.GetString());
          // A position must stay on one line: the text "a\r\nb" becomes "a b", the line feed
          // turning into a space and the carriage return disappearing.
          line.Replace(L'\n', L' ');
          line.Remove(L'\r');
          lines.Add(line);
          ++count;
        }
        lines.Add(L"[ENDE_POSITIONEN]");
      }

  // UTF-16LE with byte-order mark, CR LF after every line.
  CString text;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) text += lines[i] + L"\r\n";
  CString why;
  if (!WriteAtomic(exportPath, afx::EncodeText(text.str(), afx::TextEncoding::Utf16LE), why)) {
    Message(Tr(L"GOST-Export: Fehler beim Schreiben!") + L"\n" + why, MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  return count;
}
