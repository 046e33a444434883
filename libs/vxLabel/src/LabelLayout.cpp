// The printer's scale and the label positions on a page.
#include "vxLabel/LabelLayout.h"

namespace {
// Returns device pixels per unit of measure. A unit that matches neither case is taken as
// millimetres. At 600 dpi this gives 600 per inch, about 236.2 per centimetre and 23.6 per
// millimetre.
double perUnit(int logPixels, int unit) {
  switch (unit) {
    case LabelDimensions::Centimetres: return logPixels / 2.54;
    case LabelDimensions::Inches: return logPixels;
    default: return logPixels / 25.4;
  }
}
}  // namespace

PrintScale PrintScale::FromCaps(int lpx, int lpy, int physWidth, int physHeight, int unit, int offX, int offY) {
  PrintScale s;
  s.horizontal = perUnit(lpx, unit);
  s.vertical = perUnit(lpy, unit);
  s.physicalWidth = physWidth;
  s.physicalHeight = physHeight;
  s.offsetX = offX;
  s.offsetY = offY;
  return s;
}

// Besides reading the capabilities, this switches the context to a transparent background, so text
// drawn later does not paint a box behind itself.
PrintScale PrintScale::FromDC(CDC* pDC, int unit) {
  PrintScale s = FromCaps(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY),
                          pDC->GetDeviceCaps(PHYSICALWIDTH), pDC->GetDeviceCaps(PHYSICALHEIGHT), unit,
                          pDC->GetDeviceCaps(PHYSICALOFFSETX), pDC->GetDeviceCaps(PHYSICALOFFSETY));
  s.dc = pDC;
  pDC->SetBkMode(TRANSPARENT);
  return s;
}

CPoint PrintScale::ToDevice(double x, double y) const {
  // Positions count from the paper's edge, device coordinates from the printable area, hence the
  // subtraction. At 600 dpi, 10 mm with an offset of 100 gives 236 - 100 = 136.
  return CPoint(static_cast<int>(x * horizontal) - offsetX, static_cast<int>(y * vertical) - offsetY);
}

bool AdvanceLabelPosition(LabelPosition& pos, const PrintScale& s, const LabelDimensions& d) {
  pos.x += d.width + d.hGap;
  // A twentieth of the label may overhang, so rounded measures do not cost a column: 50 mm at 600
  // dpi allows 59 pixels.
  const long long overX = static_cast<long long>(d.width * s.horizontal / 20);
  if (static_cast<long long>((pos.x + d.width + d.right) * s.horizontal) <= s.physicalWidth + overX) return true;
  pos.x = d.left;
  pos.y += d.height + d.vGap;
  const long long overY = static_cast<long long>(d.height * s.vertical / 20);
  return static_cast<long long>((pos.y + d.height + d.bottom) * s.vertical) <= s.physicalHeight + overY;
}

namespace vxlabel {

std::vector<LabelPosition> PagePositions(const PrintScale& s, const LabelDimensions& d) {
  std::vector<LabelPosition> out;
  LabelPosition pos = LabelPosition::First(d);
  // The first position counts without a fit test, so the result is never empty.
  out.push_back(pos);
  while (out.size() < kMaxLabelsPerPage && AdvanceLabelPosition(pos, s, d)) out.push_back(pos);
  return out;
}

unsigned LabelsPerPage(const PrintScale& s, const LabelDimensions& d) {
  return static_cast<unsigned>(PagePositions(s, d).size());
}

unsigned PageCount(unsigned copies, unsigned perPage) {
  if (perPage == 0) return 0;
  // Rounds up without a sum that could overflow: 17 copies at 8 per page give 2 + 1 = 3.
  return copies / perPage + (copies % perPage != 0);
}

}  // namespace vxlabel
