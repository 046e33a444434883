// The result dialog, "results.txt" and the module's text files: written as
// UTF-16LE with byte-order mark under a temporary name, then opened through
// the interaction driver (a batch run only logs it).
#include "netframework/ResultFiles.h"

#include <algorithm>

#include <afx/encoding.h>
#include <afx/textfile.h>
#include <afx/ui/driver.h>
#include <corebase/DialogExt.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/DrawingInteractionGuard.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/ModuleTextFile.h"
#include "netframework/NetModule.h"
#include "netframework/OpenWrittenFile.h"
#include "netframework/TextHelpers.h"

namespace {

constexpr int kMargin = 5;  // pixels between the buttons and the client edges

CWnd* CadMainWindow() {
  CADWrapper* cad = CadInterface::Get();
  return cad ? cad->getMainWindow() : nullptr;
}

}  // namespace

void AppendLineToArray(CStringArray& lines, const CString& text) { lines.Add(text + L"\r\n"); }

bool WriteModuleTextFile(const CString& path, const CString& text) {
  return afx::WriteTextFile(path, text, afx::TextEncoding::Utf16LE);
}

ResultFileWriter::ResultFileWriter(const CString& fileName)
    : m_path(GetModuleDataFolder(GetModuleObject()) + (fileName.IsEmpty() ? L"results.txt" : fileName)),
      m_file(m_path) {}

void ResultFileWriter::addLine(std::wstring_view text) {
  m_file.add(text);
  m_file.add(L"\r\n");
}

void ResultFileWriter::finish() {
  if (!m_file.finish()) {
    ShowModuleMessageBox(TranslateModuleText(L"Fehler beim Schreiben der Datei:") + L"\n" + m_path,
                         MB_OK | MB_ICONWARNING);
    return;
  }
  OpenWrittenFile(m_path, false);
}

void WriteResultFile(const CStringArray& lines, const CString& fileName) {
  // The lines written as they stand, one after the other: no text of them all made first.
  ResultFileWriter file(fileName);
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) file.add(lines[i].str());
  file.finish();
}

void ShowResultLines(const CStringArray& lines, CWnd* window, const CString& subtitle) {
  CDrawingInteractionGuard interaction(window);
  CModuleResourceScope resources;
  CString caption = TranslateModuleText(L"Ergebnisse");
  if (!subtitle.IsEmpty()) caption += L" - " + subtitle;
  CResultDlg dlg(lines, caption, CadMainWindow());
  dlg.DoModal();
}

// ---- CResultDlg

BEGIN_MESSAGE_MAP(CResultDlg, CDialogExt)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_BN_CLICKED(CResultDlg::IDC_TEXTFILE, &CResultDlg::OnTextFile)
END_MESSAGE_MAP()

CResultDlg::CResultDlg(const CStringArray& lines, const CString& caption, CWnd* parent)
    : CDialogExt(GetFrameworkDialogResources().result.templateId, parent),
      m_ids(GetFrameworkDialogResources().result),
      m_lines(lines),
      m_caption(caption) {
  CDialogTemplate t(m_ids.templateId, L"Ergebnis", 400, 260, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.EditText(m_ids.text, CRect(5, 5, 395, 230),
             ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_BORDER)
      .PushButton(m_ids.textFile, L"Textdatei...", CRect(5, 238, 75, 252))
      .DefPushButton(IDOK, m_ids.closeText, CRect(325, 238, 395, 252));
  SetTemplate(t);
}

BOOL CResultDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  return CDialogExt::OnCommand(FrameworkCommand(wParam, {{m_ids.textFile, IDC_TEXTFILE}}), lParam);
}

CRect& CResultDlg::RememberedRect() {
  static CRect rect;
  return rect;
}

BOOL CResultDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, m_ids.help, nullptr);
  CDialogExt::OnInitDialog();
  if (!m_caption.IsEmpty()) SetWindowText(m_caption);

  CWnd* edit = GetDlgItem(m_ids.text);
  LOGFONT dialogFont{};
  if (CFont* font = GetFont()) font->GetLogFont(&dialogFont);
  if (edit) {
    m_font.CreateFont(dialogFont.lfHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Lucida Console");
    edit->SetFont(&m_font);
  }

  CRect rect;
  GetWindowRect(&rect);
  m_minSize = CSize(rect.Width(), rect.Height());
  CRect& remembered = RememberedRect();
  if (remembered.Width() == 0 || remembered.Height() == 0)
    remembered = rect;
  else
    MoveWindow(&remembered);
  m_ready = true;

  CRect client;
  GetClientRect(&client);
  Layout(client.Width(), client.Height());

  CString text;
  for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) text += m_lines[i];
  text.Replace(L"\r\n", L"\n");
  text.Replace(L"\n", L"\r\n");
  SetDlgItemText(m_ids.text, text);
  return TRUE;
}

void CResultDlg::Layout(int cx, int cy) {
  CWnd* close = GetDlgItem(IDOK);
  CWnd* file = GetDlgItem(m_ids.textFile);
  CWnd* edit = GetDlgItem(m_ids.text);
  if (!close || !file || !edit) return;
  CRect closeRect, fileRect;
  close->GetWindowRect(&closeRect);
  file->GetWindowRect(&fileRect);
  close->MoveWindow(cx - kMargin - closeRect.Width(), cy - kMargin - closeRect.Height(), closeRect.Width(),
                    closeRect.Height());
  file->MoveWindow(kMargin, cy - kMargin - fileRect.Height(), fileRect.Width(), fileRect.Height());
  const int buttonHeight = std::max(closeRect.Height(), fileRect.Height());
  edit->MoveWindow(0, 0, cx, std::max(0, cy - buttonHeight - 10));
}

void CResultDlg::OnSize(UINT type, int cx, int cy) {
  CDialogExt::OnSize(type, cx, cy);
  if (!m_ready) return;
  Layout(cx, cy);
  GetWindowRect(&RememberedRect());
}

void CResultDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
  if (m_minSize.cx > 0) info->ptMinTrackSize = POINT{m_minSize.cx, m_minSize.cy};
}

void CResultDlg::OnTextFile() {
  if (!UpdateData(TRUE)) return;
  WriteResultFile(m_lines, CString());
}
