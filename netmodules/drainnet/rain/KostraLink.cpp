// The outside KOSTRA-DWD program and roof library: found through the registry, the program started
// by its exact path without a shell, the library loaded from its registered folder.
#include "drainnet/KostraLink.h"

#include <afx/library.h>
#include <afx/path.h>
#include <afx/process.h>
#include <afx/winerror.h>
#include <corebase/RegUtil.h>
#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>

#include <cmath>
#include <cstdlib>

namespace {

CString T(const wchar_t* text) { return TranslateModuleText(text); }
void Info(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

constexpr const wchar_t* kLibraryName = L"kostradwddach-fs.dll";
constexpr const wchar_t* kDachKey = L"SOFTWARE\\Itwh GmbH\\KOSTRA-DWD-Dach";
// On 64-bit Windows the entries of 32-bit programs lie under Wow6432Node, so FindKostraDachLibrary
// tries this key when the first one has no folder.
constexpr const wchar_t* kDachKeyWow = L"SOFTWARE\\Wow6432Node\\Itwh GmbH\\KOSTRA-DWD-Dach";
constexpr const wchar_t* kDachAppPath = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\kostradwddach.exe";
constexpr const wchar_t* kProgramAppPath = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\kostradwd.exe";

// The product name is itself a translation key and goes through T before it is put into the
// sentence.
CString NotInstalled(const wchar_t* product) {
  return FormatText(T(L"Es konnte keine Installation des Programms \"%s\" gefunden werden."), T(product));
}

using RspendeDach = int (*)(int, double, double, int*, int*, int*, double*, double*, double*, double*, double*, double*,
                            double*, double*);

}  // namespace

// ---- the position dialog

IMPLEMENT_DYNAMIC(CKostraDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CKostraDlg, CDialogExt)
ON_BN_CLICKED(CKostraDlg::IDC_MODE, &CKostraDlg::OnRefill)
ON_BN_CLICKED(CKostraDlg::IDC_MODE_GK, &CKostraDlg::OnRefill)
ON_BN_CLICKED(CKostraDlg::IDC_MODE_GEO, &CKostraDlg::OnRefill)
ON_EN_KILLFOCUS(CKostraDlg::IDC_FIRST, &CKostraDlg::OnRefill)
ON_EN_KILLFOCUS(CKostraDlg::IDC_SECOND, &CKostraDlg::OnRefill)
END_MESSAGE_MAP()

CKostraDlg::CKostraDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  // WS_GROUP on the first radio button joins the three into one group, which DDX_Radio needs to
  // turn the choice into an index: 0 for the grid cell, 1 for Gauß-Krüger and 2 for geodetic
  // coordinates. The empty texts are filled in later by OnInitDialog and DoDataExchange.
  CDialogTemplate t(IDD, L"KOSTRA-Datenschnittstelle", 260, 150);
  t.AutoRadioButton(IDC_MODE, L"", CRect(7, 7, 180, 17), WS_GROUP)
      .AutoRadioButton(IDC_MODE_GK, L"", CRect(7, 21, 180, 31))
      .AutoRadioButton(IDC_MODE_GEO, L"", CRect(7, 35, 180, 45))
      .LText(IDC_FIRST_LABEL, L"", CRect(7, 55, 70, 65))
      .EditText(IDC_FIRST, CRect(74, 53, 150, 65))
      .LText(IDC_FIRST_RANGE, L"", CRect(154, 55, 253, 65))
      .LText(IDC_SECOND_LABEL, L"", CRect(7, 71, 70, 81))
      .EditText(IDC_SECOND, CRect(74, 69, 150, 81))
      .LText(IDC_SECOND_RANGE, L"", CRect(154, 71, 253, 81))
      .LText(IDC_HINT, L"", CRect(7, 88, 253, 118))
      .DefPushButton(IDOK, L"OK", CRect(149, 128, 199, 142))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(203, 128, 253, 142));
  SetTemplate(t);
}

