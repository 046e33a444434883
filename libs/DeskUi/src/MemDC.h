// The library's double-buffer drawing context: a memory context with its
// own bitmap over a rectangle of a target context, copied onto the target
// when it ends. Internal to the library (the chart library has a CMemDC of
// its own, which is the one outside).
#pragma once

#include <afxwin.h>

namespace DeskUi {

class __attribute__((visibility("hidden"))) CMemDC : public CDC {
 public:
  CMemDC(CDC* pTarget, const CRect& rect);
  ~CMemDC() override;
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

 private:
  CBitmap m_bitmap;
  CBitmap* m_pOldBitmap = nullptr;
  CDC* m_pTarget;
  CRect m_rect;
};

}  // namespace DeskUi
