// Monitors with their work areas, and clipboard formats registered by name.
// The headless model has one primary monitor of the screen's size; tests and
// a review run may add more.
#pragma once

#include <cstddef>

#include "afx/ui/wnd.h"

typedef struct HMONITOR__* HMONITOR;
#define MONITOR_DEFAULTTONULL 0x0u
#define MONITOR_DEFAULTTOPRIMARY 0x1u
#define MONITOR_DEFAULTTONEAREST 0x2u
#define MONITORINFOF_PRIMARY 0x1u
#define SPI_GETWORKAREA 0x0030u
// GetSystemMetrics of the virtual screen: the box around all monitors.
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79

struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;

// Adds a monitor (its whole rectangle and work area, in screen
// co-ordinates); its handle.
AFX_EXT_CLASS HMONITOR AfxAddMonitor(const RECT& rcMonitor, const RECT& rcWork);
// Back to the primary monitor alone, of the screen's size, whose work area
// leaves 40 pixels at the bottom for a task bar.
AFX_EXT_CLASS void AfxResetMonitors();
// Makes the monitor queries fail (as when the system has none to report).
AFX_EXT_CLASS void AfxSetMonitorsFailing(bool failing);

// Left, top, width or height of the box around all monitors (the
// SM_*VIRTUALSCREEN metrics); 0 for another index.
AFX_EXT_CLASS int AfxVirtualScreenMetric(int index);

AFX_EXT_CLASS HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags);
AFX_EXT_CLASS BOOL GetMonitorInfo(HMONITOR hMonitor, LPMONITORINFO lpmi);
// SPI_GETWORKAREA: the primary monitor's work area into pvParam (a RECT).
AFX_EXT_CLASS BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

// Clipboard formats registered by name: the same name gives the same number
// (from 0xC000 on), compared without case.
AFX_EXT_CLASS UINT RegisterClipboardFormat(LPCTSTR lpszFormat);
// Puts text under a registered format (other formats stay).
AFX_EXT_CLASS BOOL AfxSetClipboardData(UINT nFormat, const CString& text);
// Whether the clipboard holds data of that format.
AFX_EXT_CLASS BOOL IsClipboardFormatAvailable(UINT nFormat);
// The data of that format, at most nMax characters; false (text empty) when
// the clipboard holds none or more than nMax.
AFX_EXT_CLASS BOOL AfxGetClipboardData(UINT nFormat, CString& text, size_t nMax);
