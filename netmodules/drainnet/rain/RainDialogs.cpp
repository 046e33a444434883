// The rain settings page and the rain table dialog.
#include "drainnet/RainDialogs.h"

#include <afx/path.h>
#include <afx/ui/commdlg.h>
#include <afx/ui/controls.h>
#include <afx/ui/gdi.h>
#include <corebase/Localizer.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include <cmath>
#include <cwchar>
#include <vector>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/KostraLink.h"

namespace {

CString T(const wchar_t* text) { return TranslateModuleText(text); }

void Info(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

constexpr const wchar_t* kEhydPortal = L"https://ehyd.gv.at/";
constexpr const wchar_t* kTableFilter = L"Regenspende-Tabelle (*.tab)|*.tab|";

// Pairs a column title with a pointer to the RainItem member behind it, so that reading and
// writing a cell need no switch over the columns.
struct ValueColumn {
  const wchar_t* title;
  double RainItem::*value;
};
// The order is the column order of both grids, and the limits and visible ranges below use these
// indexes as numbers. Moving an entry means adjusting SetupRainGridColumns, SetRainColumnValue and
// the column tests in both OnNotify handlers.
constexpr ValueColumn kValueColumns[] = {
    {L"r5,2\nl/(s*ha)", &RainItem::r5_2},     {L"r5,5\nl/(s*ha)", &RainItem::r5_5},
    {L"r15,2\nl/(s*ha)", &RainItem::r15_2},   {L"r5,30\nl/(s*ha)", &RainItem::r5_30},
    {L"r15,30\nl/(s*ha)", &RainItem::r15_30}, {L"r5,100\nl/(s*ha)", &RainItem::r5_100},
    {L"r10_2\nl/(s*ha)", &RainItem::r10_2},   {L"r10_30\nl/(s*ha)", &RainItem::r10_30},
    {L"r1,20\nl/(s*ha)", &RainItem::r1_20},   {L"n", &RainItem::n},
};
// One more than the table has entries: column 10 is r1,5, which RainItem computes and which
// therefore has no member to point to.
constexpr int kValueColumnCount = 11;

// Without a configuration the result is 0, the same as for the standard that offers the KOSTRA
// buttons.
int Standard() {
  const C12056Config* config = GetAwConfig();
  return config ? config->verfahren : 0;
}

// The language variant of the default site list file, by its name.
CString DefaultTableName() {
  return afx::PathFileName(CLocalizer::instance()->GetLocalizedFileEx(RainDataFolder() + L"Regen.tab", 1, 0, 1, 0));
}

}  // namespace

// Appends the value columns to whatever the grid already has; the caller clears the columns before
// and ends the setup afterwards. The rain table puts its place column in front, which shifts these
// by one there.
void SetupRainGridColumns(CVxGridCtrl& grid, int standard, bool showAll) {
  for (int col = 0; col < kValueColumnCount; ++col) {
    // Standard 3 shows columns 8 to 10, that is r1,20, n and r1,5. The other standards show
    // columns 0 to 5, from r5,2 to r5,100. Hidden columns still exist, so the indexes are the same
    // in both cases.
    const bool hidden = !showAll && (standard == 3 ? col <= 7 : col >= 6);
    DWORD style = 0x4100;
    if (hidden) style |= VXGF_HIDDEN;
    if (col == 10) style |= VXGF_READONLY;
    const CString title = col < 10 ? CString(kValueColumns[col].title) : CString(L"r1,5\nl/(s*ha)");
    grid.AddColumn(VXGT_REAL, T(title), col == 9 ? L"%.2f" : L"%.1f", col == 9 ? 3 : 4, style, VXGA_RIGHT);
  }
}

double RainColumnValue(const RainItem& site, int col) {
  if (col == 10) return site.r1_5();
  // An index outside the table gives 0 instead of reading past its end.
  return col >= 0 && col < 10 ? site.*kValueColumns[col].value : 0.0;
}

// Returns false and leaves the site unchanged when the column is not editable or the text is
// refused; a refused text also shows a message with the permitted range.
bool SetRainColumnValue(RainItem& site, int col, const CString& text) {
  if (col < 0 || col > 9) return false;
  // Column 9 is n and may reach 2; the rates may reach 10000.
  const double hi = col == 9 ? 2.0 : 10000.0;
  CString number = text;
  number.Trim();
  number.Replace(L',', L'.');
  wchar_t* end = nullptr;
  const double v = std::wcstod(number.GetString(), &end);
  // The whole text has to be a number. "12,5" becomes 12.5, while "1.234,5" turns into "1.234.5",
  // stops at the second point and is refused. The isfinite test is needed because wcstod also
  // accepts "inf" and "nan", and NaN would pass both range comparisons.
  const bool isNumber = !number.IsEmpty() && end != number.GetString() && *end == 0 && std::isfinite(v);
  if (!isNumber || v < 0.0 || v > hi) {
    ShowModuleMessageBox(
        FormatText(T(L"Unzul\u00e4ssige Dateneingabe.\nEs sind Werte von 1!%.0f bis 2!%.0f erlaubt."), 0.0, hi), MB_OK);
    return false;
  }
  site.*kValueColumns[col].value = v;
  return true;
}

// ---- the rain table dialog

IMPLEMENT_DYNAMIC(CRainTabDialog, CDialogExt)

BEGIN_MESSAGE_MAP(CRainTabDialog, CDialogExt)
ON_BN_CLICKED(CRainTabDialog::IDC_LOAD, &CRainTabDialog::OnLoad)
ON_BN_CLICKED(CRainTabDialog::IDC_SAVE, &CRainTabDialog::OnSave)
ON_BN_CLICKED(CRainTabDialog::IDC_HELP, &CRainTabDialog::OnHelp)
ON_BN_CLICKED(CRainTabDialog::IDC_SHOW_ALL, &CRainTabDialog::OnShowAll)
ON_WM_SIZE()
END_MESSAGE_MAP()

CRainTabDialog::CRainTabDialog(CWnd* parent) : CDialogExt(IDD, parent) {
  // The grid is declared as a bordered text control that only reserves its place and number;
  // DoDataExchange binds m_grid to it.
  CDialogTemplate t(IDD, L"Berechnungsregenspende", 420, 220, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.LText(IDC_GRID, L"", CRect(7, 7, 413, 170), WS_BORDER)
      .LText(IDC_KEYS, L"F5 = Zeile einf\u00fcgen  F6 = Zeile l\u00f6schen", CRect(7, 176, 209, 186))
      .AutoCheckBox(IDC_SHOW_ALL, L"Alle Datenfelder anzeigen", CRect(211, 176, 413, 186))
      .PushButton(IDC_LOAD, L"Laden", CRect(7, 196, 57, 210))
      .PushButton(IDC_SAVE, L"Speichern", CRect(61, 196, 111, 210))
      .DefPushButton(IDOK, L"OK", CRect(255, 196, 305, 210))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(309, 196, 359, 210))
      .PushButton(IDC_HELP, L"Hilfe", CRect(363, 196, 413, 210));
  SetTemplate(t);
}

void CRainTabDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
  DDX_Check(pDX, IDC_SHOW_ALL, showAll);
}

