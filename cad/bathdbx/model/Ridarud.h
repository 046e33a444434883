// The pre-wall: an installation wall in front of a building wall or free in
// the room, with its geometry in wall coordinates, its openings, its body
// nets and its links to neighbouring pre-walls.
#pragma once

#include <vector>

#include "model/Instwand.h"

class BATHDBX_API CRidarud : public CInstwand {
 public:
  struct tOpening {
    double x = 0;
    double bottom = 0;
    double width = 0;
    double height = 0;
    double niche = 0;
    int32_t nicheFromFront = 0;
    int32_t flags = 0;  // 1 left open, 2 right open, 4 reaches the floor, 8 open at the top
  };

  CRidarud();
  ~CRidarud() override;

  double getAngleAt(const AcGePoint3d& p) const override;
  void getEdgeAt(const AcGePoint3d& p, AcGeVector3d& edgeDir, AcGeVector3d& crossDir,
                 AcGeVector3d& sideDir) const override;
  double getDepth() const override { return m_depth; }
  double getHeightAt(const AcGePoint3d& p, double width) const override;
  bool isRectangular() const override;
  bool setHeight(double height) override;
  bool readFromEntity(bool redraw) override;
  bool check() override;
  bool draw() override;
  bool afterRead() override { return true; }

  void reset();
  bool hasFrameRoom(int face, int flag) const;
  int collectRelatedWalls();
  static int compareBuildOrder(const CRidarud* a, const CRidarud* b);
  static bool checkModuleHeights(const CRidarud* a, const CRidarud* b, CString& message);

  // Outline and derivation (both directions).
  bool buildGeometry(bool fromParameters);
  // Number of outline vertices of the shape (8, 10 or 12).
  int outlineCount() const;

  // The validation rules, in the order check runs them.
  bool checkFirstpunkte();
  bool checkKonstruktionsLaenge();
  bool checkKonstruktionsHoehe();
  bool checkWandtiefe();
  bool checkVormontage();

  // Couplings with the pre-walls and corner walls that touch this wall.
  void findCouplings();
  bool checkCoupling(CRidarud* other, int face, int end);
  void findContinuations();

  // Openings.
  bool collectOpenings();
  bool checkOpenings();

  // The body-net steps of draw.
  bool buildNets();
  bool addOpeningsToNets();
  bool cutNets();
  bool openOpeningSides();
  bool buildVertexList();
  bool buildFaceFaces();
  bool buildRevealFaces();
  bool buildBandFaces();

  int m_roomHigh[3] = {1, 1, 1};
  int m_endValue[2] = {0, 0};
  int m_onLowerWallAtStart = 0;
  int m_onLowerWallAtEnd = 0;
  int m_slimFrame = 0;
  int m_slimPreassembly = 0;
  double m_roomHeight = 0;
  int m_endState[2] = {0, 0};
  AcGeVector3d m_depthDir, m_lengthDir, m_upDir;
  AcGeMatrix3d m_toWorld, m_toWall;
  AcGePoint3d m_corners[12];
  AcGePoint3d m_startPoint, m_endPoint;
  double m_length = 0;
  double m_depth = 0;
  double m_slantStart = 0, m_slantEnd = 0;
  double m_slantAngle[2] = {0, 0};
  double m_height[4] = {0, 0, 0, 0};
  double m_posStart = 0, m_posEnd = 0, m_posRidge1 = 0, m_posRidge2 = 0;
  double m_slopeRise = 0;
  double m_flatTopDepth = 0;
  double m_directionAngle = 0;
  double m_inclination = 0;
  double m_sectionAngle[3] = {0, 0, 0};
  int m_relation[2][2] = {{-2, -2}, {-2, -2}};
  int m_couplingKind[2] = {0, 0};
  CRidarud* m_coupledAt[2] = {nullptr, nullptr};
  CRidarud* m_frontAt[2] = {nullptr, nullptr};
  CRidarud* m_backAt[2] = {nullptr, nullptr};
  CRidarud* m_wallOnTop = nullptr;
  CRidarud* m_continuation[2] = {nullptr, nullptr};
  std::vector<CRidarud*> m_frontWalls, m_backWalls;
  std::vector<CRidarud*> m_relatedWalls;
  int m_couplingsFound = 0;
  CRidarud* m_partner = nullptr;
  AcGePlane m_bottomPlane, m_backPlane, m_frontPlane, m_startPlane, m_endPlane;
  AcGePlane m_topPlane[3];
  AcGePlane m_ridgePlane[2];
  std::vector<CNetLine> m_lines[8];
  std::vector<tOpening> m_openings;
  CNet m_frontNet, m_backNet, m_revealNet;
  int m_firstOpeningPoint = 0;
  CString m_shaft;

 protected:
  void appendXData(RESBUFCLASS& list) const override;
  void forgetWall(const CInstwand* wall) override;

 private:
  // Opening vertex numbers as read from the wall data (four per opening).
  std::vector<std::array<int, 4>> m_readOpeningVertices;
  // Top height of a point (wall coordinates) under the top planes.
  double topZAt(double x, double y) const;
  // How far an opening's reveal reaches into the wall (0: no reveal of its own).
  double revealDepth(const tOpening& o) const;
  // Per opening, its first point in the reveal net (-1: none).
  std::vector<int> m_revealOf;
  // The plane in which the face walks measure their turns.
  AcGePlane facePlane() const;
  bool traceFace(CNetPoint* a, CNetPoint* b, bool largest, std::vector<CNetPoint*>& face) const;
  void emitFan(const std::vector<int>& numbers);
  bool readOpeningTail(const resbuf* tail);
  // The search against one candidate; false ends the search.
  bool coupleWith(CInstwand* other, double storeyZ);
  void reportError(const CString& text) const;
};

// Wall helpers on pre-walls.
BATHDBX_API bool isOnLowerWall(const CRidarud* w);
BATHDBX_API int getRoomHighAtEnd(const CRidarud* w, int end);
BATHDBX_API bool isFreeInnerCornerAtEnd(const CRidarud* w, int end);
BATHDBX_API AcGeVector3d transferToWall(const CRidarud* self, const AcGeVector3d& v, const CRidarud* other);
BATHDBX_API void clearCouplings(CRidarud* w);
// Net helpers.
BATHDBX_API void setPrewallNetFaces(tNetGeometry& net);
BATHDBX_API int vertexNumberOf(const CNetPoint* p);
BATHDBX_API void setLineEnd(CNetLine& line, const AcGePoint3d& p);
