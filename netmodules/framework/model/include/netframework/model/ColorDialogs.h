// The windows of the colour display: the choice of a colour-data entry with
// its colours and options (abstract: each module collects its own values),
// and the legend shown beside the coloured drawing.
#pragma once

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

#include "netframework/model/DisplayColor.h"

class vxNetBauteil;
class vxNetTeilstrecke;

// The templates and the help context of the two windows: a module whose model headers bring
// "netmodel/ColorDialogResources.h" compiles them with its own.
#if __has_include("netmodel/ColorDialogResources.h")
#include "netmodel/ColorDialogResources.h"
#else
inline constexpr unsigned kColorDataDialogTemplate = 30040;
inline constexpr unsigned kColorLegendDialogTemplate = 30041;
inline constexpr unsigned kColorDialogHelpContext = 0x1F8B0000;
#endif

// "Daten farbig anzeigen": one grid row per entry of the module's display.
class vxColorDataDlg : public CDialogExt {
  DECLARE_DYNAMIC(vxColorDataDlg)
 public:
  enum {
    IDD = kColorDataDialogTemplate,
    IDC_GRID = 1050,
    IDC_LOW_SWATCH = 30337,
    IDC_LOW_COLOR = 8583,
    IDC_HIGH_SWATCH = 30338,
    IDC_HIGH_COLOR = 8587,
    IDC_ZOOM = 21052,
    IDC_CURRENT_ONLY = 21053,
    IDC_LINEWEIGHT = 21054,
    IDC_RESET_COLORS = 30166,
  };

  explicit vxColorDataDlg(CWnd* parent = nullptr);
  ~vxColorDataDlg() override;

  // Empties the display's object lists, collects the values of the entry of
  // the key (the selected one for an empty key) and copies the entry into
  // the display's current entry.
  virtual bool collectColorData(const CString& key) = 0;
  // Adds the colour records of one network object for the entry.
  virtual void fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* section, vxNetBauteil* component) = 0;
  // The pipe-colour switch (the feature "TWENGLIXBORDAPS", read at initialisation): a pipe's
  // material class takes the colour of its material entry.
  bool m_pipeColours = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnLowColor();
  afx_msg void OnHighColor();
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

  CVxGridCtrl m_grid;

 private:
  void chooseColor(bool high);
  SColorData* selectedEntry() const;
};

// The legend: caption, unit, largest and smallest value, one box per step
// or class and one for the objects without a value.
class vxColorDlg : public CDialogExt {
  DECLARE_DYNAMIC(vxColorDlg)
 public:
  enum { IDD = kColorLegendDialogTemplate, IDC_CAPTION = 209, IDC_UNIT = 208, IDC_MAX = 21052, IDC_MIN = 30339 };

  vxColorDlg(CWnd* parent, vxDisplayColor* display);
  ~vxColorDlg() override;

  // The legend's boxes and texts; true with at least one box.
  bool fillLegendEntries(CArray<clrInfo, const clrInfo&>& entries, CStringArray& texts) const;
  void paintLegend(CDC* dc) const;
  void showLegendInDrawing();
  void layoutStatics();

  // The four text lines: caption, unit, largest and smallest value.
  static void LegendTexts(const SColorData& entry, double smallest, double largest, CString& caption, CString& unit,
                          CString& maxLine, CString& minLine);
  // The window rectangle of a "COLOR_KOORD" text ("left;top;width;height"),
  // moved to (20, 20) when it lies (nearly) off the virtual screen; false for
  // a text that does not hold four whole numbers with a positive size.
  static bool RectFromCoordText(const CString& text, int screenWidth, int screenHeight, CRect& rect);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void afterSize();
  vxDisplayColor* m_display;
  bool m_initialised = false;
  CString m_caption, m_unit, m_max, m_min;
};