BOOL CRainTabDialog::OnInitDialog() {
  // The base call runs the data exchange that attaches m_grid, so it has to come before the
  // columns are set up.
  CDialogExt::OnInitDialog();
  m_standard = Standard();
  table.load(table.tableFileName);  // a table that cannot be read stays empty
  setupColumns();
  fillControls();
  CRect r;
  GetWindowRect(&r);
  // Growing the window by two pixels sends WM_SIZE at a time when the grid is attached, so OnSize
  // arranges the controls once before the dialog is used.
  MoveWindow(r.left - 1, r.top - 1, r.Width() + 2, r.Height() + 2);
  return TRUE;
}

// Rebuilds all columns for the standard and the "show all" state. The place name is column 0, so
// value column c is grid column c + 1 throughout this dialog.
void CRainTabDialog::setupColumns() {
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_TEXT, T(L"Ort"), nullptr, 8, 0x2000);
  SetupRainGridColumns(m_grid, m_standard, showAll != 0);
  m_grid.EndColumnSetup();
  // Remembers which state the columns were built for, so OnShowAll rebuilds them only after a real
  // change.
  m_columnsShowAll = showAll;
  // The remembered cursor row is dropped as well; the next cursor message sets it without treating
  // any row as left.
  m_lastRow = -1;
}

void CRainTabDialog::fillControls() {
  SetWindowText(T(L"Berechnungsregenspende") + L" - " + table.tableFileName);
  CheckDlgButton(IDC_SHOW_ALL, showAll ? BST_CHECKED : BST_UNCHECKED);
  m_grid.Redraw();
}

void CRainTabDialog::OnShowAll() {
  showAll = IsDlgButtonChecked(IDC_SHOW_ALL) == BST_CHECKED;
  if (showAll != m_columnsShowAll) setupColumns();
  m_grid.Redraw();
}

// The two flags have different readers: changed tells the page that opened the dialog to load the
// table again, modified makes OnOK ask about saving. Loading and saving clear modified but set
// changed.
void CRainTabDialog::edited() {
  changed = 1;
  modified = 1;
}

// Removes rows without a place name, starting at the given row. After a removal the next row has
// the same index, so the loop tests that index again: with rows A, "", "", B, leaving row 1
// removes both empty ones and stops at B.
void CRainTabDialog::leaveRow(int row) {
  RainItemArray& sites = table.sites;
  bool removed = false;
  while (row >= 0 && row < sites.GetSize() && sites[row].name.IsEmpty()) {
    sites.RemoveAt(row);
    edited();
    removed = true;
  }
  if (removed) m_grid.Redraw();
}

