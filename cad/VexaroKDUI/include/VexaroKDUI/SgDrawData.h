// What a drawing run keeps per drawn symbol: the entities that make it up,
// and for symbols that pipes attach to, where each pipe attaches (valves and
// devices per pipe-type slot, heaters at six fixed connection slots).
#pragma once

#include <memory>
#include <vector>

#include "VexaroKDUI/KdUiExport.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgTypes.h"

namespace SgDraw {

// A symbol with connection records per pipe-type slot: valves, shut-off
// devices, gas meters, pipe-run manifolds.
struct KDUI_API tArmature : SG::tSymbolDrawData {
  struct KDUI_API tMedium {
    AcDbObjectId mainObjectId;
    SG::tAttrConnList attrConns;
    std::unique_ptr<SG::tSymbolChain> pSubChain;
    SG::tAttrConn* pCurrentConn = nullptr;  // into attrConns

    // The sub-chain of the device for this pipe type (marked as sub-chain).
    void SetSubChain(SG::tSymbolChain* chain, int tag);
    // Main object and connection records go; the claims and the sub-chain stay.
    void Reset();
  };

  // Index: the pipe type's slot among a riser's three pipe records.
  std::vector<std::unique_ptr<tMedium>> media;
  // The objects drawn for the armature (erased when its run is refused).
  AcDbObjectIdArray drawnIds;

  // The record of the pipe type's slot; with create the array grows to it.
  tMedium* GetMedium(int pipeType, BOOL create);
  tMedium* FindMedium(int pipeType) const;
};

// The connection slot of a heater connection: 8, 16, 32, 1, 2, 8192 give
// 0 to 5; every other pipe type -1.
KDUI_API int HeaterConnSlot(int pipeType);

// Symbols whose pipes attach at fixed points: heaters, water heaters,
// consumers, stations.
struct KDUI_API tHeaterConn : SG::tSymbolDrawData {
  AcDbObjectId connLineIds[6];
  AcGePoint3d connPoints[6];
  int values[6] = {};

  // The slot's line; for a pipe type without slot one shared null id.
  AcDbObjectId& ConnLineId(int pipeType);
};

// A tee: per pipe-type slot the branch chains cut off the run at it (one to
// each side it branches to).
struct KDUI_API tTPeace : SG::tSymbolDrawData {
  struct KDUI_API tMedium {
    std::unique_ptr<SG::tSymbolChain> pFirstBranch;
    std::unique_ptr<SG::tSymbolChain> pSecondBranch;
  };
  std::vector<std::unique_ptr<tMedium>> media;

  // The record of the pipe type's slot; with create the array grows to it.
  tMedium* GetMedium(int pipeType, BOOL create);
};

}  // namespace SgDraw

namespace SG {

// Typed getters of a symbol's drawing data: made on request, null when the
// symbol holds data of another class.
KDUI_API tSymbolDrawData* GetDrawData(tSymbolDrawState& draw, BOOL create);
KDUI_API SgDraw::tArmature* GetArmature(tSymbolDrawState& draw, BOOL create);
inline SgDraw::tArmature* GetArmatureOf(tSymbolDrawState& draw) { return GetArmature(draw, TRUE); }
KDUI_API SgDraw::tHeaterConn* GetHeaterConn(tSymbolDrawState& draw, BOOL create);
inline SgDraw::tHeaterConn* GetOrCreateHeaterConn(tSymbolDrawState& draw) { return GetHeaterConn(draw, TRUE); }
KDUI_API BOOL IsHeaterConnData(const tSymbolDrawState& draw);
KDUI_API SgDraw::tTPeace* GetTPeace(tSymbolDrawState& draw, BOOL create);
// The drawn entities of the symbol's data (empty without data).
KDUI_API const AcDbObjectIdArray* DrawnEntities(const tSymbolDrawState& draw);

// For the pipe type's heater slot, appends the pipe type and its point;
// FALSE when the pipe type has no slot or its point is unset.
KDUI_API BOOL AddAttrConnPoint(const SgDraw::tHeaterConn& conn, int pipeType, std::vector<ConnTypes::tAttrData>& list);

}  // namespace SG

// The drawing data of a symbol drawn as a row of sockets.
class KDUI_API CSgManifoldBase : public SG::tSymbolDrawData {};
