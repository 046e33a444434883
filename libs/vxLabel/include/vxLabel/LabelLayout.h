// Where labels fall on the printer's paper: the printer's scale for a label
// unit, the advance from label to label, labels per page and pages.
#pragma once

#include "vxLabel/LabelData.h"

// Printer pixels per label unit and the paper of a device context.
struct VXL_API PrintScale {
  double horizontal = 1;  // pixels per unit
  double vertical = 1;
  int physicalWidth = 0, physicalHeight = 0;
  int offsetX = 0, offsetY = 0;
  CDC* dc = nullptr;

  // From a device context (also made transparent) and a label unit; an
  // unknown unit counts as millimetres.
  static PrintScale FromDC(CDC* pDC, int unit);
  // From the device's figures alone (for layouts without a context).
  static PrintScale FromCaps(int logPixelsX, int logPixelsY, int physWidth, int physHeight, int unit, int offX = 0,
                             int offY = 0);
  // A point in label units in device pixels.
  CPoint ToDevice(double x, double y) const;
};

// A label position on the sheet, in label units.
struct VXL_API LabelPosition {
  double x = 0, y = 0;
  static LabelPosition First(const LabelDimensions& d) { return {d.left, d.top}; }
};

// Moves to the next label; false when the page is full. A label may overhang
// the paper by a twentieth of its width or height.
VXL_API bool AdvanceLabelPosition(LabelPosition& pos, const PrintScale& s, const LabelDimensions& d);

namespace vxlabel {
// The most label positions counted on a page.
constexpr unsigned kMaxLabelsPerPage = 1001;
// Labels that fit on one page (at least 1, at most kMaxLabelsPerPage).
VXL_API unsigned LabelsPerPage(const PrintScale& s, const LabelDimensions& d);
// The positions of one page in order.
VXL_API std::vector<LabelPosition> PagePositions(const PrintScale& s, const LabelDimensions& d);
// Pages for `copies` labels, rounded up.
VXL_API unsigned PageCount(unsigned copies, unsigned perPage);
}  // namespace vxlabel