BOOL CKostraDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetDlgItemText(IDC_HINT,
                 FormatText(T(L"Hinweis: Die Nutzung der Software \"%s\" liegt in Ihrer eigenen Verantwortung. Die "
                              L"Richtigkeit der Daten kann nicht gew\u00e4hrleistet werden."),
                            T(L"@Programmbezeichnung@KOSTRA-DWD 2000")));
  SetDlgItemText(IDC_MODE, T(L"@Koordinatensystem@Kostra-Rasterfeld"));
  SetDlgItemText(IDC_MODE_GK, T(L"@Koordinatensystem@Gau\u00df-Kr\u00fcger Koordinaten"));
  SetDlgItemText(IDC_MODE_GEO, T(L"@Koordinatensystem@Geod\u00e4tische Koordinaten"));
  return TRUE;
}

// Saving only copies the controls to the members. Loading also rewrites labels, ranges and number
// texts for the current mode, so UpdateData(FALSE) is enough to refresh the whole dialog.
void CKostraDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_MODE, mode);
  DDX_Text(pDX, IDC_FIRST, first);
  DDX_Text(pDX, IDC_SECOND, second);
  if (pDX->m_bSaveAndValidate) return;
  // The labels, ranges and decimal signs follow the mode. Geodetic: latitude first, longitude second.
  const wchar_t* labels[3][2] = {{L"@Koordinate@Spalte", L"@Koordinate@Zeile"},
                                 {L"@Koordinate@Rechts", L"@Koordinate@Hoch"},
                                 {L"@Koordinate@Breite", L"@Koordinate@L\u00e4nge"}};
  // DDX_Radio stores -1 when no button is chosen; the labels then fall back to the grid cell
  // instead of indexing outside the table.
  const int m = mode >= 0 && mode <= 2 ? mode : 0;
  SetDlgItemText(IDC_FIRST_LABEL, T(labels[m][0]));
  SetDlgItemText(IDC_SECOND_LABEL, T(labels[m][1]));
  SetDlgItemText(IDC_FIRST_RANGE, m == 0   ? CString(L"1...77")
                                  : m == 1 ? vxTranslation::TranslateUnits(L"km")
                                           : L"\u00b0");
  SetDlgItemText(IDC_SECOND_RANGE, m == 0   ? CString(L"1...105")
                                   : m == 1 ? vxTranslation::TranslateUnits(L"km")
                                            : L"\u00b0");
  // Works on the members, after DDX_Text has already shown the old text; the two SetDlgItemText
  // calls below are needed to bring the changed text to the screen. In the coordinate modes
  // "3456,7" becomes "3456.7".
  for (CString* text : {&first, &second}) {
    if (m == 0)
      text->Remove(L',');
    else
      text->Replace(L',', L'.');
  }
  SetDlgItemText(IDC_FIRST, first);
  SetDlgItemText(IDC_SECOND, second);
}

// Runs on a change of mode and on leaving a field. Saving first keeps what was typed; loading then
// redraws it in the form of the new mode.
void CKostraDlg::OnRefill() {
  if (!UpdateData(TRUE)) return;
  UpdateData(FALSE);
}

