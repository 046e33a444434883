// Dragging data between windows of the headless model: drop targets
// registered for windows, a data source that runs the drag, and the data a
// target reads. A drag follows the path of screen points set beforehand
// (AfxSetDragPath, as the user's mouse would go); without one the drag
// runner runs it (the screen's mouse, where the screen driver is open), and
// without that it ends at once and nothing is dropped. Included on its own
// (not by afxwin.h).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "afxwin.h"

typedef DWORD DROPEFFECT;
#ifndef CF_TEXT
#define CF_TEXT 1u
#endif
#ifndef CF_UNICODETEXT
#define CF_UNICODETEXT 13u
#endif
#ifndef CF_HDROP
#define CF_HDROP 15u
#endif
#define DROPEFFECT_NONE 0u
#define DROPEFFECT_COPY 1u
#define DROPEFFECT_MOVE 2u
#define DROPEFFECT_LINK 4u

// The data of a drag: texts under their formats (CF_TEXT, CF_UNICODETEXT,
// registered ones); files (CF_HDROP) as their paths, one a line.
class AFX_EXT_CLASS COleDataObject {
 public:
  BOOL IsDataAvailable(UINT cfFormat) const { return m_data.count(cfFormat) != 0; }
  CString GetText(UINT cfFormat) const;
  // The paths of CF_HDROP; none without it.
  std::vector<CString> GetFiles() const;
  std::map<UINT, CString> m_data;
};

class AFX_EXT_CLASS COleDataSource {
 public:
  void CacheText(UINT cfFormat, const CString& text) { m_object.m_data[cfFormat] = text; }
  // Files dragged (CF_HDROP); a path holding a line break is refused (false).
  BOOL CacheFiles(const std::vector<CString>& paths);
  // Runs the drag along the path set: the target under each point (the
  // window's or its nearest parent's) gets OnDragEnter, OnDragOver and
  // OnDragLeave with the keys held there; at the last point the button is
  // released and the target gets OnDrop when its effect, limited to
  // dwEffects, is not none. The effect of the drop, DROPEFFECT_NONE when
  // nothing was dropped. The path is used up.
  DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE);

 private:
  COleDataObject m_object;
};

// A window's drop target; the defaults refuse every drop.
class AFX_EXT_CLASS COleDropTarget : public CCmdTarget {
 public:
  ~COleDropTarget() override;
  // One target per window; false when the window has one already.
  BOOL Register(CWnd* pWnd);
  void Revoke();
  CWnd* GetWindow() const { return m_pWnd; }
  // Points in the client coordinates of the target's window.
  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

 private:
  CWnd* m_pWnd = nullptr;
};

// One point of a drag's path (screen coordinates) with the keys held there
// (MK_CONTROL, MK_SHIFT).
struct AfxDragStep {
  CPoint pt;
  DWORD keyState = 0;
};
// The path of the next drag (an empty one: none).
AFX_EXT_CLASS void AfxSetDragPath(const std::vector<AfxDragStep>& path);

// Who runs a drag without a path: the screen driver, with the mouse held
// (its effect, DROPEFFECT_NONE when nothing was dropped). Returns the one
// before; an empty runner ends such drags at once.
using AfxDragRunner = std::function<DROPEFFECT(COleDataObject& data, DROPEFFECT dwEffects)>;
AFX_EXT_CLASS AfxDragRunner AfxSetDragRunner(AfxDragRunner runner);

// The program's own drop targets along a drag, as the pointer reaches them:
// OnDragEnter, OnDragOver and OnDragLeave of the target under each point
// (the window's or its nearest parent's), OnDrop at the end. Targets
// revoked while the drag runs are left alone.
class AFX_EXT_CLASS CDragTracker {
 public:
  CDragTracker(COleDataObject& data, DROPEFFECT dwEffects) : m_data(data), m_allowed(dwEffects) {}
  ~CDragTracker() { Leave(); }
  CDragTracker(const CDragTracker&) = delete;
  CDragTracker& operator=(const CDragTracker&) = delete;
  // The pointer at a screen point with the keys held: the effect the target
  // there answers, limited to the effects allowed (none without a target).
  DROPEFFECT Move(CPoint pt, DWORD keyState);
  // The pointer left the program's windows (or the drag was cancelled).
  void Leave();
  // The button released at the point: the target's OnDrop when its last
  // effect was not none; the effect dropped.
  DROPEFFECT Drop(CPoint pt, DWORD keyState);
  // Whether the pointer is over a target of the program now.
  bool Over() const;

 private:
  COleDataObject& m_data;
  DROPEFFECT m_allowed;
  COleDropTarget* m_target = nullptr;
  DROPEFFECT m_effect = DROPEFFECT_NONE;
};

// Whether a drop target of the program is under the screen point.
AFX_EXT_CLASS BOOL AfxDropTargetAt(CPoint ptScreen);

// The name a registered format was registered with; empty for another number.
AFX_EXT_CLASS CString AfxClipboardFormatName(UINT nFormat);
// The number of a format registered with this name (compared without case); 0 when none is.
AFX_EXT_CLASS UINT AfxFindClipboardFormat(const CString& name);
