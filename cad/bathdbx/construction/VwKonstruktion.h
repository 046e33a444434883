// The frame construction of a pre-wall, in construction coordinates: x along
// the wall from its left end, y from the front face (0) to the back face, z
// up from the floor (mm).
#pragma once

#include <cfloat>
#include <map>
#include <memory>
#include <vector>

#include "construction/IwKonstruktion.h"
#include "model/Ridarud.h"

using CIwProfilList = std::vector<CIwKonsProfil*>;

class BATHDBX_API CVwKonstruktion : public CIwKonstruktion {
 public:
  explicit CVwKonstruktion(CInstwand* wall);
  ~CVwKonstruktion() override;
  double getWeight() const override;
  CInstwand* getWall() const override { return m_pRidarud; }
  bool isStandardFrame() const override { return true; }
  void prepare(bool eraseOldInserts) override;
  // Reports and leaves out the modules that break the placement rules.
  bool checkModules() override;
  // The wall's modules per face, sorted by their left edge.
  void collectModules();
  bool calcConstruction() override;
  void drawParts() override;

  // The driver's steps, in their order; a step that this build does not
  // make is named once in the construction's log.
  struct Step {
    const char* name;
    void (CVwKonstruktion::*run)();  // null: not made here
    bool prefabricationOnly;
  };
  static const std::vector<Step>& steps();
  const std::vector<CString>& log() const { return m_log; }

  // Floor rails and end insets.
  void calcFrontFloor();
  void calcBackFloor();
  double getEndInset(int face, int end, int mode) const;
  bool isEndExposed(int end) const;
  // Top rails.
  void calcRoofs();
  // End profiles.
  void calcEndProfiles();
  bool useWallAngle(int end, int level) const;
  // Studs and floor side profiles.
  CIwKonsProfil* makeVProf(CIwProfilList& list, int face, int side, double x, int kind, double zAbove = DBL_MIN);
  CIwKonsProfil* makeZwaFloorSideProf(int end);
  // Studs, rails and cross pieces around the openings.
  void calcOpeningProfiles();
  // The stud whose axis stands within 1 mm of x on the face (end profiles
  // included), or null.
  CIwKonsProfil* studAt(int face, double x) const;
  // Studs and short rails where other walls meet the pre-wall.
  void calcConnectingWallProfiles();
  // The profiles under and over the top edge of a lower wall; end -1 at the
  // left end, 1 at the right end, 0 between. Null where none is made.
  CIwKonsProfil* makeConnWallLowerProfile(const CIwBlocker& r, int face, int end);
  CIwKonsProfil* makeConnWallUpperProfile(const CIwBlocker& r, int face, int end);
  // The angles that fix a prefabricated frame; placeFrameAngles is the
  // Harnek line's rule set.
  void calcFrameAngles();
  void placeFrameAngles();
  // Holding profiles beside, above and below the modules.
  void calcElementProfiles();
  // Intermediate studs wherever two studs of a face stand farther apart than
  // the spacing (500 mm, 2000 mm in the Harnek line).
  void calcInsides();
  // Studs between xFrom and xTo no farther apart than d, kept clear of the
  // face's modules.
  void makeZwVProfs(CIwProfilList& list, int face, double xFrom, double xTo, double d);
  // Horizontal intermediate profiles between the neighbouring studs A and B
  // of a face, from zLow up to zHigh (Harnek line).
  void makeZwHorProfile(CIwProfilList& list, int face, CIwKonsProfil* A, CIwKonsProfil* B, bool isLastPair, double zLow,
                        double zHigh);

