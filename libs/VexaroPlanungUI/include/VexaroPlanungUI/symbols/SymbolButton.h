// The push button of one symbol: a skinned button that paints the symbol's
// slide over its face and may mark symbols of the pipe-network calculation
// with a small triangle in the top-left corner.
#pragma once

#include <afxwin.h>

#include <memory>

#include "VexaroPlanungUI/PlanungExport.h"
#include "corebase/DesktopButton.h"

class CSlide;

// Colour of the corner mark of every symbol button.
PLANUNG_API COLORREF GetCornerMarkColor();
PLANUNG_API void SetCornerMarkColor(COLORREF color);

class PLANUNG_API CSymbolButton : public CDesktopButton {
 public:
  CSymbolButton();
  ~CSymbolButton() override;

  // Loads the slide (black lines); an empty or unreadable path: no picture.
  void SetSlideFile(const wchar_t* path);
  void SetCornerMark(int mark, int scaled);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Lines of the corner mark for a drawing rectangle of that size.
  static int CornerMarkLines(int width, int height, int scaled);
  // Draws the slide and the mark into the rectangle (the client area less
  // one pixel on every side).
  void PaintOver(CDC& dc, const CRect& rect);

  int markCorner = 0;
  int markScaled = 0;
  std::unique_ptr<CSlide> slide;
  CString slideFile;
};