BOOL CRainTabDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  // The grid keeps no cell data of its own here; it asks for each value by VXGN_VALUE, which is
  // why changes to the sites need only a Redraw. bHandled reports back whether the request was
  // carried out.
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  RainItemArray& sites = table.sites;
  const int rows = static_cast<int>(sites.GetSize());
  const int row = nm.nRow;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE:
      // Column 11 is still valid here, since the place column comes in addition to the eleven
      // value columns.
      if (row < 0 || row >= rows || nm.nCol < 0 || nm.nCol > kValueColumnCount) break;
      if (nm.nCol == 0)
        nm.pValue->SetText(sites[row].name);
      else
        nm.pValue->SetReal(RainColumnValue(sites[row], nm.nCol - 1));
      nm.bHandled = 1;
      break;
    // Stops at column 10, which is n; the computed r1,5 in column 11 can be seen but not entered.
    case VXGN_ENTERCELL: nm.bHandled = row >= 0 && row < rows && nm.nCol <= 10 ? 1 : 0; break;
    case VXGN_EDITEND: {
      if (row < 0 || row >= rows) break;
      // A copy for the comparison below, so an edit that ends with the same value does not mark
      // the table as changed.
      const RainItem before = sites[row];
      // Numbers are turned into text so that both kinds of cell content pass the same check in
      // SetRainColumnValue.
      const CString text =
          nm.pValue->GetKind() == CVxGridValue::Real ? FormatText(L"%g", nm.pValue->GetReal()) : nm.pValue->GetText();
      if (nm.nCol == 0)
        sites[row].name = text;
      else if (!SetRainColumnValue(sites[row], nm.nCol - 1, text))
        break;
      if (sites[row] != before) {
        edited();
        nm.bHandled = 1;
      }
      // Grid columns 9 and 10 are r1,20 and n; the whole grid is repainted after them so that the
      // computed r1,5 beside them is asked for again.
      if (nm.nCol == 9 || nm.nCol == 10) m_grid.Redraw();
      break;
    }
    case VXGN_INSERTROW: {
      const int last = rows - 1;
      // No row is inserted below one that has no values yet, so empty rows cannot pile up.
      if (row > 0 && row <= last && !sites[row - 1].hasValues()) break;
      // On the last row or outside the list the new row is appended. With three rows, inserting at
      // row 1 puts it before row 1, while inserting at row 2 adds it as row 3.
      if (row >= 0 && row < last)
        sites.InsertAt(row, RainItem());
      else
        sites.Add(RainItem());
      edited();
      m_grid.Redraw();
      nm.bHandled = 1;
      break;
    }
    case VXGN_DELETEROWS:
      if (row >= 0 && row < rows) sites.RemoveAt(row);
      edited();
      m_grid.Redraw();
      nm.bHandled = 1;
      break;
    case VXGN_VALIDATEROW:
      leaveRow(row);
      nm.bHandled = 1;
      break;
    case VXGN_CURSORMOVE:
    case VXGN_ROWSELECTED:
      // Moving to another row leaves the one before.
      if (m_lastRow >= 0 && m_lastRow != row) {
        const int left = m_lastRow;
        // Set before leaveRow changes the list and redraws the grid, so the member no longer names
        // the row being left.
        m_lastRow = row;
        if (left < rows && sites[left].name.IsEmpty()) {
          leaveRow(left);
          // Removing a row above the new one moves the new one up: going from row 2 to row 4, with
          // only row 2 removed, makes it row 3.
          if (row > left) m_lastRow = row - 1;
        }
      } else {
        m_lastRow = row;
      }
      break;
    default: break;
  }
  return TRUE;
}

void CRainTabDialog::OnLoad() {
  if (!GetModuleObject()) {
    ShowModuleMessageBox(L"Internal Error", MB_OK | MB_ICONERROR);
    return;
  }
  // A table without a name starts the file dialog at the default list for the current language.
  const CString initial = RainFilePath(table.tableFileName.IsEmpty() ? DefaultTableName() : table.tableFileName);
  CFileDialog dialog(TRUE, L"tab", initial, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY, T(kTableFilter),
                     this);
  if (dialog.DoModal() == IDOK) {
    // The chosen file itself, wherever it lies.
    const CString path = dialog.GetPathName();
    if (table.load(RainFileName(path))) {
      // The rows now match the file, so there is nothing to save, but the page that opened the
      // dialog has to reload.
      modified = 0;
      changed = 1;
    } else {
      Info(FormatText(L"%s:\n%s", T(L"Datei konnte nicht geladen werden"), path));
    }
  }
  fillControls();
}

