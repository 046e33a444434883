// The start-up picture: a headless popup window that shows an image and a
// line of progress text while the program starts.
#pragma once

#include <afx/ui/wnd.h>

#include <vector>

class CDynSplashWnd : public CWnd {
 public:
  ~CDynSplashWnd() override;
  // The image file shown (read as given; not checked here).
  void SetImage(const CString& path) { m_image = path; }
  const CString& GetImage() const { return m_image; }
  void SetMinShowTime(int milliseconds) { m_minShowTime = milliseconds; }
  int GetMinShowTime() const { return m_minShowTime; }
  // Creates the window when needed and shows it.
  bool Show();
  // The progress line; every text set while shown is kept, in order.
  void SetText(const CString& text);
  void Hide();
  const std::vector<CString>& Texts() const { return m_texts; }

 private:
  CString m_image;
  int m_minShowTime = 0;
  std::vector<CString> m_texts;
};
