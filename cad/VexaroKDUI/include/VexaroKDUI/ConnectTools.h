// Drawing services of the connecting tools and the riser-scheme drawing:
// lines, circles and block contents, blocks and attributes by name,
// connection points of a kind, segments and curves; the connection routes
// between two pipe ends; the geometric helpers of connecting components.
#pragma once

#include <vector>

#include "VexaroKDUI/ConnTypes.h"
#include "VexaroKDUI/KdUiExport.h"
#include "afx/string.h"
#include "arx/db.h"
#include "arx/ge.h"
#include "cadcommon/Curves.h"

class AcDbBlockTableRecord;
class AcDbEntity;
class AcDbLine;
class AcDbText;
class AcDbPolyline;

// A pipe run of the scheme drawing: its kind (1 heating), its curves in run
// order and the curve it was started from.
struct KDUI_API tPipeRun {
  int kind = 0;
  AcDbObjectIdArray curves;
  AcDbObjectId startCurve;
  // At the end (atEnd) or at the front; a curve already listed is not added again.
  void AddCurve(const AcDbObjectId& curve, bool atEnd);
};

// ---- entity creation (an out id is null when nothing was made) ----

// A line from start to end, with the common properties of the model entity
// when one is given.
KDUI_API void AddLineWithProperties(AcDbObjectId& out, const AcGePoint3d& start, const AcGePoint3d& end,
                                    const AcDbEntity* model);
// A line on the layer, colour ByLayer.
KDUI_API void AddLineByLayer(AcDbObjectId& out, const AcGePoint3d& start, const AcGePoint3d& end,
                             const AcDbObjectId& layer);
// A circle with normal z on the layer, line weight 0.25 mm, line type "CONTINUOUS".
KDUI_API void AddCircle(AcDbObjectId& out, const AcGePoint3d& centre, double radius, const AcDbObjectId& layer);
// A line or a text appended to a block definition open for write; still
// open (the caller closes it); null when nothing was made.
KDUI_API AcDbLine* AddLineToBlock(AcDbBlockTableRecord* block, const AcGePoint3d& start, const AcGePoint3d& end,
                                  const AcDbObjectId& layer);
KDUI_API AcDbText* AddTextToBlock(AcDbBlockTableRecord* block, const wchar_t* text, const AcGePoint3d& position,
                                  double height, double widthFactor, const AcDbObjectId& layer);
// The line the scheme engine draws into model space on a layer.
inline AcDbObjectId DrawLine(const AcGePoint3d& start, const AcGePoint3d& end, const AcDbObjectId& layer) {
  AcDbObjectId id;
  AddLineByLayer(id, start, end, layer);
  return id;
}

// ---- search ----

// The first block reference of the list whose upper-case block name equals
// the name (case-sensitive, so the name is given in upper case) or, with
// contains, holds it ignoring case.
KDUI_API void FindBlockRefByName(AcDbObjectId& out, const AcDbObjectIdArray& ids, const wchar_t* name, bool contains);
KDUI_API void FindBlockRefByNames(AcDbObjectId& out, const AcDbObjectIdArray& ids, const wchar_t* name1,
                                  const wchar_t* name2, const wchar_t* name3);
// The first attribute of the reference whose tag equals the tag ignoring case.
KDUI_API void FindAttributeByTag(AcDbObjectId& out, const AcDbObjectId& reference, const wchar_t* tag);
KDUI_API bool SetAttributeText(const AcDbObjectId& reference, const wchar_t* tag, const wchar_t* text);
KDUI_API void GetEntityLayer(AcDbObjectId& out, const AcDbObjectId& entity, const AcDbObjectId& fallback);
// The names the drawing engine uses for these.
inline AcDbObjectId FindBlockAttribute(const AcDbObjectId& reference, const wchar_t* tag) {
  AcDbObjectId id;
  FindAttributeByTag(id, reference, tag);
  return id;
}
inline bool SetBlockAttribute(const AcDbObjectId& reference, const wchar_t* tag, const wchar_t* text) {
  return SetAttributeText(reference, tag, text);
}