// Asks for the file name on every save. Returns false when the user cancels or the table cannot be
// written; the name and the flags then stay as they were.
bool CRainTabDialog::save() {
  const CString initial = RainFilePath(table.tableFileName.IsEmpty() ? DefaultTableName() : table.tableFileName);
  // An existing file is replaced only when the user says so; the file is written beside and renamed.
  CFileDialog dialog(FALSE, L"tab", initial, OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_HIDEREADONLY, T(kTableFilter),
                     this);
  if (dialog.DoModal() != IDOK) return false;
  const CString path = dialog.GetPathName();
  const CString name = RainFileName(path);
  if (!table.save(name)) {
    CString reason;
    // The table leaves its reasons in refusals, and each becomes a line of its own below the path.
    for (const std::wstring& line : table.refusals) reason += L"\n" + CString(line.c_str());
    Info(FormatText(L"%s:\n%s", T(L"Datei konnte nicht gespeichert werden"), path) + reason);
    return false;
  }
  // Taken over only after writing has succeeded, so the title shown by fillControls names a file
  // that holds these rows.
  table.tableFileName = name;
  modified = 0;
  changed = 1;
  return true;
}

void CRainTabDialog::OnSave() {
  save();
  fillControls();
}

void CRainTabDialog::OnHelp() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(0x27310000);
}

void CRainTabDialog::OnOK() {
  // The question comes only for edits since the last load or save; "No" closes the dialog without
  // writing them.
  if (modified && ShowModuleMessageBox(T(L"\u00c4nderungen speichern ?"), MB_YESNO | MB_ICONQUESTION) == IDYES) save();
  EndDialog(IDOK);
}

void CRainTabDialog::OnSize(UINT type, int cx, int cy) {
  CDialogExt::OnSize(type, cx, cy);
  // WM_SIZE also arrives while the window is being created, before the data exchange has attached
  // the grid.
  if (!m_grid.GetSafeHwnd()) return;
  const int mx = 7, my = 7, gx = 4, gy = 4, bw = 75, bh = 23, th = 17;
  const int gridBottom = cy - 2 * gy - th - bh - my;
  m_grid.MoveWindow(mx, my, cx - 2 * mx, gridBottom - my);
  const int textTop = gridBottom + gy;
  const int textBottom = cy - bh - my - gy;
  const int middle = static_cast<int>(cx * 0.5) - 1;
  const auto place = [this](int id, int left, int top, int right, int bottom) {
    if (CWnd* w = GetDlgItem(id)) w->MoveWindow(left, top, right - left, bottom - top);
  };
  place(IDC_KEYS, mx, textTop, middle, textBottom);
  place(IDC_SHOW_ALL, middle + 1, textTop, cx - mx, textBottom);
  const int top = cy - bh - my, bottom = cy - my;
  place(IDC_LOAD, mx, top, mx + bw, bottom);
  place(IDC_SAVE, mx + bw + gx, top, mx + 2 * bw + gx, bottom);
  // The right group is placed from the right edge inwards. With a width of 600 Help takes 518 to
  // 593, Cancel 439 to 514 and OK 360 to 435.
  place(IDC_HELP, cx - mx - bw, top, cx - mx, bottom);
  place(IDCANCEL, cx - mx - 2 * bw - gx, top, cx - mx - bw - gx, bottom);
  place(IDOK, cx - mx - 3 * bw - 2 * gx, top, cx - mx - 2 * bw - 2 * gx, bottom);
  Invalidate();
}

// ---- the rain settings page

IMPLEMENT_DYNAMIC(CRainConfigDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CRainConfigDlg, CPropertyPage)
ON_CBN_SELCHANGE(CRainConfigDlg::IDC_SITES, &CRainConfigDlg::OnSiteChanged)
ON_CBN_SELCHANGE(CRainConfigDlg::IDC_DESIGN, &CRainConfigDlg::OnKeyChanged)
ON_CBN_SELCHANGE(CRainConfigDlg::IDC_OPEN_AREA, &CRainConfigDlg::OnKeyChanged)
ON_CBN_SELCHANGE(CRainConfigDlg::IDC_CENTURY, &CRainConfigDlg::OnKeyChanged)
ON_EN_KILLFOCUS(CRainConfigDlg::IDC_NAME, &CRainConfigDlg::OnNameLeft)
ON_BN_CLICKED(CRainConfigDlg::IDC_TABLE, &CRainConfigDlg::OnTableButton)
ON_BN_CLICKED(CRainConfigDlg::IDC_KOSTRA, &CRainConfigDlg::OnKostraButton)
ON_BN_CLICKED(CRainConfigDlg::IDC_KOSTRA_XML, &CRainConfigDlg::OnKostraXml)
ON_BN_CLICKED(CRainConfigDlg::IDC_HELP, &CRainConfigDlg::OnHelp)
END_MESSAGE_MAP()

