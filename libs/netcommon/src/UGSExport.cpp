// The UGS writer: a dated header line and one fixed-width line per article, 8-bit text.
#include "netcommon/UGSExport.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ExportSupport.h"
#include "afx/ui/commdlg.h"
#include "afxwin.h"

using namespace netcommon::exportsupport;

namespace {

// 8-bit text: characters up to U+00FF as their byte, others as '?'.
std::string Bytes8(const CString& text) {
  std::string out;
  for (wchar_t c : text.str()) out += static_cast<char>(c <= 0xFF ? c : L'?');
  return out;
}

}  // namespace

int CUGSExport::doExport(CString fileName) {
  if (fileName.IsEmpty()) {
    CString path;
    if (!AskSavePath(parentWnd, L".UGS", L"output.ugs", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                     Tr(L"UGS-Datei (*.UGS)|*.UGS|Alle Dateien (*.*)|*.*||"), path))
      return -1;
    exportPath = path;
  } else {
    exportPath = fileName;
  }

  const LocalDate date = TenderDate(projekt);
  char header[64];
  std::snprintf(header, sizeof header, "V %02d%02d%02d Artikel aus Rodevuzeberechnung\r\n", date.year % 100, date.month,
                date.day);
  std::string out = header;
  int count = 0;
  for (exportLos* los = start(); los; los = step())
    for (exportGewerk* gewerk = los->start(); gewerk; gewerk = los->step())
      for (exportTitel* titel = gewerk->start(); titel; titel = gewerk->step())
        for (exportPosition* p = titel->start(); p; p = titel->step()) {
          if (p->artikelNr.IsEmpty()) continue;
          // The quantity in thousandths of the bill's rounded quantity; one too
          // wide for its eight columns leaves them blank rather than wrong.
          const double thousandths = RoundedBillQuantity(p->menge) * 1000.0;
          char qty[32] = "";
          if (std::fabs(thousandths) < 1e8)
            std::snprintf(qty, sizeof qty, "%08ld", std::lround(thousandths));
          else
            Message(L"UGS Export: very big number, check precision", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
          char line[128];
          std::snprintf(line, sizeof line, "A %4.4s%-17.17s%-8.8s%2.2s\r\n", Bytes8(p->katalog).c_str(),
                        Bytes8(p->artikelNr).c_str(), qty, p->alternativ ? "01" : "");
          out += line;
          ++count;
        }

  CString why;
  if (!WriteAtomic(exportPath, out, why)) {
    Message(Tr(L"UGS-Export: Fehler beim Schreiben!") + L"\n" + why, MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  return count;
}
