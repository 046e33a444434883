// Dimensions of a constructed frame: chains of points along and up the
// wall, each consecutive pair an aligned dimension in the drawing.
#pragma once

#include <vector>

#include "arx/db.h"
#include "arx/ge.h"
#include "interface/IfIwandRecords.h"

class CIwKonstruktion;
class CVwKonstruktion;
class CEwKonstruktion;

using IwPointChain = std::vector<AcGePoint3d>;

// Dimensions the construction into the target block record (model space):
// the chains seen along v when withChains, the height chains when
// heightView is given; secondWall puts the height chains on the other side.
// Answers 1.
BATHDBX_API int dimensionConstruction(const AcDbObjectId& target, const AcGeMatrix3d& M, const AcGeVector3d& v,
                                      CIwKonstruktion* k, bool withChains, const AcGeVector3d* heightView,
                                      bool secondWall);
// The point chains (drawing coordinates) of a pre-wall construction seen
// along v: the profiles along the wall, the overall length, the modules.
BATHDBX_API void collectPreWallChains(CVwKonstruktion* k, const AcGeVector3d& v, std::vector<IwPointChain>& chains);
// The chains up the wall: floor rail, stiffening, top rails, opening rails.
BATHDBX_API void collectPreWallHeightChains(CVwKonstruktion* k, const AcGeVector3d& v,
                                            std::vector<IwPointChain>& chains);
// The chains of a corner-wall construction seen along v: the profiles of
// the free sides, projected onto the side, with their overall lengths.
BATHDBX_API void collectCornerWallChains(CEwKonstruktion* k, const AcGeVector3d& v, std::vector<IwPointChain>& chains);
// The chain up the corner: storey height, stiffening rows, top profile.
BATHDBX_API void collectCornerWallHeightChains(CEwKonstruktion* k, const AcGeVector3d& v,
                                               std::vector<IwPointChain>& chains);