CRainConfigDlg::CRainConfigDlg(bool alone, CWnd* parent) : CPropertyPage(IDD), m_alone(alone) {
  // The page can also run as a dialog of its own, so it needs a parent window even without a
  // sheet.
  m_pParentWnd = parent;
  // The link and the "+ KOSTRA-XML" button share one rectangle; fillControls shows one of them and
  // hides the other depending on the standard.
  CDialogTemplate t(IDD, L"Regenspende", 360, 244);
  t.LText(IDC_HINT, L"", CRect(7, 7, 353, 35))
      .LText(IDC_SOURCE, L"", CRect(7, 39, 353, 49))
      .ComboBox(IDC_SITES, CRect(7, 53, 180, 150))
      .PushButton(IDC_TABLE, L"Regenspende-Datei laden/bearbeiten...", CRect(184, 52, 353, 66))
      .LText(IDC_STATIC, L"Ort", CRect(7, 72, 40, 82))
      .EditText(IDC_NAME, CRect(44, 70, 353, 82))
      .LText(IDC_GRID, L"", CRect(7, 88, 353, 128), WS_BORDER)
      .LText(IDC_STATIC, L"Berechnungsregenspende", CRect(7, 138, 120, 148))
      .ComboBox(IDC_DESIGN, CRect(124, 136, 200, 212), CBS_DROPDOWN)
      .LText(IDC_STATIC, L"Freifl\u00e4chenregenspende", CRect(7, 156, 120, 166))
      .ComboBox(IDC_OPEN_AREA, CRect(124, 154, 200, 212), CBS_DROPDOWN)
      .LText(IDC_STATIC, L"Jahrhundertregenspende", CRect(7, 174, 120, 184))
      .ComboBox(IDC_CENTURY, CRect(124, 172, 200, 232), CBS_DROPDOWN)
      .PushButton(IDC_KOSTRA, L"KOSTRA-DWD", CRect(254, 136, 353, 150))
      .PushButton(IDC_KOSTRA_XML, L"+ KOSTRA-XML", CRect(254, 154, 353, 168))
      .LText(IDC_LINK, L"", CRect(254, 154, 353, 168))
      .AutoCheckBox(IDC_SHOW_ALL, L"Alle Datenfelder anzeigen", CRect(7, 194, 200, 204))
      .DefPushButton(IDOK, L"OK", CRect(193, 222, 243, 236))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(247, 222, 297, 236))
      .PushButton(IDC_HELP, L"Hilfe", CRect(303, 222, 353, 236));
  SetTemplate(t);
}

int CRainConfigDlg::standard() const { return Standard(); }

void CRainConfigDlg::modified() { SetModified(TRUE); }

// Message and file dialogs opened from a page belong to the whole sheet, otherwise to the page
// itself.
CWnd* CRainConfigDlg::dialogParent() { return m_alone || !GetSheet() ? static_cast<CWnd*>(this) : GetSheet(); }

// Only the grid is bound here. The text fields are read by readControls and written by
// fillControls, because an invalid key has to be put back one field at a time.
void CRainConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL CRainConfigDlg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The portal link takes the place of the "+ KOSTRA-XML" button.
  SetDlgItemText(IDC_LINK, FormatText(L"<a href=\"1!%s\">1!%s</a>", kEhydPortal));
  // The page works on copies of the settings; nothing returns to the configuration before OnApply.
  if (const C12056Config* config = GetAwConfig()) {
    designKey = config->rain.designKey;
    openAreaKey = config->rain.openAreaKey;
    centuryKey = config->rain.centuryKey;
    tableFileName = config->rain.tableFileName;
    site = config->rain.site;
  }
  fillKeyLists();
  m_grid.ClearColumns();
  SetupRainGridColumns(m_grid, standard(), showAll != 0);
  m_grid.EndColumnSetup();
  // Inside a sheet the sheet has its own buttons, so these two are shown only when the page stands
  // alone.
  for (const int id : {IDOK, IDCANCEL})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(m_alone ? SW_SHOW : SW_HIDE);
  if (CWnd* w = GetDlgItem(IDC_SHOW_ALL)) w->ShowWindow(SW_HIDE);
  const CString name = tableFileName.IsEmpty() ? DefaultTableName() : tableFileName;
  if (!table.load(name)) Info(FormatText(L"%s\n%s", T(L"Datei konnte nicht ge\u00f6ffnet werden:"), name));
  // Needs the loaded table, because the combo box is filled from its sites; fillControls then also
  // shows the name of the table.
  fillSiteList();
  fillControls();
  return TRUE;
}

// The standard is asked for again on each activation, since it decides which columns and keys are
// offered and may have changed while another page was in front.
BOOL CRainConfigDlg::OnSetActive() {
  if (m_grid.GetSafeHwnd()) {
    m_grid.ClearColumns();
    SetupRainGridColumns(m_grid, standard(), showAll != 0);
    m_grid.EndColumnSetup();
    fillKeyLists();
  }
  return CPropertyPage::OnSetActive();
}

