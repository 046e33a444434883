// One blocked zone of an installation wall: a module, an opening, an
// attached or a connecting wall, in construction coordinates (mm, x along
// the wall, z up).
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "arx/db.h"
#include "arx/ge.h"
#include "interface/IfIwandRecords.h"

class CIwProduct;
class CIwKonsProfil;

class BATHDBX_API CIwBlocker {
 public:
  enum HoldFlags : int32_t { HOLD_LEFT = 2, HOLD_RIGHT = 4, HOLD_TOP = 8, HOLD_BOTTOM = 16 };

  CIwBlocker();
  ~CIwBlocker();
  // A copy holds no holding profiles of its own: they stay with the
  // original, which alone deletes them.
  CIwBlocker(const CIwBlocker& other);
  CIwBlocker& operator=(const CIwBlocker& other);
  CIwBlocker(CIwBlocker&& other) noexcept;
  CIwBlocker& operator=(CIwBlocker&& other) noexcept;

  double xLeft = 0;
  double xRight = 0;
  double zTop = DBL_MAX;
  double zBottom = 0;
  double angle = 0;
  double extent = 0;
  AcDbObjectId objectId;
  CIwProduct* product = nullptr;  // not owned
  void* sourceEntry = nullptr;    // not owned
  uint8_t gripModule = 0;
  uint8_t holdValue6 = 0;
  uint8_t noHoldingProfiles = 0;
  uint8_t active = 1;
  int32_t holdFlags = 0;
  int32_t number = 0;
  int32_t type = 0;
  // Owned: 0 rail below, 1 rail above, 2 left vertical, 3 right vertical.
  std::array<CIwKonsProfil*, 4> holdingProfiles{};
  std::array<CIwKonsProfil*, 2> crossProfiles2{};
  std::array<CIwKonsProfil*, 2> crossProfiles{};
  std::array<CIwKonsProfil*, 2> topCrossProfiles{};
  // One pair (left piece, right piece) per horizontal profile cut at the
  // module; not owned.
  std::vector<std::pair<CIwKonsProfil*, CIwKonsProfil*>> railPieces;
  int32_t railPieceCount = 0;
  std::array<uint8_t, 2> holdShift{};

  double leftEdge() const;
  double rightEdge() const;
  bool needsHoldingProfile(int end) const;
  double edge(int end) const;
  int gripHeight() const;
  double width() const { return xRight - xLeft; }
  double height() const { return zTop - zBottom; }
  AcGePoint3d centre(double y) const;
  // The product's weight (holding profiles count once parts carry weights).
  double getWeight() const;

 private:
  void copyFrom(const CIwBlocker& other);
  void deleteHoldingProfiles();
};

// Module lists move their records when they grow or shift; a copy would
// leave the holding profiles behind.
static_assert(std::is_nothrow_move_constructible_v<CIwBlocker> && std::is_nothrow_move_assignable_v<CIwBlocker>);
