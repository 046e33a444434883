// The corner wall: a prism of constant height over a triangle, in a corner
// of the room (shape 5) or over a corner (shape 6).
#pragma once

#include "model/Instwand.h"

class BATHDBX_API CEckwand : public CInstwand {
 public:
  CEckwand();

  double getAngleAt(const AcGePoint3d& p) const override;
  void getEdgeAt(const AcGePoint3d& p, AcGeVector3d& edgeDir, AcGeVector3d& crossDir,
                 AcGeVector3d& sideDir) const override;
  double getDepth() const override { return 600; }
  double getHeightAt(const AcGePoint3d&, double) const override { return m_height; }
  bool isRectangular() const override { return true; }
  bool setHeight(double height) override;
  bool readFromEntity(bool redraw) override;
  bool check() override;
  bool draw() override;
  bool afterRead() override;

  bool computeGeometry(bool fromSides);
  // Interior angles at P2, P3 and P1.
  void getAngles(double& atP2, double& atP3, double& atP1) const;
  int isRoomHigh() const;
  // Side nearest to a point: 0 side a, 1 side b, 2 side c.
  int nearestSide(const AcGePoint3d& p) const;

  int m_faceWallKind[3] = {0, 0, 0};
  int m_roomHigh = 0;
  double m_height = 0;
  double m_gamma = 0;
  double m_sideA = 0, m_sideB = 0, m_sideC = 0;
  AcGePoint3d m_cornerPoint;
  AcGeVector3d m_dirB, m_dirA, m_dirBA, m_dirCB;
};
