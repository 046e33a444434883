// Isometric views of plan geometry: the projection object that turns the
// plan about the vertical axis, lays the depth out along a slanted axis and
// shows heights as upward offsets; and the drawing's isometric mode (the
// drawing type "VX3D_ZEICHNUNGSTYP" 3 and 4) with the block variants it
// inserts or builds.
#pragma once

#include <vector>

#include "VexaroKDUI/KdUiExport.h"
#include "afx/string.h"
#include "arx/db.h"
#include "arx/dbents.h"

// Angle helpers of the projection (radians).
KDUI_API int signum(double x);
KDUI_API bool isGreaterOrEqual(double a, double b, double tol);
// Into (-2 pi, 2 pi); values within 1e-10 of 0 become 0.
KDUI_API double normalizeAngle(double a);

class KDUI_API CIsoTransform {
 public:
  CIsoTransform() { reset(); }
  void reset();
  void setPoints(const AcGePoint3d& base, const AcGePoint3d& target);
  void setAngles(double planAngle, double depthAngle);
  void prepare();
  bool isPrepared() const { return m_isPrepared != 0; }

  AcGePoint3d transformPoint(const AcGePoint3d& p) const;
  // The projected point; the rotation about the normal becomes the
  // projected rotation in the target's XY plane.
  AcGePoint3d transformPlacement(const AcGePoint3d& p, const AcGeVector3d& normal, double& rotation) const;
  // True when the entity's kind is supported and it was projected. A curve
  // or block reference that is replaced leaves *entity null and the new
  // entity in *replacement; a polyline rebuilt without arcs takes the place
  // of *entity itself. Database-resident entities must be open for write.
  bool transformEntity(AcDbEntity** entity, AcDbEntity** replacement);
  // Projects every element (copies first unless they are copies already);
  // a replacement takes its element's place; an element that cannot be
  // projected stays and is reported on the command line.
  void transformEntities(std::vector<AcDbEntity*>& list, bool copies);
  // The projected variant of the reference's block ("<block>_ISO<angle>"
  // with the suffix of rotation, normal and mirroring), built when the
  // drawing lacks it or holds one built from another state of the block.
  bool makeBlockVariant(const AcDbBlockReference* ref, AcDbObjectId& id);
  // The variant's name for the reference (empty with a report when the
  // reference's scale or normal cannot be projected).
  CString variantName(const CString& blockName, const AcDbBlockReference* ref) const;

  int m_isPrepared = 0;
  double m_planAngle = 0.0;
  double m_depthAngle = 0.0;
  double m_skew = 0.0;
  AcGePoint3d m_basePoint;
  AcGePoint3d m_targetPoint;
  AcGeVector3d m_depthDirection;
  AcGeVector3d m_offset;

 private:
  AcDbPolyline* approximateCurve(const AcDbCurve* curve) const;
  bool transformCurve(AcDbEntity** entity, AcDbEntity** replacement);
  bool transformPolyline(AcDbEntity** entity);
  // A polyline with vertex objects (in a database only): rebuilt without arcs under a skewed
  // projection, then every vertex projected.
  bool transform2dPolyline(AcDbEntity** entity);
  bool transformPolyFaceMesh(AcDbPolyFaceMesh* mesh);
  bool transformText(AcDbText* text);
  bool transformBlockReference(AcDbEntity** entity, AcDbEntity** replacement);
};

// A fingerprint of a block definition's entities (their data without
// handles); a variant keeps the one of the state it was built from.
KDUI_API CString BlockDefFingerprint(const AcDbObjectId& blockDef);
// The replacement put where the old entity was (its owner record when it
// is in a database, else the old one is deleted); null out on failure.
KDUI_API bool ReplaceEntity(AcDbEntity** old, AcDbEntity* replacement, AcDbEntity** out);

// --- the isometric drawing mode

// Whether a caller fixes the side (0) instead of the snap settings (1), and
// the side it fixed (1 left): the module's globals g_isoSideFromSnap and
// g_isoLeftFixed, reached through these from outside the library.
KDUI_API int& IsoSideFromSnap();
KDUI_API int& IsoLeftFixed();

// Drawing type 3 (30 degrees) or 4 (45 degrees); a drawing without the
// setting is a plan.
KDUI_API bool isIsoDrawing();
KDUI_API bool isIsoLeft();
// The block name and file of the variant for the drawing type when such a
// file lies beside the plan file (bare block names only).
KDUI_API void getIsoVariant(CString& blockName, CString& filePath);
KDUI_API bool isIso45Block(const AcDbObjectId& reference);
KDUI_API void convertDefinitionToIso(const wchar_t* blockName);
KDUI_API bool convertReferenceToIso45(AcDbObjectId& reference);
KDUI_API bool isParallelAngle(double a, double b, double tol);
KDUI_API bool getLineAngleAt(const AcGePoint3d& p, double& angle);