// Standard 3 offers the same two keys in all three boxes; the others offer a number and the rates
// that fit the purpose. The boxes also accept typed text, so a key need not come from the list.
void CRainConfigDlg::fillKeyLists() {
  using Keys = std::vector<const wchar_t*>;
  const bool sp30 = standard() == 3;
  const Keys sp30Keys{L"100", L"r1,20"};
  const struct {
    int id;
    Keys keys;
    const CString* current;
  } boxes[] = {
      {IDC_DESIGN, sp30 ? sp30Keys : Keys{L"300", L"r5,2", L"r5,5", L"r15,2", L"r5,30", L"r15,30", L"r5,100"},
       &designKey},
      {IDC_OPEN_AREA, sp30 ? sp30Keys : Keys{L"250", L"r5,2"}, &openAreaKey},
      {IDC_CENTURY, sp30 ? sp30Keys : Keys{L"500", L"r5,100"}, &centuryKey},
  };
  for (const auto& box : boxes) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(box.id));
    if (!combo) continue;
    combo->ResetContent();
    for (const wchar_t* key : box.keys) combo->AddString(key);
    // ResetContent also clears the edit field, so the current key has to be written back, whether
    // or not the list contains it.
    combo->SetWindowText(*box.current);
  }
}

void CRainConfigDlg::fillSiteList() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SITES));
  if (!combo) return;
  combo->ResetContent();
  // Entry 0 is a prompt and not a site; OnSiteChanged and selectMatchingSite rely on the sites
  // starting at index 1.
  combo->AddString(site.name.IsEmpty() ? T(L"<Ort ausw\u00e4hlen>") : T(L"<Anderen Ort ausw\u00e4hlen>"));
  table.FillSiteCombo(*combo);
  selectMatchingSite();
}

// Selects the list entry that equals the current site in all compared fields. A site edited by
// hand or one without a name selects the prompt at index 0.
void CRainConfigDlg::selectMatchingSite() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SITES));
  if (!combo || combo->GetCount() == 0) return;
  int match = 0;
  if (!site.name.IsEmpty())
    for (int i = 1; i < combo->GetCount(); ++i) {
      const auto* item = static_cast<const RainItem*>(combo->GetItemDataPtr(i));
      if (item && *item == site) {
        match = i;
        break;
      }
    }
  combo->SetCurSel(match);
}

// Writes the members to the controls, overwriting what is typed there. Handlers that must keep
// typed text therefore call readControls first.
void CRainConfigDlg::fillControls() {
  CString source =
      FormatText(L"%s: %s", T(L"Quelle"), table.tableFileName.IsEmpty() ? tableFileName : table.tableFileName);
  if (table.kostraSites.GetSize() > 0)
    source += L" " + FormatText(L"(+%d KOSTRA-XML)", static_cast<int>(table.kostraSites.GetSize()));
  SetDlgItemText(IDC_SOURCE, source);
  SetDlgItemText(IDC_DESIGN, designKey);
  SetDlgItemText(IDC_OPEN_AREA, openAreaKey);
  SetDlgItemText(IDC_CENTURY, centuryKey);
  SetDlgItemText(IDC_NAME, site.name);
  const int std = standard();
  const auto button = [this](int id, const CString& text, bool shown, bool enabled) {
    CWnd* w = GetDlgItem(id);
    if (!w) return;
    w->SetWindowText(text);
    w->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    w->EnableWindow(enabled);
  };
  CString hint;
  if (std == 0)
    hint =
        T(L"Hinweis:\nDie Berechnungsregenspende ist bei der \u00f6rtlichen Beh\u00f6rde oder beim DWD zu erfragen!");
  else if (std == 2)
    hint = T(L"Hinweis: Klicken Sie auf den \u00d6KOSTRA-Button, um eine ASCII-Bemessungsniederschlagsdatei zu "
             L"\u00f6ffnen. "
             L"(siehe ") +
           kEhydPortal +
           T(L", dort unter \"Kennwerte und Bemessung\" die Option \"Bemessungsniederschlag\" ausw\u00e4hlen)");
  else if (std == 3)
    hint = T(L"Hinweis:\nLaden Sie die zur SNiP zugeh\u00f6rige Regenspendedatei (REGEN_RUS.tab).");
  SetDlgItemText(IDC_HINT, hint);
  // Standard 0 opens the KOSTRA menu with this button and standard 2 the eHYD import. For the
  // others it stays visible with a dash, but disabled.
  button(IDC_KOSTRA,
         std == 0   ? CString(L"KOSTRA-DWD")
         : std == 2 ? CString(L"\u00d6KOSTRA")
                    : CString(L"-"),
         true, std == 0 || std == 2);
  button(IDC_KOSTRA_XML, std == 0 ? CString(L"+ KOSTRA-XML") : CString(L"-"), std != 2, std == 0);
  if (CWnd* link = GetDlgItem(IDC_LINK)) link->ShowWindow(std == 2 ? SW_SHOW : SW_HIDE);
  m_grid.Redraw();
}

