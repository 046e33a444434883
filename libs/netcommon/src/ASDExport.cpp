// The ASD writer: asks for the file (overwrite or append), writes the project data and the tree as
// bracketed sections, UTF-8 with byte-order mark, replacing the file only once complete.
#include "netcommon/ASDExport.h"

#include <string>

#include "ExportSupport.h"
#include "afx/encoding.h"
#include "afx/textfile.h"
#include "afx/ui/commdlg.h"
#include "afxwin.h"
#include "netcommon/Projekt.h"

using namespace netcommon::exportsupport;

namespace {

void line(CString& out, const CString& text) {
  out += text;
  out += L"\r\n";
}

// "STR:[LKZ-][PLZ ]ORT"
CString addressLine(const CString& str, const CString& lkz, const CString& plz, const CString& ort) {
  CString s = str + L":";
  if (!lkz.IsEmpty()) s += lkz + L"-";
  if (!plz.IsEmpty()) s += plz + L" ";
  return s + ort;
}

// "TEL[:FAX]"
CString phoneLine(const CString& tel, const CString& fax) { return fax.IsEmpty() ? tel : tel + L":" + fax; }

}  // namespace

int CASDExport::doExport(CString fileName) {
  bool append = false;
  if (fileName.IsEmpty()) {
    CString path;
    if (!AskSavePath(parentWnd, L"ASD", L"output.asd", OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                     Tr(L"Angebot Stückliste (*.ASD)|*.ASD|Alle Dateien (*.*)|*.*||"), path))
      return -1;
    exportPath = path;
    if (exportPath.IsEmpty()) return -1;
    if (PathFileExists(exportPath)) {
      CString question;
      question.Format(Tr(L"Die Ausschreibungsdatei\n%s\nexistiert bereits.\n\nKlicken Sie auf <Ja>, um die "
                         L"vorhandenen Daten zu überschreiben.\nKlicken Sie auf <Nein>, wenn die "
                         L"Ausschreibungsdaten angehängt werden sollen."),
                      exportPath.GetString());
      const int answer = Message(question, MB_YESNOCANCEL);
      if (answer == IDCANCEL) return -1;
      append = (answer == IDNO);
    }
  } else {
    exportPath = fileName;
  }

  CString text;
  text.Preallocate(10240);
  int count = 0;
  line(text, formatVersion);
  line(text, L"[PROJEKTDATEN]");
  if (const ProjektClass* p = projekt) {
    line(text, p->PR_NR);
    line(text, p->GEZ_DAT);
    line(text, p->PR_1);
    line(text, p->PR_2);
    line(text, addressLine(p->PR_STR, p->PR_LKZ, p->PR_PLZ, p->PR_ORT));
    line(text, phoneLine(p->PR_TEL, p->PR_FAX));
    line(text, p->BH_1);
    line(text, p->BH_2);
    line(text, addressLine(p->BH_STR, p->BH_LKZ, p->BH_PLZ, p->BH_ORT));
    line(text, phoneLine(p->BH_TEL, p->BH_FAX));
    line(text, p->PL_1);
    line(text, p->PL_2);
    line(text, addressLine(p->PL_STR, p->PL_LKZ, p->PL_PLZ, p->PL_ORT));
    line(text, phoneLine(p->PL_TEL, p->PL_FAX));
  }
  line(text, L"[ENDE_PROJEKTDATEN]");
  for (exportLos* los = start(); los; los = step()) {
    line(text, L"[LOS]");
    line(text, L"Name:" + los->name);
    for (exportGewerk* gewerk = los->start(); gewerk; gewerk = los->step()) {
      line(text, L"[GEWERK]");
      line(text, L"Name:" + gewerk->name);
      for (exportTitel* titel = gewerk->start(); titel; titel = gewerk->step()) {
        line(text, L"[TITEL]");
        line(text, L"Name:" + titel->name);
        line(text, L"[POSITIONEN]");
        for (exportPosition* p = titel->start(); p; p = titel->step()) {
          CString pos;
          pos.Format(L":%.2f:%s:%s:%s:%s:%s", RoundedBillQuantity(p->menge), p->katalog.GetString(),
                     p->artikelNr.GetString(), p->alternativ ? L"1" : L"", p->text.GetString(), p->einheit.GetString());
          line(text, pos);
          ++count;
        }
        line(text, L"[ENDE_POSITIONEN]");
        line(text, L"[ENDE_TITEL]");
      }
    }
    line(text, L"[ENDE_GEWERK]");
  }
  line(text, L"[ENDE_LOS]");

  // UTF-8 with byte-order mark; appended text goes behind the old bytes.
  std::string bytes;
  CString why;
  bool ok = true;
  if (append) {
    CString error;
    ok = afx::ReadFileBytes(exportPath, bytes, &error);
    if (!ok) why = error;
  }
  if (ok) {
    if (bytes.empty()) bytes = "\xEF\xBB\xBF";
    bytes += afx::EncodeUtf8(text.str());
    ok = WriteAtomic(exportPath, bytes, why);
  }
  if (!ok) {
    Message(Tr(L"ASD-Export: Fehler beim Schreiben!") + L"\n" + why, MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  return count;
}
