// The desktop's visual manager: the program logo and the colour style in
// use, read from a style file.
#pragma once

#include <afx/ui/visualmanager.h>
#include <afxwin.h>

#include "afx/string.h"
#include "calcbase/calcbase.h"

class HT_API CHtVisualManager : public CMFCVisualManager {
 public:
  // The installed manager when it is this class, else null.
  static CHtVisualManager* Get();
  // Installs a new one as the framework's manager; the one installed.
  static CHtVisualManager* Install();

  void SetProgramLogo(const CString& path) { m_logo = path; }
  const CString& GetProgramLogo() const { return m_logo; }
  // Loads a style file (XML); false when it cannot be read, and the style in
  // use stays. Its COLORS element may give colours as "R,G,B": the band's
  // (TOPBAND_TOP, TOPBAND_BOTTOM) and the workbench page buttons' (PAGE_FACE,
  // PAGE_HOT, PAGE_PRESSED, PAGE_BORDER, PAGE_TEXT, PAGE_SPLITTER); a colour
  // it lacks or gives wrongly follows the system colours.
  bool LoadStyle(const CString& path);
  const CString& GetStyleFile() const { return m_styleFile; }
  // The style's display name (DESCRIPTION/NAME).
  const CString& GetStyleName() const { return m_styleName; }

  // The band behind the caption, menu and tool bars: a vertical gradient
  // from the band's top colour to its bottom colour.
  void OnDrawTopBand(CDC* pDC, const CRect& band);
  // The band painted last (empty before the first).
  const CRect& LastTopBand() const { return m_lastTopBand; }
  COLORREF TopBandTopColor() const { return m_bandTop; }
  COLORREF TopBandBottomColor() const { return m_bandBottom; }
  // The band's colours follow the system's face colour.
  void OnUpdateSystemColors() override;

  // A workbench page button: its face (pressed before hot) and border, the
  // colour of its label, and the splitter band above the buttons.
  void OnFillPageButton(CDC* pDC, const CRect& rect, bool hot, bool pressed) const;
  COLORREF GetPageButtonTextColor(bool hot, bool pressed) const;
  void OnDrawPageSplitter(CDC* pDC, const CRect& rect) const;
  enum PageColor { PageFace, PageHot, PagePressed, PageBorder, PageText, PageSplitter, PageColorCount };
  COLORREF GetPageColor(PageColor which) const { return m_page[which]; }

  // The colours a style gives, by their key in the style file
  // (TOPBAND_TOP ... PAGE_SPLITTER): the key's number, -1 when unknown.
  static constexpr int kColorKeys = 2 + PageColorCount;
  static const char* ColorKey(int index);
  static int ColorIndex(const char* key);
  // The colour in use for a key, and a new one for the style (applied at once).
  COLORREF GetColor(int index) const;
  void SetColor(int index, COLORREF color);
  // Writes the colours of the style in use into its file (COLORS, "R,G,B"),
  // its other content kept; false when it cannot be written.
  bool SaveStyle() const;

 private:
  CString m_logo, m_styleFile, m_styleName;
  COLORREF m_bandTop = RGB(255, 255, 255), m_bandBottom = RGB(240, 240, 240);
  CRect m_lastTopBand;
  // The style's own colours of the band; CLR_INVALID where it gives none.
  COLORREF m_styleTop = CLR_INVALID, m_styleBottom = CLR_INVALID;
  // The page buttons' colours in use, and the style's own (CLR_INVALID: none).
  COLORREF m_page[PageColorCount] = {};
  COLORREF m_stylePage[PageColorCount] = {CLR_INVALID, CLR_INVALID, CLR_INVALID, CLR_INVALID, CLR_INVALID, CLR_INVALID};
};