// Takes the typed texts into the members and reports a change only when one really differs. A
// refused key brings a message and its field goes back to the old key, so the members still hold
// the last accepted keys afterwards.
bool CRainConfigDlg::readControls() {
  const bool sp30 = standard() == 3;
  const struct {
    int id;
    CString* key;
  } boxes[] = {{IDC_DESIGN, &designKey}, {IDC_OPEN_AREA, &openAreaKey}, {IDC_CENTURY, &centuryKey}};
  for (const auto& box : boxes) {
    CString text;
    GetDlgItemText(box.id, text);
    // With standard 3 the century rain is taken without this check.
    if (IsValidRainEntry(text) || (box.id == IDC_CENTURY && sp30)) {
      if (text != *box.key) {
        *box.key = text;
        modified();
      }
    } else {
      Info(T(L"Bitte g\u00fcltigen Wert eingeben!"));
      if (CWnd* w = GetDlgItem(box.id)) w->SetFocus();
      SetDlgItemText(box.id, *box.key);  // the key stays
    }
  }
  // The name is put into a copy first, so the comparison tells whether the user changed it.
  RainItem edited = site;
  GetDlgItemText(IDC_NAME, edited.name);
  if (edited != site) {
    site = edited;
    modified();
  }
  return true;
}

// Sets the keys that go with a newly chosen site: r1,20 for all three under standard 3, otherwise
// r5,5 for the design rain, r5,2 for open areas and r5,100 for the century rain.
void CRainConfigDlg::setKeysForSite() {
  if (standard() == 3) {
    designKey = openAreaKey = centuryKey = L"r1,20";
  } else {
    designKey = L"r5,5";
    openAreaKey = L"r5,2";
    centuryKey = L"r5,100";
  }
}

void CRainConfigDlg::takeSite(const RainItem& chosen) {
  site = chosen;
  setKeysForSite();
}

void CRainConfigDlg::OnSiteChanged() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SITES));
  const int sel = combo ? combo->GetCurSel() : -1;
  // Covers both the missing selection (-1) and the prompt (0), neither of which has a site behind
  // it.
  if (sel <= 0) return;
  const auto* chosen = static_cast<const RainItem*>(combo->GetItemDataPtr(sel));
  // Choosing the current site again leaves the keys alone, so keys set by hand are not reset.
  if (!chosen || *chosen == site) return;
  takeSite(*chosen);
  fillControls();
  modified();
}

// Serves all three key boxes and does not ask which one sent the message; boxes without a change
// are recognised by comparing the texts.
void CRainConfigDlg::OnKeyChanged() {
  for (const auto& box : {std::make_pair(IDC_DESIGN, &designKey), std::make_pair(IDC_OPEN_AREA, &openAreaKey),
                          std::make_pair(IDC_CENTURY, &centuryKey)}) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(box.first));
    const int sel = combo ? combo->GetCurSel() : -1;
    if (sel < 0) continue;
    CString text;
    // During CBN_SELCHANGE the edit field still shows the old text, so the new one is taken from
    // the list entry.
    combo->GetLBText(sel, text);
    if (text != *box.second) {
      *box.second = text;
      modified();
    }
  }
  fillControls();
}

void CRainConfigDlg::OnNameLeft() {
  if (!readControls()) return;
  // A changed name may make the site equal to another list entry or to none, so the selection is
  // looked up again.
  selectMatchingSite();
  fillControls();
}

void CRainConfigDlg::OnTableButton() {
  CWnd* parent = dialogParent();
  CADWrapper* cad = CadInterface::Get();
  // Must be matched by endDrawingInteraction below, so there must be no early return between the
  // two calls.
  if (cad) cad->beginDrawingInteraction(parent, 1);
  CRainTabDialog dialog(parent);
  dialog.table.tableFileName = table.tableFileName;
  // The dialog has a table object of its own and receives only the file name. This page then loads
  // the file again, so what it shows comes from the file and not from the dialog's rows.
  if (dialog.DoModal() == IDOK && dialog.changed && table.load(dialog.table.tableFileName)) {
    // This member is the name that OnApply stores; the page counts as modified only when it
    // differs, not when just the content of the same file changed.
    if (tableFileName != dialog.table.tableFileName) {
      tableFileName = dialog.table.tableFileName;
      modified();
    }
    fillSiteList();
  }
  if (cad) cad->endDrawingInteraction(parent, 1);
  fillControls();
}

void CRainConfigDlg::ShowKostraMenu() {
  CWnd* button = GetDlgItem(IDC_KOSTRA);
  if (!button || !button->IsWindowVisible() || !button->IsWindowEnabled()) return;
  CRect r;
  button->GetWindowRect(&r);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_KOSTRA_PROGRAM, T(L"@Programmbezeichnung@KOSTRA-DWD 2000"));
  menu.AppendMenu(MF_STRING, ID_KOSTRA_LIBRARY, T(L"@Programmbezeichnung@KOSTRA-DWD 2000 Dach"));
  // The choice arrives as a WM_COMMAND at this window and is handled in OnCommand, not here.
  menu.TrackPopupMenu(TPM_LEFTBUTTON, r.CenterPoint().x, r.CenterPoint().y, this);
}