  // Ties front and back together: cross profiles at the studs and ends, end
  // stiffening, rows, and parallel connectors in slim frames.
  void calcZwAussteifung();
  // The values the stiffening stages share within one run.
  struct Stiffening {
    bool frameRoom0 = false, frameRoom1 = false;
    double spacing = 1200, rowSpacing = 1200;
    double lowX = -DBL_MAX, highX = DBL_MAX;
    bool roofSideRequested[2] = {false, false};
    CIwKonsProfil* floorSideLast[2] = {nullptr, nullptr};
    CIwKonsProfil* roofSideLast[2] = {nullptr, nullptr};
  };
  // Cross profiles above and below a front stud, into the list.
  void makeZwasOnVProfs(CIwProfilList& list, CIwKonsProfil* stud);
  // The cross profile under the top rails at an end, or null (some frames
  // get a group of them, made here directly).
  CIwKonsProfil* makeZwaRoofSideProf(int end);
  // On a partner construction: the horizontal profile (or top rail) whose
  // height the partner's index-th end row takes; repeat asks for the same
  // row once more.
  CIwKonsProfil* pickPartnerProfile(int index, double z, double previousZ, bool& repeat) const;
  // The pre-wall construction of the wall's partner, or null.
  const CVwKonstruktion* partnerConstruction() const;
  void roofSideStage(Stiffening& st);
  void solvaneEndStiffening(Stiffening& st);
  void quillonEndStiffening(Stiffening& st, int end);
  // The heights of the Quillon rows; a height within 85 mm of a listed one
  // is left out.
  std::vector<double> quillonRowHeights(const Stiffening& st) const;
  // Answers false where the rows end the stiffening early.
  bool quillonRows(const Stiffening& st);
  void solvaneStudStiffening(const Stiffening& st);
  // Cross, vertical and longitudinal profiles beside the modules (Harnek).
  void besideModules(const Stiffening& st);
  void slimParallelConnectors();
  double endStiffeningX(int end) const;

  // Back rails behind modules without holding profiles (mounted walls); in
  // the Harnek line a tall wall's studs are interrupted at the
  // reinforcement level and its horizontal profiles there joined into one
  // rail per face.
  void calcSondermassnahmen();
  // Rails and end profiles cut back where other pre-walls stand against the
  // faces or are coupled at the ends (not prefabricated, not Harnek).
  void cutAtAdjoiningWalls();

  // Queries and placement helpers. getTopAt answers whether it wrote the
  // height (the caller sets a value first).
  bool getTopAt(double x, int face, double& height, double& slope) const;
  bool isRoomHighAt(double x) const;
  CIwBlocker* findModuleAt(const AcGePoint3d& p, double margin);
  CIwBlocker* findModuleAlong(const AcGePoint3d& from, const AcGePoint3d& to);
  CIwBlocker* findModuleInList(int face, double x, double margin, const CIwBlocker* excluded);
  CIwBlocker* findModuleInFaces(double x, double margin, const CIwBlocker* excluded);
  CIwBlocker* findOpeningAt(const AcGePoint3d& p, double margin);
  bool hasHighGripModule() const;
  CIwKonsProfil* makeCrossProfile(double x, double z, const AcGeVector3d& n, bool endFlag, bool backFlag);
  bool fitParallelConnector(const AcGePoint3d& p, double& x, double step);
  bool fitFloorConnector(const AcGePoint3d& p, double& x, bool towardsStart, double low, double high);

  // Look-up helpers.
  double getUpperRailHeight() const;
  bool needsFrameBelowModule(const CIwBlocker& module) const;
  bool clampToStiffener(const AcGePoint3d& p, double& x) const;
  CIwKonsProfil* findStiffenerAt(const AcGePoint3d& p, double margin) const;
  CIwKonsDoubleConnector* nearVerticalConnector(const AcGePoint3d& p, double margin) const;
  CIwKonsProfil* findLevelNeighbour(const CIwKonsProfil* p, const CIwProfilList& list, int d) const;

