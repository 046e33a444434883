// The progress window of the circulation calculation: one module-wide instance bound to the
// installation in work, with a text and a progress value; both go on to the module's wait window.
#pragma once

#include <afx/string.h>

class vxZirkAnlage;

class CZirkWaitMessageBoxDlg {
 public:
  // The single instance, made on first use.
  static CZirkWaitMessageBoxDlg& GetInstance();
  // The instance when one exists, else null.
  static CZirkWaitMessageBoxDlg* FindInstance();
  // Hides and deletes the instance.
  static void DestroyInstance();

  void setAnlage(vxZirkAnlage* installation) { m_anlage = installation; }
  vxZirkAnlage* getAnlage() const { return m_anlage; }
  void setText(const CString& text);
  const CString& getText() const { return m_text; }
  // 0 to 100 (clamped).
  void setProgress(int percent);
  int getProgress() const { return m_progress; }
  void show();
  void hide();
  bool isShown() const { return m_shown; }

 private:
  CZirkWaitMessageBoxDlg() = default;
  vxZirkAnlage* m_anlage = nullptr;  // not owned
  CString m_text;
  int m_progress = 0;
  bool m_shown = false;
};
