// The font dialog: a modal dialog of its own, run by the interaction driver
// like any other (a script fills in face, style, size and colour and presses
// OK; a batch run cancels it).
#pragma once

#include "afx/ui/commdlg.h"
#include "afx/ui/gdi.h"

#define CF_SCREENFONTS 0x00000001u
#define CF_INITTOLOGFONTSTRUCT 0x00000040u
#define CF_EFFECTS 0x00000100u

struct CHOOSEFONT {
  DWORD lStructSize = sizeof(CHOOSEFONT);
  HWND hwndOwner = nullptr;
  LOGFONT* lpLogFont = nullptr;
  INT iPointSize = 0;  // tenths of a point of the chosen font
  DWORD Flags = 0;
  COLORREF rgbColors = 0;
};
typedef CHOOSEFONT* LPCHOOSEFONT;

// Controls: 1136 face name, 1137 style ("Standard", "Kursiv", "Fett",
// "Fett Kursiv"), 1138 size in points, 1139 colour as "R G B" (with
// CF_EFFECTS); the size is measured on the screen (LOGPIXELSY 96).
class CFontDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFontDialog)
 public:
  enum { IDD = 1543, IDC_FACE = 1136, IDC_STYLE = 1137, IDC_SIZE = 1138, IDC_COLOR = 1139 };
  explicit CFontDialog(const LOGFONT* lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  void GetCurrentFont(LPLOGFONT lplf) const { *lplf = m_lf; }
  CString GetFaceName() const { return m_lf.lfFaceName; }
  int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
  COLORREF GetColor() const { return m_cf.rgbColors; }
  BOOL IsBold() const { return m_lf.lfWeight >= 600; }
  BOOL IsItalic() const { return m_lf.lfItalic != 0; }

  CHOOSEFONT m_cf;

 private:
  LOGFONT m_lf{};
};

// The font dialog for the record: TRUE with the chosen font and colour.
AFX_EXT_CLASS BOOL ChooseFontW(LPCHOOSEFONT cf);
#define ChooseFont ChooseFontW
