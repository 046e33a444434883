// Dragging data between windows of the headless model: drop targets
// registered for windows, a data source that runs the drag, and the data a
// target reads. A drag follows the path of screen points set beforehand
// (AfxSetDragPath, as the user's mouse would go); without one it ends at
// once and nothing is dropped. Included on its own (not by afxwin.h).
#pragma once

#include <map>
#include <vector>

#include "afxwin.h"

typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0u
#define DROPEFFECT_COPY 1u
#define DROPEFFECT_MOVE 2u
#define DROPEFFECT_LINK 4u

// The data of a drag: texts under registered formats.
class AFX_EXT_CLASS COleDataObject {
 public:
  BOOL IsDataAvailable(UINT cfFormat) const { return m_data.count(cfFormat) != 0; }
  CString GetText(UINT cfFormat) const;
  std::map<UINT, CString> m_data;
};

class AFX_EXT_CLASS COleDataSource {
 public:
  void CacheText(UINT cfFormat, const CString& text) { m_object.m_data[cfFormat] = text; }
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
