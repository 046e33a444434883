// Windows and threads: a progress dialog fed by a worker (posted and sent
// messages, a message box asked from the worker), in both drivers, and the
// window calls a worker is refused. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "afxwin.h"

namespace {

enum : UINT {
  IDD_PROGRESS = 6200,
  IDC_BAR = 6201,
  IDC_STATE = 6202,
  WM_APP_STEP = WM_APP + 1,
  WM_APP_ASK = WM_APP + 2,
  WM_APP_DONE = WM_APP + 3,
};

class CProgressDlg : public CDialog {
 public:
  CProgressDlg() : CDialog(IDD_PROGRESS) {
    CDialogTemplate t(IDD_PROGRESS, L"Berechnung", 160, 50);
    t.Progress(IDC_BAR, CRect(5, 5, 155, 15))
        .LText(IDC_STATE, L"", CRect(5, 18, 155, 28))
        .PushButton(IDCANCEL, L"Abbrechen", CRect(105, 32, 155, 46));
    SetTemplate(t);
  }
  int m_steps = 10;
  int m_answer = 0;
  std::atomic<int> m_refused{0};
  std::vector<int> m_seen;
  CString m_final;  // the bar and the state line when the worker was done

 protected:
  static UINT Work(LPVOID param) {
    auto* dlg = static_cast<CProgressDlg*>(param);
    HWND h = dlg->m_hWnd;  // handed over before the thread started
    for (int i = 1; i <= dlg->m_steps; ++i) {
      ::PostMessage(h, WM_APP_STEP, WPARAM(i), 0);
      if (i == dlg->m_steps / 2) ::SendMessage(h, WM_APP_ASK, 0, 0);  // waits for the UI thread
    }
    // Direct window calls are refused off the UI thread.
    if (::GetDlgItem(h, IDC_BAR) == nullptr) ++dlg->m_refused;
    if (!::IsWindowVisible(h)) ++dlg->m_refused;
    int answer = AfxMessageBox(L"Ergebnisse speichern?", MB_YESNO | MB_ICONQUESTION);
    ::PostMessage(h, WM_APP_DONE, WPARAM(answer), 0);
    return 0;
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    static_cast<CProgressCtrl*>(GetDlgItem(IDC_BAR))->SetRange(0, short(m_steps));
    AfxBeginThread(&CProgressDlg::Work, this);
    return TRUE;
  }
  afx_msg LRESULT OnStep(WPARAM step, LPARAM) {
    m_seen.push_back(int(step));
    static_cast<CProgressCtrl*>(GetDlgItem(IDC_BAR))->SetPos(int(step));
    return 0;
  }
  afx_msg LRESULT OnAsk(WPARAM, LPARAM) {
    SetDlgItemText(IDC_STATE, L"halb");
    return 1;
  }
  afx_msg LRESULT OnDone(WPARAM answer, LPARAM) {
    m_answer = int(answer);
    m_final = AfxSnapshot(this, IDC_BAR) + AfxSnapshot(this, IDC_STATE);
    EndDialog(IDOK);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CProgressDlg, CDialog)
ON_MESSAGE(WM_APP_STEP, &CProgressDlg::OnStep)
ON_MESSAGE(WM_APP_ASK, &CProgressDlg::OnAsk)
ON_MESSAGE(WM_APP_DONE, &CProgressDlg::OnDone)
END_MESSAGE_MAP()

std::vector<int> OneToTen() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }

}  // namespace

TEST(UiThreads, ProgressDialogFedByAWorkerInTheScriptedDriver) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  std::vector<CString> log;
  AfxSetBatchLogSink([&](const CString& l) { log.push_back(l); });
  CProgressDlg dlg;
  // The dialog ends on the worker's last message; the worker's question is
  // answered on this thread while the script waits.
  driver.WaitFor({}).Answer(IDNO, L"Ergebnisse speichern?");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  AfxSetBatchLogSink(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(dlg.m_seen, OneToTen());
  EXPECT_EQ(dlg.m_answer, IDNO);
  EXPECT_EQ(dlg.m_final.ToUtf8(), "msctls_progress32 6201 \"\" pos 10 of 0..10\nStatic 6202 \"halb\"\n");
  EXPECT_EQ(dlg.m_refused.load(), 2);
  CString all;
  for (auto& l : log) all += l + L"\n";
  EXPECT_EQ(log.size(), 2u) << all.ToUtf8();
  EXPECT_NE(all.Find(L"from a thread other than the UI thread"), -1) << all.ToUtf8();
}

TEST(UiThreads, BatchDriverLetsAWorkerFedDialogFinish) {
  CBatchDriver driver;
  CUserInteractionDriverScope scope(driver);
  std::vector<CString> log;
  AfxSetBatchLogSink([&](const CString& l) { log.push_back(l); });
  CProgressDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);  // ended by the worker's last message, not cancelled
  AfxSetBatchLogSink(nullptr);
  EXPECT_EQ(dlg.m_seen, OneToTen());
  EXPECT_EQ(dlg.m_answer, IDYES);  // the default button
  bool asked = false;
  for (auto& l : log) asked |= l.Find(L"Ergebnisse speichern? -> Yes") >= 0;
  EXPECT_TRUE(asked);
}

TEST(UiThreads, AModalDialogFromAWorkerIsRefused) {
  CScriptedDriver driver;  // nothing may open
  CUserInteractionDriverScope scope(driver);
  CWnd probe;  // makes sure this thread owns the windows
  ASSERT_TRUE(probe.CreateEx(0, L"Probe", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  std::vector<CString> log;
  AfxSetBatchLogSink([&](const CString& l) { log.push_back(l); });
  INT_PTR result = 0;
  std::thread worker([&] {
    CProgressDlg dlg;
    result = dlg.DoModal();
  });
  worker.join();
  AfxSetBatchLogSink(nullptr);
  EXPECT_EQ(result, -1);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].Find(L"a modal dialog from a thread other than the UI thread"), -1) << log[0].ToUtf8();
}

namespace {

// Fonts and device contexts made, read and dropped on a thread: each font keeps the height it was
// made with, and every handle is one of its own. False at the first that does not.
bool MakeAndDropGdiObjects(int base, std::vector<HGDIOBJ>& handles) {
  for (int i = 0; i < 500; ++i) {
    CDC dc;
    CFont font;
    if (!font.CreateFont(-(base + i % 7), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH,
                         L"DejaVu Sans Mono"))
      return false;
    CFont* old = dc.SelectObject(&font);
    LOGFONT lf{};
    if (!font.GetLogFont(&lf) || lf.lfHeight != -(base + i % 7) || CDC::FromHandle(dc.GetSafeHdc()) != &dc)
      return false;
    dc.SelectObject(old);
    if (CFont::FromHandle(static_cast<HFONT>(font.m_hObject)) != &font) return false;
    handles.push_back(font.m_hObject);
  }
  return true;
}

}  // namespace

// A print renders its pages on a thread of its own while the run's thread draws too: the handle
// tables of GDI objects and device contexts are shared by both, and neither's objects get mixed up.
TEST(UiThreads, GdiObjectsAreMadeOnTwoThreadsAtOnce) {
  std::vector<HGDIOBJ> mine, theirs;
  bool theirsWell = false;
  std::thread other([&] { theirsWell = MakeAndDropGdiObjects(100, theirs); });
  const bool mineWell = MakeAndDropGdiObjects(10, mine);
  other.join();
  EXPECT_TRUE(mineWell);
  EXPECT_TRUE(theirsWell);
  std::vector<HGDIOBJ> all = mine;
  all.insert(all.end(), theirs.begin(), theirs.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());  // no handle given twice
}
