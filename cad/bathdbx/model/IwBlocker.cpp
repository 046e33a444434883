// Blocked-zone records: edges with holding profiles, grip height, weight and
// the ownership of the holding profiles.
#include "model/IwBlocker.h"

#include "catalogue/IwProduct.h"
#include "parts/IwKonsParts.h"

// Holds the record of one blocked zone and settles which record deletes the four holding profiles.
// Both copy and move pass through copyFrom, which leaves the holdingProfiles array out; the moves
// then take the pointers over and empty the source. The edge functions answer the zone's extent
// including the room its holding profiles take up, and the other queries read the product without
// owning it.
CIwBlocker::CIwBlocker() = default;
CIwBlocker::~CIwBlocker() { deleteHoldingProfiles(); }

void CIwBlocker::deleteHoldingProfiles() {
  // Setting each pointer to null makes a repeated call harmless, as after an assignment followed
  // by the destructor.
  for (CIwKonsProfil*& p : holdingProfiles) {
    delete p;
    p = nullptr;
  }
}

// A new field must be added here, or copies and moves both lose it. The other profile arrays and
// railPieces are copied as plain pointers, so both records then refer to the same profiles.
void CIwBlocker::copyFrom(const CIwBlocker& o) {
  xLeft = o.xLeft;
  xRight = o.xRight;
  zTop = o.zTop;
  zBottom = o.zBottom;
  angle = o.angle;
  extent = o.extent;
  objectId = o.objectId;
  product = o.product;
  sourceEntry = o.sourceEntry;
  gripModule = o.gripModule;
  holdValue6 = o.holdValue6;
  noHoldingProfiles = o.noHoldingProfiles;
  active = o.active;
  holdFlags = o.holdFlags;
  number = o.number;
  type = o.type;
  crossProfiles2 = o.crossProfiles2;
  crossProfiles = o.crossProfiles;
  topCrossProfiles = o.topCrossProfiles;
  railPieces = o.railPieces;
  railPieceCount = o.railPieceCount;
  holdShift = o.holdShift;
}

CIwBlocker::CIwBlocker(const CIwBlocker& other) { copyFrom(other); }

CIwBlocker& CIwBlocker::operator=(const CIwBlocker& other) {
  if (this != &other) {
    deleteHoldingProfiles();
    copyFrom(other);
  }
  return *this;
}

CIwBlocker::CIwBlocker(CIwBlocker&& other) noexcept {
  copyFrom(other);
  holdingProfiles = other.holdingProfiles;
  // Without emptying the source, its destructor would delete the profiles this record has just
  // taken over.
  other.holdingProfiles = {};
}

CIwBlocker& CIwBlocker::operator=(CIwBlocker&& other) noexcept {
  if (this != &other) {
    deleteHoldingProfiles();
    copyFrom(other);
    holdingProfiles = other.holdingProfiles;
    other.holdingProfiles = {};
  }
  return *this;
}

// With xLeft 1000 and HOLD_LEFT set the answer is 960; a non-zero noHoldingProfiles brings it back
// to 1000.
double CIwBlocker::leftEdge() const { return (holdFlags & HOLD_LEFT) && noHoldingProfiles == 0 ? xLeft - 40.0 : xLeft; }

double CIwBlocker::rightEdge() const {
  return (holdFlags & HOLD_RIGHT) && noHoldingProfiles == 0 ? xRight + 40.0 : xRight;
}

bool CIwBlocker::needsHoldingProfile(int end) const {
  if (end == 0) return (holdFlags & HOLD_LEFT) != 0;
  if (end == 1) return (holdFlags & HOLD_RIGHT) != 0;
  return false;
}

double CIwBlocker::edge(int end) const {
  if (end == 0) return leftEdge();
  if (end == 1) return rightEdge();
  return 0.0;
}

int CIwBlocker::gripHeight() const {
  if (!gripModule || !product) return 0;
  const double sum = product->m_geometry[2] + product->m_mountingHeight;
  // Both limits are exclusive and the fraction is cut off: 1120.7 gives 1120, while exactly 800
  // gives 0.
  if (sum > 800.0 && sum < 1400.0) return static_cast<int>(sum);
  return 0;
}

AcGePoint3d CIwBlocker::centre(double y) const { return AcGePoint3d(xLeft + width() / 2, y, zBottom + height() / 2); }

double CIwBlocker::getWeight() const { return product ? product->m_weight : 0.0; }
