// Scope of a dialog's interaction with the drawing: the CAD host is told when
// it begins and ends.
#pragma once

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

class CWnd;

// CADWrapper::beginDrawingInteraction (window, 1) at construction and
// endDrawingInteraction (window, 1) at the end; nothing for a null window.
class CDrawingInteractionGuard {
 public:
  explicit CDrawingInteractionGuard(CWnd* window) : m_window(window) {
    if (m_window && CadInterface::Get()) CadInterface::Get()->beginDrawingInteraction(m_window, 1);
  }
  ~CDrawingInteractionGuard() {
    if (m_window && CadInterface::Get()) CadInterface::Get()->endDrawingInteraction(m_window, 1);
  }
  CDrawingInteractionGuard(const CDrawingInteractionGuard&) = delete;
  CDrawingInteractionGuard& operator=(const CDrawingInteractionGuard&) = delete;

 private:
  CWnd* m_window;
};
