// The frame construction of a corner wall, in drawing coordinates (mm).
// Corners A, B, C are the wall's outline points 2, 3 and 1 (C is the room
// corner); side 0 runs from C to B, side 1 from A to C, side 2 from B to A,
// so that side k lies opposite corner k. Side normals point into the wall.
#pragma once

#include <vector>

#include "construction/IwKonstruktion.h"
#include "model/Eckwand.h"

using CEwProfilList = std::vector<CIwKonsProfil*>;
using CEwModuleList = CArrayEx<CIwBlocker, const CIwBlocker&>;

class BATHDBX_API CEwKonstruktion : public CIwKonstruktion {
 public:
  explicit CEwKonstruktion(CInstwand* wall);
  ~CEwKonstruktion() override;
  double getWeight() const override;
  CInstwand* getWall() const override { return m_pEckwand; }
  bool isStandardFrame() const override;
  // Outline, storey level and the modules sorted onto their sides.
  void prepare(bool eraseOldInserts) override;
  // Reports and leaves out the modules that break the side and height rules.
  bool checkModules() override;
  bool calcConstruction() override;
  void drawParts() override;

  // Queries shared by the steps.
  bool isSideFree(int side) const;
  // The length that the corner takes from the side at end 0 (start) or 1.
  double getSideInset(int side, int end) const;
  bool needsIntermediateProfile(int side) const;
  // The highest grip-module top of the side plus 20 into z; height 435 for a
  // grip module lower than 800 mm. False when the side has none.
  bool getTopGripRail(int side, double& z, double* height = nullptr) const;
  static int getSideStartCorner(int side);
  int getSideEndCorner(int side) const { return side == 0 ? 1 : side == 1 ? 2 : 0; }
  double sideLength(int side) const;
  bool isRoomHigh() const;
  double claddingThickness() const;
  int shape() const;

  // Steps of the driver, in their order.
  void calcFloor();
  void calcRoofProfiles(const CIwKonsProfil* reference);
  void calcSides();
  void calcElementProfiles();
  void calcIntermediateProfiles();
  void calcAussteifungTyp1();
  void calcAussteifungTyp2();
  // Vertical profiles: one at distance d from the side's start corner
  // (none where one stands already), and a row every 500 mm from a to b.
  CIwKonsProfil* makeVProf(CEwProfilList& list, int side, bool towardEnd, double d, int kind);
  void distributeVProfiles(CEwProfilList& list, int side, double a, double b);
  // Horizontal intermediate profiles between two verticals (Harnek line).
  void makeZwHProfile(CEwProfilList& list, int side, CIwKonsProfil* start, CIwKonsProfil* end, double zLow,
                      double zHigh, double step);
  // The heights of the corner stiffening above the storey level.
  std::vector<double> stiffeningHeights() const;

  CEckwand* m_pEckwand = nullptr;
  AcGePoint3d m_floorPts[3];
  AcGePoint3d m_topPts[3];
  double m_cornerAngles[3] = {0, 0, 0};
  AcGeVector3d m_sideDirs[3];
  AcGeVector3d m_sideNormals[3];
  double m_storeyLevel = 0;
  CEwModuleList m_sideModules[3];
  CEwProfilList m_floorProfiles[3];
  CEwProfilList m_roofProfiles[3];
  std::vector<CIwKonsWinkel*> m_angleParts;
  CIwKonsProfil* m_sideStartProfiles[3] = {nullptr, nullptr, nullptr};
  CIwKonsProfil* m_sideEndProfiles[3] = {nullptr, nullptr, nullptr};
  CEwProfilList m_vProfiles[3];
  CEwProfilList m_sideStiffeningProfiles[3];
  CEwProfilList m_stiffeningProfiles1;
  CEwProfilList m_stiffeningProfiles2;
  CEwProfilList m_elementProfiles;
  std::vector<CEwProfilList*> m_profileLists;

 private:
  void addAngle(const AcGePoint3d& p, const AcGeVector3d& d, const AcGeVector3d& n, int line);
  // The type-1 cross piece at station w on side 2 and height z; null when
  // it is not longer than 65 mm.
  CIwKonsProfil* crossPiece1(const AcGePoint3d& w, double z, int line, int lineA, int lineB, bool plainStart,
                             CEwProfilList& list, bool* onB);
  CIwKonsProfil* diagonal(int towards, double d1, double d2, double z, int line);
  CIwKonsProfil* crossPiece2(int side, const AcGePoint3d& s, int line, int startLine, int endLine, CEwProfilList& list);
};