BOOL CRainConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Only the two menu commands are handled here; button clicks and the other commands go on to the
  // message map through the base class.
  if (id != ID_KOSTRA_PROGRAM && id != ID_KOSTRA_LIBRARY) return CPropertyPage::OnCommand(wParam, lParam);
  RainItem record;
  bool taken = false;
  if (id == ID_KOSTRA_PROGRAM) {
    // The program delivers no record. Its exported files are read from the data folder into the
    // site list, and the user picks the place there; the current site stays.
    if (RunKostraDwdProgram(dialogParent(), record) == 2) {
      ReadKostraXmlFolder(RainDataFolder(), table.kostraSites);
      fillSiteList();
      taken = true;
    }
  } else if (QueryKostraDachLibrary(dialogParent(), record) == 1) {
    site = record;
    taken = true;
  }
  if (taken) {
    designKey = L"r5,5";
    openAreaKey = L"r5,2";
    centuryKey = L"r5,100";
    modified();
  }
  fillControls();
  return TRUE;
}

void CRainConfigDlg::OnKostraButton() {
  // Must come first, because fillControls at the end would otherwise overwrite typed keys and the
  // typed name.
  if (!readControls()) return;
  if (standard() == 0) {
    ShowKostraMenu();
  } else if (standard() == 2) {
    RainItem record;
    if (table.importEhydFile(record)) {
      site = record;
      designKey = L"r5,5";
      openAreaKey = L"r5,2";
      centuryKey = L"r5,100";
      modified();
      // The import has also added the site to the table, so the list is filled again to offer it
      // and select it.
      fillSiteList();
    }
  }
  fillControls();
}

void CRainConfigDlg::OnKostraXml() {
  if (!readControls()) return;
  if (standard() == 0) {
    CFileDialog dialog(TRUE, L"xml", nullptr, OFN_PATHMUSTEXIST, T(L"KOSTRA-DWD Datei (*.xml)|*.xml|"), dialogParent());
    if (dialog.DoModal() == IDOK) {
      RainItem record;
      if (ReadKostraXmlFile(dialog.GetPathName(), record)) {
        // The record becomes the current site directly; it is not added to the site list.
        takeSite(record);
        modified();
      } else {
        ShowModuleMessageBox(L"Fehler: Die Datei konnte nicht gelesen werden!", MB_OK | MB_ICONWARNING);
      }
    }
  }
  fillControls();
}

void CRainConfigDlg::OnHelp() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(0x271E0000);
}

BOOL CRainConfigDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CPropertyPage::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  // This grid shows the current site alone, so row 0 is the only one. It has no place column, and
  // the grid column is the value column without the shift of the table dialog.
  if (nm.nRow != 0) return TRUE;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE:
      if (nm.nCol < 0 || nm.nCol >= kValueColumnCount) break;
      nm.pValue->SetReal(RainColumnValue(site, nm.nCol));
      nm.bHandled = 1;
      break;
    // Column 10, the computed r1,5, is displayed but cannot be entered.
    case VXGN_ENTERCELL: nm.bHandled = nm.nCol >= 0 && nm.nCol <= 9 ? 1 : 0; break;
    case VXGN_EDITEND: {
      if (nm.nCol < 0 || nm.nCol > 9) break;
      const CString text =
          nm.pValue->GetKind() == CVxGridValue::Real ? FormatText(L"%g", nm.pValue->GetReal()) : nm.pValue->GetText();
      if (!SetRainColumnValue(site, nm.nCol, text)) break;
      modified();
      // An edited value usually means that the site no longer equals its list entry, so the
      // selection goes back to the prompt.
      selectMatchingSite();
      m_grid.Redraw();
      nm.bHandled = 1;
      break;
    }
    default: break;
  }
  return TRUE;
}

// Returning FALSE keeps the page open and leaves the configuration untouched; it is written only
// after the name has been checked.
BOOL CRainConfigDlg::OnApply() {
  if (!readControls()) return FALSE;
  if (site.completeness() == 2) {
    Info(T(L"Ohne g\u00fcltige Ortsbezeichnung werden die Regenspenden nicht gespeichert!"));
    return FALSE;
  }
  if (C12056Config* config = GetAwConfig()) {
    config->rain.designKey = designKey;
    config->rain.openAreaKey = openAreaKey;
    config->rain.centuryKey = centuryKey;
    config->rain.site = site;
    config->rain.tableFileName = tableFileName;
    // A calculation state above 1 is taken back to 1 because the rain data it was based on may
    // have changed; lower states stay as they are.
    if (config->netState > 1) config->netState = 1;
    config->saveToDrawing();
  }
  // The base version belongs to a sheet and calls OnOK in turn. OnOK calls OnApply only when the
  // page stands alone, so the two do not call each other endlessly.
  return m_alone ? TRUE : CPropertyPage::OnApply();
}

void CRainConfigDlg::OnOK() {
  if (!readControls()) return;
  // Alone, the dialog closes only when OnApply has accepted the data. In a sheet this does no more
  // than read the controls, and the sheet closes itself.
  if (m_alone && OnApply()) EndDialog(IDOK);
}

void CRainConfigDlg::OnCancel() {
  // A page inside a sheet must not end itself, as the sheet owns the modal loop.
  if (m_alone) EndDialog(IDCANCEL);
}