// Replaces the base handler, so that a refused entry leaves the dialog open. Only the grid cell is
// range checked here; for coordinates both fields merely have to be filled.
void CKostraDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  first.Trim();
  second.Trim();
  bool valid = !first.IsEmpty() && !second.IsEmpty();
  if (valid && mode == 0) {
    // A text without leading digits gives 0 and fails the lower limit, so "abc" is refused by the
    // same test as "0" or "78".
    const long column = std::wcstol(first.GetString(), nullptr, 10);
    const long row = std::wcstol(second.GetString(), nullptr, 10);
    valid = column >= 1 && column <= 77 && row >= 1 && row <= 105;
  }
  if (!valid) {
    ShowModuleMessageBox(L"Es m\u00fcssen g\u00fcltige Zahlwerte angegeben werden.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  EndDialog(IDOK);
}

// ---- the library

CString KostraStatusText(int status) {
  // Positive values mean success and have no text. Of the others, 0 and codes such as -11 that are
  // not listed here end in the unknown error at the bottom.
  if (status > 0) return CString();
  if (status == -1) return T(L"Nicht existierendes Rasterfeld vorgegeben.");
  if (status == -2) return T(L"Falscher Mode vorgegeben.");
  if (status <= -3 && status >= -10) return T(L"Regenspende wurde fehlerhaft ermittelt.");
  if (status == -10000) return T(L"Programm konnte nicht korrekt ausgef\u00fchrt werden.");
  return L"Unbekannter Fehler!";
}

// Looks for the installation folder under the program's own key, then under the 32-bit key, and
// last in the App Paths entry. The file name is set even when the function returns false; the path
// counts only on true.
bool FindKostraDachLibrary(CString& path, CString& fileName) {
  fileName = kLibraryName;
  CString folder;
  if (!CRegUtil::GetProfileStringLMachine(kDachKey, L"Directory", folder) &&
      !CRegUtil::GetProfileStringLMachine(kDachKeyWow, L"Directory", folder)) {
    if (!CRegUtil::GetProfileStringLMachine(kDachAppPath, L"Path", folder)) return false;
    // The Path value may list several folders separated by semicolons, and the first is taken:
    // "C:\A\;C:\B\" becomes "C:\A\".
    const int semicolon = folder.Find(L';');
    if (semicolon > 0) folder = folder.Left(semicolon);
  }
  // The folder with the file name appended as it stands; the file is this platform's form of it.
  path = afx::PathFolder(folder + fileName) + AfxMapLibraryName(fileName);
  return PathFileExists(path) && !PathIsDirectory(path);
}

// Returns 1 when the target holds at least one usable value, otherwise 0, and shows its own
// message for every failure except a cancelled dialog or a result without values. Each way out
// after LoadLibrary has to release the library.
int QueryKostraDachLibrary(CWnd* parent, RainItem& target) {
  target.clear();
  CString path, fileName;
  const wchar_t* product = L"@Programmbezeichnung@KOSTRA-DWD 2000 Dach";
  if (!FindKostraDachLibrary(path, fileName)) {
    Info(NotInstalled(product));
    return 0;
  }
  HMODULE library = LoadLibrary(path);
  if (!library) {
    Info(FormatText(T(L"Bibliothek \"%s\" konnte nicht geladen werden."), fileName) + L"\n\n" + T(L"Verzeichnis") +
         L":\n" + path);
    return 0;
  }
  // The entry point is looked up before the dialog opens, so nobody enters a position for a
  // library that cannot be called.
  const auto entry = reinterpret_cast<RspendeDach>(GetProcAddress(library, "rspendedach"));
  if (!entry) {
    Info(FormatText(T(L"Fehler: Prozedur-Einsprungspunkt wurde nicht gefunden!\nHinweis: Es muss mindestens %s "
                      L"Version %s installiert sein"),
                    T(product), L"1.02"));
    FreeLibrary(library);
    return 0;
  }
  CKostraDlg dialog(parent);
  // Start values that are valid as a grid cell, since 40 lies within both 1 to 77 and 1 to 105.
  dialog.first = L"40";
  dialog.second = L"40";
  if (dialog.DoModal() != IDOK) {
    FreeLibrary(library);
    return 0;
  }
  double a = 0, b = 0;
  if (dialog.mode == 0) {
    // Grid cells are whole numbers and are read with the same function that CKostraDlg::OnOK used
    // to check them; coordinates may have decimals.
    a = std::wcstol(dialog.first.GetString(), nullptr, 10);
    b = std::wcstol(dialog.second.GetString(), nullptr, 10);
  } else {
    a = ReadRainNumber(dialog.first);
    b = ReadRainNumber(dialog.second);
  }
  // The status starts as a failure code, so a call that returns without setting it is reported as
  // an error and not taken for a result.
  int status = -10000, five = 45, six = 45;
  double out[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  entry(dialog.mode, a, b, &status, &five, &six, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6],
        &out[7]);
  // Can be released here because the results lie in local variables; nothing below calls into the
  // library.
  FreeLibrary(library);
  if (status <= 0) {
    Info(T(product) + L"\n\n" + FormatText(L"%s: %d", T(L"Fehlercode"), status) + L"\n" + KostraStatusText(status));
    return 0;
  }
  switch (dialog.mode) {
    case 0:
      target.name =
          FormatText(L"%s: %s: %d, %s: %d", T(L"@Koordinatensystem@Kostra-Rasterfeld"), T(L"@Koordinate@Spalte"),
                     static_cast<int>(a), T(L"@Koordinate@Zeile"), static_cast<int>(b));
      break;
    case 1:
      target.name = FormatText(L"%s: %s: %g km, %s: %g km", T(L"@Koordinatensystem@Gau\u00df-Kr\u00fcger Koordinaten"),
                               T(L"@Koordinate@Rechts"), a, T(L"@Koordinate@Hoch"), b);
      break;
    default:
      // The first value is the latitude, the second the longitude, as the dialog labels them.
      target.name =
          FormatText(L"%s: %s: %g \u00b0, %s: %g \u00b0", T(L"@Koordinatensystem@Geod\u00e4tische Koordinaten"),
                     T(L"@Koordinate@Breite"), a, T(L"@Koordinate@L\u00e4nge"), b);
      break;
  }
  // The slots follow the order of the library's output arguments, which is not sorted by duration
  // or return period: out[0] is r5,5, out[1] is r5,100 and out[2] is r5,2. Changing this order
  // would assign values to the wrong columns without any error.
  double* slots[8] = {&target.r5_5,  &target.r5_100, &target.r5_2,  &target.r5_30,
                      &target.r10_2, &target.r10_30, &target.r15_2, &target.r15_30};
  // Negative, infinite and NaN results are stored as 0.
  for (int i = 0; i < 8; ++i) *slots[i] = std::isfinite(out[i]) && out[i] > 0.0 ? out[i] : 0.0;
  return target.hasValues() ? 1 : 0;
}

// ---- the program

bool FindKostraDwdProgram(CString& path) {
  path.Empty();
  if (!CRegUtil::GetProfileStringLMachine(kProgramAppPath, L"", path) || path.IsEmpty() || !PathFileExists(path) ||
      PathIsDirectory(path))
    return false;
  Info(FormatText(
      T(L"Hinweise zur weiteren Bedienung:\n\n1. W\u00e4hlen Sie den gew\u00fcnschten Ort.\n2. Exportieren Sie die "
        L"XML-Datei mit den Wetterdaten.\n3. Schlie\u00dfen Sie das KOSTRA-DWD-Programm.\n4. Importieren Sie die "
        L"XML-Datei \u00fcber den Schalter KOSTRA-XML.\n\nHinweis: Es kann keine Gew\u00e4hr f\u00fcr die Richtigkeit "
        L"der Daten \u00fcbernommen werden.\n\nHinweis: Wenn direkt in das Verzeichnis \n%s\n gespeichert wird, "
        L"stehen die Wetterdaten sofort unter <Ort ausw\u00e4hlen> zur Verf\u00fcgung."),
      RainDataFolder()));
  return true;
}

// Returns 2 when the program ran and ended, which tells CRainConfigDlg::OnCommand to read the data
// folder again. The target stays empty in every case, as the data come back through exported XML
// files and not through this call.
int RunKostraDwdProgram(CWnd*, RainItem& target) {
  target.clear();
  CString path;
  if (!FindKostraDwdProgram(path)) {
    Info(NotInstalled(L"@Programmbezeichnung@KOSTRA-DWD 2000"));
    return 0;
  }
  // Started by its exact path, without arguments and without a shell; waited for until it ends.
  DWORD exitCode = 0, error = 0;
  // The error code is for a failed start; the exit code of a program that did run is not looked
  // at.
  if (!afx::RunProgramAndWait(path, {}, exitCode, error)) {
    Info(FormatText(T(L"Das Programm konnte nicht gestartet werden:\n%s"), path) + L"\n\n" +
         afx::SystemErrorText(error));
    return 0;
  }
  return 2;
}