// ---- connection points and lines ----

// Points whose type matches the pipe type (category rule) and whose reserved
// value is the one given (-1 any); last receives the last match's index.
KDUI_API int FindConnectionPoints(const std::vector<ConnTypes::tAttrData>& points, int pipeType, int& last,
                                  int reserved);
KDUI_API int CountConnectionPoints(const std::vector<ConnTypes::tAttrData>& points, int pipeType, int reserved);
// The first model-space line but the excluded one that starts or ends at the point.
KDUI_API void FindLineEndingAt(AcDbObjectId& out, const AcGePoint3d& p, const AcDbObjectId& excluded);

// ---- segments and curves ----

KDUI_API void ReversePoints(std::vector<AcGePoint3d>& points);
// The segment of a line, lightweight or 3D polyline nearest to p (zero
// segments skipped).
KDUI_API bool NearestSegment(const AcDbObjectId& curve, const AcGePoint3d& p, tLineSeg& out);
// Where the first segment of the lightweight polyline crosses the plane x = p.x.
KDUI_API bool IntersectPolylineWithPlaneX(const AcDbObjectId& polyline, const AcGePoint3d& p, AcGePoint3d& out);
// Removes the part of a line or lightweight polyline between a and b (in
// either order); the curve keeps the first piece, the last piece is added
// (its id in added, null when a or b is an end). Bulged polyline segments
// between the points are kept as chords.
KDUI_API bool CutCurveBetween(const AcDbObjectId& curve, const AcGePoint3d& a, const AcGePoint3d& b,
                              AcDbObjectId& added);

// ---- connection routes ----

// The one-level route: up or down to the level, along it, to the end point;
// rounded 90 degree bends of 50 units (smaller where a leg is shorter, sharp
// at 10 units or less). Not yet in the drawing; null when p equals q.
KDUI_API AcDbPolyline* BuildConnectionRoute(const AcGePoint3d& p, const AcGePoint3d& q, double level,
                                            const AcDbObjectId* layer);
KDUI_API void DrawConnectionRoute(AcDbObjectId& out, const AcGePoint3d& p, const AcGePoint3d& q, double level,
                                  const AcDbObjectId* layer);
// The stepped route: to level 1, along it to x, to level 2, along it, to q.
KDUI_API void DrawSteppedConnectionRoute(AcDbObjectId& out, const AcGePoint3d& p, const AcGePoint3d& q, double level1,
                                         double stepX, double level2, const AcDbObjectId* layer);
// The tee most recently inserted by a branch connection.
KDUI_API AcDbObjectId& LastBranchTeeId();

// ---- connecting components ----

KDUI_API bool FindClosestPair(const std::vector<ConnTypes::tAttrData>& a, const std::vector<ConnTypes::tAttrData>& b,
                              int& i, int& j);
KDUI_API int FindNearestPoint(const std::vector<ConnTypes::tAttrData>& points, const AcGePoint3d& p);
KDUI_API bool NearestPointOnCurve(const std::vector<ConnTypes::tAttrData>& points, const AcDbObjectId& curve,
                                  int& index, AcGePoint3d& onCurve);
KDUI_API bool IsPointInExtents(const AcDbExtents& ext, const AcGePoint3d& p);
KDUI_API bool IsManifoldBlockName(const wchar_t* name);
KDUI_API bool IsManifoldBlock(const AcDbObjectId& reference);
KDUI_API void InsertSocket(AcDbObjectId& out, const AcGePoint3d& position, double rotation, double scale,
                           const AcDbObjectId& layer);
KDUI_API bool SetBlockRotation(const AcDbObjectId& reference, double rotation, const AcGePoint3d& base,
                               double& turnedBy);
KDUI_API bool GetOwnerRotation(const AcDbObjectId& attribute, double& rotation);
KDUI_API bool ReplaceManifoldBlock(AcDbObjectId& reference, int add);
// The fittings folder ("Fittings\" below the picture folder).
KDUI_API CString FittingsFolder();
