// The desktop button: a push button drawn by itself with a face colour or a
// gradient, optional round corners, a picture (bitmap resource, bitmap
// file or image-list cell) and its text; it can act as a switch. The
// DesktopButton functions hold the look that every desktop button shares.
#pragma once

#include <afxwin.h>

#include <memory>

#include "corebase/DataTree.h"

namespace DesktopButton {
CB_API void SetDrawRoundCorners(bool bRound);
CB_API bool GetDrawRoundCorners();
CB_API void SetDrawGradientFill(bool bGradient);
CB_API bool GetDrawGradientFill();
CB_API void SetBitmapBorderDist(int nDist);
CB_API int GetBitmapBorderDist();
CB_API void SetTextBorderDist(int nDist);
CB_API int GetTextBorderDist();
CB_API void SetColorWindowBgr(COLORREF clr);
CB_API COLORREF GetColorWindowBgr();
CB_API void SetColorStaticText(COLORREF clr);
CB_API COLORREF GetColorStaticText();
CB_API void SetColorButtonFace(COLORREF clr);
CB_API COLORREF GetColorButtonFace();
// The state colours of every button from the face colour set: complex
// designs draw a lighter hot and a darker pressed face; nScheme 0 (dark)
// writes light text, scheme 1 dark text.
CB_API void InitDefaultColors(bool bComplex, int nScheme);
// The hot (mouse over) and disabled face of a base colour.
CB_API void CalcStateColors(COLORREF clrBase, COLORREF& clrHot, COLORREF& clrDisabled);
// The colours InitDefaultColors made.
CB_API COLORREF GetColorText();
CB_API COLORREF GetColorHot();
CB_API COLORREF GetColorPressed();
CB_API COLORREF GetColorDisabled();
// Back to the system look (tests).
CB_API void ResetDefaults();
}  // namespace DesktopButton

class CB_API CDesktopButton : public CButton {
  DECLARE_DYNAMIC(CDesktopButton)
 public:
  CDesktopButton();
  ~CDesktopButton() override;

  // The picture: a bitmap resource by id or by name of a module, a bitmap
  // file, or a cell of an image list. Flags: where the picture sits
  // (0x100 left, 0x200 right, 0x400 centred alone, 0xF00 stretched over
  // the face without text).
  void SetBitmapId(UINT nId, HINSTANCE hModule, UINT nFlags = 0);
  void SetBitmapName(LPCTSTR lpszName, HINSTANCE hModule, UINT nFlags = 0);
  void SetBitmapFile(LPCTSTR lpszFile, UINT nFlags = 0);
  void SetBitmapImageList(CImageList* pList, UINT nFlags = 0);
  void SetBitmapImageIndex(int nIndex);
  UINT GetBitmapId() const { return m_nBitmapId; }
  const CString& GetBitmapName() const { return m_strBitmapName; }
  const CString& GetBitmapFile() const { return m_strBitmapFile; }
  CImageList* GetBitmapImageList() const { return m_pImageList; }
  int GetBitmapImageIndex() const { return m_nImageIndex; }
  UINT GetBitmapFlags() const { return m_nBitmapFlags; }

  // A switch stays pressed after a click until the next one.
  void SetActAsSwitch(BOOL bSwitch) { m_bSwitch = bSwitch; }
  BOOL GetActAsSwitch() const { return m_bSwitch; }
  void SetSwitchStatus(BOOL bOn, BOOL bRedraw = TRUE);
  BOOL GetSwitchStatus() const { return m_bSwitchOn; }
  // 0 classic, 1 flat, 2 picture button (the picture fills the face).
  void SetUseXPLook(int nMode) { m_nXPLook = nMode; }
  int GetUseXPLook() const { return m_nXPLook; }
  // Which sides are drawn (bit 0 left, 1 top, 2 right, 3 bottom; 0xF all).
  void SetSidesStyle(int nSides) { m_nSides = nSides; }
  int GetSidesStyle() const { return m_nSides; }
  // A button without function is drawn but does nothing on a click.
  void SetHasNoFunction(BOOL b) { m_bNoFunction = b; }
  BOOL GetHasNoFunction() const { return m_bNoFunction; }
  // Never becomes the dialog's default button.
  void SetNoDefaultButton(BOOL b) { m_bNoDefault = b; }
  BOOL GetNoDefaultButton() const { return m_bNoDefault; }
  // Own face colour and gradient end colour (CLR_INVALID: the shared ones).
  void SetColor(COLORREF clr) { m_clrFace = clr; }
  COLORREF GetColor() const { return m_clrFace; }
  void SetGradientColor(COLORREF clr) { m_clrGradient = clr; }
  COLORREF GetGradientColor() const { return m_clrGradient; }
  // Own colours by part: 0 the face (the same as SetColor and
  // SetGradientColor above), 1 the pressed face (while pushed, or a switch
  // that is on), 2 the hot face (the pointer over the button), 3 the frame.
  // A part's gradient runs from its first colour at the bottom to its second
  // at the top. Colour 0 or CLR_INVALID: none, the shared colour serves.
  enum { kPartFace = 0, kPartPressed = 1, kPartHot = 2, kPartFrame = 3, kPartCount = 4 };
  void SetColor(int nPart, COLORREF clr);
  void SetGradientColor(int nPart, COLORREF clrFirst, COLORREF clrSecond);
  COLORREF GetColor(int nPart) const;
  COLORREF GetGradientColor(int nPart) const;
  // Own corner style: -1 the shared one, 0 square, 1 round.
  void SetDrawRoundCorners(int nRound) { m_nRound = nRound; }
  int GetDrawRoundCorners() const { return m_nRound; }
  // Waits (on the driver's time, at most nTimeoutMs) until the modal dialog
  // that this button's click opened has ended; with bPump the messages of
  // the thread keep running meanwhile.
  void WaitForModalDialog(BOOL bPump, int nTimeoutMs);

  // The face colours of the button's state (tests and derived buttons).
  COLORREF GetFaceColor() const;
  // The top of the face's gradient and the frame, as painted now.
  COLORREF GetGradientTopColor() const;
  COLORREF GetFrameColor() const;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

  void DrawPicture(CDC& dc, CRect& face);
  // The part whose own face colour paints the button now, or -1.
  int OwnFacePart() const;
  void LoadPicture();

  UINT m_nBitmapId = 0;
  CString m_strBitmapName;
  HINSTANCE m_hBitmapModule = nullptr;
  CString m_strBitmapFile;
  CImageList* m_pImageList = nullptr;
  int m_nImageIndex = -1;
  UINT m_nBitmapFlags = 0;
  std::unique_ptr<CBitmap> m_pPicture;  // loaded from the file or resource
  bool m_bPictureLoaded = false;
  BOOL m_bSwitch = FALSE;
  BOOL m_bSwitchOn = FALSE;
  int m_nXPLook = 0;
  int m_nSides = 0xF;
  BOOL m_bNoFunction = FALSE;
  BOOL m_bNoDefault = FALSE;
  COLORREF m_clrFace = CLR_INVALID;
  COLORREF m_clrGradient = CLR_INVALID;
  int m_nRound = -1;
  // Parts 1 to 3 (part 0 is m_clrFace and m_clrGradient).
  COLORREF m_clrPart[kPartCount] = {CLR_INVALID, CLR_INVALID, CLR_INVALID, CLR_INVALID};
  COLORREF m_clrPartGradient[kPartCount] = {CLR_INVALID, CLR_INVALID, CLR_INVALID, CLR_INVALID};
};
