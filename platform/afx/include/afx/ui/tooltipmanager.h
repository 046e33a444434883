// The tool-tip manager of the framework's feature pack, least form: the
// look given for each kind of tool tip at start-up (the tool-tip class and
// its parameters), asked by the windows that make tool tips.
// Included on its own (not by afxwin.h).
#pragma once

#include "afxwin.h"

// The look of a tool tip; -1 colours and angle mean the defaults.
struct CMFCToolTipInfo {
  BOOL m_bBalloonTooltip = FALSE;
  BOOL m_bBoldLabel = TRUE;
  BOOL m_bDrawDescription = TRUE;
  BOOL m_bDrawIcon = TRUE;
  BOOL m_bRoundedCorners = FALSE;
  BOOL m_bDrawSeparator = FALSE;
  BOOL m_bVislManagerTheme = FALSE;
  int m_nMaxDescrWidth = 0;
  int m_nGradientAngle = -1;
  COLORREF m_clrFill = COLORREF(-1);
  COLORREF m_clrFillGradient = COLORREF(-1);
  COLORREF m_clrText = COLORREF(-1);
  COLORREF m_clrBorder = COLORREF(-1);
};

// The kinds of tool tips (bits), and all of them.
constexpr UINT AFX_TOOLTIP_TYPE_DEFAULT = 0x0001;
constexpr UINT AFX_TOOLTIP_TYPE_TOOLBAR = 0x0002;
constexpr UINT AFX_TOOLTIP_TYPE_TAB = 0x0004;
constexpr UINT AFX_TOOLTIP_TYPE_MINIFRAME = 0x0008;
constexpr UINT AFX_TOOLTIP_TYPE_DOCKBAR = 0x0010;
constexpr UINT AFX_TOOLTIP_TYPE_EDIT = 0x0020;
constexpr UINT AFX_TOOLTIP_TYPE_BUTTON = 0x0040;
constexpr UINT AFX_TOOLTIP_TYPE_TOOLBOX = 0x0080;
constexpr UINT AFX_TOOLTIP_TYPE_PLANNER = 0x0100;
constexpr UINT AFX_TOOLTIP_TYPE_RIBBON = 0x0200;
constexpr UINT AFX_TOOLTIP_TYPE_CAPTIONBAR = 0x0400;
constexpr UINT AFX_TOOLTIP_TYPE_ALL = 0xFFFF;

class CTooltipManager {
 public:
  // The class and parameters of the kinds of the bit set (null parameters:
  // the defaults).
  static void SetTooltipParams(UINT types, CRuntimeClass* tooltipClass, const CMFCToolTipInfo* params);
  // The parameters of one kind; false (defaults in `params`) when none were given.
  static bool GetTooltipParams(UINT type, CMFCToolTipInfo& params, CRuntimeClass** tooltipClass = nullptr);
  // Forgets every kind's parameters.
  static void Reset();
};
