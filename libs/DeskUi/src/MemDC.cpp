// The library's double-buffer drawing context.
#include "MemDC.h"

namespace DeskUi {

// The bitmap reaches from the target's origin to the rectangle's far
// corner, so that drawing uses the target's coordinates.
CMemDC::CMemDC(CDC* pTarget, const CRect& rect) : m_pTarget(pTarget), m_rect(rect) {
  CreateCompatibleDC(pTarget);
  m_bitmap.CreateCompatibleBitmap(pTarget, std::max(1, int(rect.right)), std::max(1, int(rect.bottom)));
  m_pOldBitmap = SelectObject(&m_bitmap);
}

CMemDC::~CMemDC() {
  if (m_pTarget)
    m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
  SelectObject(m_pOldBitmap);
  DeleteDC();
}

}  // namespace DeskUi