  CRidarud* m_pRidarud = nullptr;
  AcGePoint3d m_groundPts[4];
  AcGePoint3d m_topPts[8];
  double m_leftEndShift = 0;
  double m_rightEndShift = 0;
  double m_frameDepth = 0;
  double m_midProfileOffset = 0;
  double m_distMassiv = 0;
  double m_distBoden = 0;
  double m_halfDistInstwand = 0;
  int32_t m_barrierFree = 0;
  int32_t m_tallWall = 0;
  CArrayEx<CIwBlocker, const CIwBlocker&> m_openingBlockers;
  CArrayEx<CIwBlocker, const CIwBlocker&> m_moduleBlockers[2];
  std::map<AcDbObjectId, AcDbObjectId> m_oppositeModules;
  CIwBlocker* m_pAttachedWalls[4] = {nullptr, nullptr, nullptr, nullptr};
  CIwBlocker* m_pNeighbourWalls[2] = {nullptr, nullptr};
  CIwBlocker* m_pFreeEnds[2] = {nullptr, nullptr};
  CArrayEx<CIwBlocker, const CIwBlocker&> m_connectingWalls[2];
  CIwProfilList m_railProfiles[2][2];
  CIwKonsProfil* m_cornerProfiles[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  CIwProfilList m_vProfiles[2];
  CIwProfilList m_zwHProfiles[2];
  CIwProfilList m_elementProfiles[2];
  CIwProfilList m_openingProfiles[4];
  CIwProfilList m_openingProfiles2[2];
  CIwProfilList m_openingProfiles3[2];
  CIwKonsProfil* m_floorSideProfiles[2] = {nullptr, nullptr};
  CIwProfilList m_zwaOnVProfiles;
  CIwProfilList m_roofSideProfiles;
  CIwProfilList m_zwEndProfiles[2];
  CIwProfilList m_zwProfiles;
  CIwProfilList m_addProfiles;
  std::vector<CIwKonsDoubleConnector*> m_doubleConnectors;
  std::vector<CIwKonsWinkel*> m_angles;
  CIwKonsProfil* m_pLastSideProfile = nullptr;
  std::vector<CIwProfilList*> m_profileLists;

 private:
  void clearBlockers();
  void cutFloorAtOpenings(CIwProfilList& list, CIwKonsProfil* rail, const wchar_t* creator);
  void cutTopAtOpenings(CIwProfilList& list, CIwKonsProfil* rail, bool front);
  // The top connector of a stud by the slope under it.
  CIwKonsConnector* topConnector(const CIwKonsProfil* stud, double slope, int line) const;
  void endProfileFittings();
  // Module rules: heights, opposite modules (pairs of products), grip modules.
  void checkHeights();
  void checkOpposites(std::vector<std::pair<const CIwProduct*, const CIwProduct*>>& pairs);
  void checkGripModules(int face, INT_PTR sizeAtStart);
  // The top height at x on the face (the caller's default when none).
  double topHeightAt(double x, int face, double* slope) const;
  void harnekOpening(const CIwBlocker& b);
  void connWallStretch(const CIwBlocker& r, int face, int end, double& xs, double& xe) const;
  void addAngle(const AcGePoint3d& p, const AcGeVector3d& d, const AcGeVector3d& n, int line);
  CIwKonsWinkel* addWinkel2(int line, const AcGePoint3d& p, const AcGeVector3d& d, const AcGeVector3d& n);
  // A standard parallel connector (clamp offset and distance of the frame).
  void addParallelConnector(int line, const AcGePoint3d& p, const AcGeVector3d& d, const AcGeVector3d& n);
  // A position in the x range of a door (an opening from the floor), 105 mm
  // around it.
  bool isDoorAt(const AcGePoint3d& p);
  // The module records' own holding profiles in the Harnek line.
  void harnekHoldingProfiles();
  void frontOpening(const CIwBlocker& b);
  // The Harnek line's module rules for one candidate position.
  void harnekCandidate(int face, double xFrom, double xTo, double d, double m, double& x, double& rest, double& z0,
                       bool& ok);
  void backOpening(const CIwBlocker& b);
  // The grip module that sets the horizontal profiles' heights in a field.
  void zwHorModuleScan(const AcGePoint3d& pA, const AcGePoint3d& pB, double& moduleTop, double& railStep,
                       bool& tall1300) const;
  // Cuts a horizontal profile at the face's modules and records the pieces.
  void cutAtModules(CIwProfilList& list, int face, CIwKonsProfil* p, double z, double ax, double bx);
  // The modules' side profiles fitted to the bands between the horizontal
  // profiles made in one field, with their top connectors.
  void fitSideProfiles(int face, const CIwKonsProfil* A, double ax, double bx, const std::vector<CIwKonsProfil*>& made);
  std::vector<CString> m_log;
};

// The record before (direction < 0) or after (direction > 0) the index.
BATHDBX_API CIwBlocker* neighbourBlocker(CArrayEx<CIwBlocker, const CIwBlocker&>& list, int index, int direction);
// The last character, 0 for an empty text.
BATHDBX_API wchar_t lastChar(const CString& text);
// The shared tolerance object, set to the two values.
BATHDBX_API AcGeTol& makeTol(double equalPoint, double equalVector);
BATHDBX_API bool isGripFastenerArticle(const CString& article, int suffixFlag);
template <class T>
T* firstOf(const std::vector<T*>& list) {
  return list.empty() ? nullptr : list.front();
}
template <class T>
T* lastOf(const std::vector<T*>& list) {
  return list.empty() ? nullptr : list.back();
}
BATHDBX_API bool isInFloorGap(double z);
BATHDBX_API CIwKonsProfil* findProfileAtX(const CIwProfilList& list, double x);
BATHDBX_API int indexOfProfileBetween(const CIwProfilList& list, double a, double b);
