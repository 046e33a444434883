// The circulation calculation's progress window.
#include "demand/ZirkWaitMessageBoxDlg.h"

#include <algorithm>
#include <memory>

#include <corebase/WaitMessage.h>
#include <netframework/NetApplication.h>

namespace {

// Keeps one lazily made progress object and passes its text, percentage and visibility on to the
// module's wait window. Each setter stores its value first, so nothing is lost while
// GetWaitMessage returns null, and show hands over the latest text and progress together.
std::unique_ptr<CZirkWaitMessageBoxDlg>& ZWaitInstance() {
  static std::unique_ptr<CZirkWaitMessageBoxDlg> instance;
  return instance;
}

}  // namespace

CZirkWaitMessageBoxDlg& CZirkWaitMessageBoxDlg::GetInstance() {
  std::unique_ptr<CZirkWaitMessageBoxDlg>& instance = ZWaitInstance();
  if (!instance) instance.reset(new CZirkWaitMessageBoxDlg);
  return *instance;
}

CZirkWaitMessageBoxDlg* CZirkWaitMessageBoxDlg::FindInstance() { return ZWaitInstance().get(); }

void CZirkWaitMessageBoxDlg::DestroyInstance() {
  // Going through FindInstance avoids creating an object just to destroy it; the hide is needed
  // because deleting the object does not close the wait window.
  if (CZirkWaitMessageBoxDlg* dlg = FindInstance()) dlg->hide();
  ZWaitInstance().reset();
}

void CZirkWaitMessageBoxDlg::setText(const CString& text) {
  m_text = text;
  if (CWaitMessage* wait = GetWaitMessage()) wait->SetText(text);
}

void CZirkWaitMessageBoxDlg::setProgress(int percent) {
  // A percent of 130 is kept as 100, and -5 as 0.
  m_progress = std::clamp(percent, 0, 100);
  if (CWaitMessage* wait = GetWaitMessage()) wait->SetProzent(m_progress);
}

void CZirkWaitMessageBoxDlg::show() {
  m_shown = true;
  if (CWaitMessage* wait = GetWaitMessage()) wait->Show(m_text, m_progress);
}

void CZirkWaitMessageBoxDlg::hide() {
  if (!m_shown) return;
  m_shown = false;
  if (CWaitMessage* wait = GetWaitMessage()) wait->Hide();
}
