// Entity helpers: block names and positions, collection of the entities of a
// block record by class or by a selection filter, extended data.
#pragma once

#include "afx/string.h"
#include "arx/arx.h"
#include "arx/resbuf.h"

class RESBUFCLASS;

// The block name of a block reference, or the name of a block table record;
// empty for any other object or an id that does not open.
CString getBlockname(const AcDbObjectId& id);
// The insertion point of a block reference; false (pos untouched) otherwise.
bool GetBlockRefPos(const AcDbObjectId& id, AcGePoint3d& pos);

// Appends to ids the entities of a block record (model space of the working
// database when the record id is null), in the record's order, that are of
// the class (or derive from it, unless exact). Answers the number appended.
int CollectObjectsOfClass(AcDbObjectIdArray& ids, const AcRxClass* cls,
                          const AcDbObjectId& blockRecord = AcDbObjectId(), bool exact = false);

// Appends the entities that pass the selection filter (every entity for a
// null filter). How a filter matches:
//   - the items of the chain must all match (an implied "<AND");
//   - group -4 "<AND" ... "AND>", "<OR" ... "OR>", "<XOR" ... "XOR>" (exactly
//     one of the items inside) and "<NOT" ... "NOT>" (none of the items inside
//     matches) group items and nest; a group left open ends with the chain;
//   - group 0: the DXF type name of the entity ("LINE", "LWPOLYLINE",
//     "POLYLINE" for 2D and 3D polylines, "INSERT", "CIRCLE" ...);
//     8: the layer name; 2: the block name (only block references match);
//     6: the linetype name as set on the entity ("ByLayer" ...);
//     1001: the name of an application whose extended data the entity holds.
//     These texts are wildcard patterns (acutWcMatch), compared without regard
//     to case, so "REPORT*" matches the layer "Report";
//   - group 62: the entity's own colour index, equal; group 5: the handle
//     text, equal without regard to case;
//   - any other group or operator text matches no entity.
int CollectObjectsOfClass(AcDbObjectIdArray& ids, const resbuf* filter,
                          const AcDbObjectId& blockRecord = AcDbObjectId());
// With an owner, only the entities that it owns.
int CollectObjectsOfClass(AcDbObjectIdArray& ids, const resbuf* filter, const AcDbBlockTableRecord* record,
                          const AcDbObjectId* owner = nullptr);
// One selection of CollectObjectsOfFilters: its filter, its owner (null: any) and the ids it takes.
struct EntitySelection {
  const resbuf* filter = nullptr;
  const AcDbObjectId* owner = nullptr;
  AcDbObjectIdArray* ids = nullptr;
  size_t found = 0;  // the number appended
  // CollectInModelSpace: only the entities that model space's record, as the block table names it,
  // owns (in place of `owner`).
  bool ownedByModelSpace = false;
};
// Several selections as above in one walk of the record: each appends what it would alone.
void CollectObjectsOfFilters(const AcDbBlockTableRecord* record, EntitySelection* selections, size_t count);
// The same in one walk of the drawing's model space; false where the drawing or its model space does
// not open.
bool CollectInModelSpace(AcDbDatabase* db, EntitySelection* selections, size_t count);
// Appends to `out` the ids of `ids` whose objects are of the class (or
// derive from it); ids that do not open are left out. Answers the number
// appended.
int FilterObjectsOfClass(const AcDbObjectIdArray& ids, const AcRxClass* cls, AcDbObjectIdArray& out);
// The first object of the list, of the class (null: any), that lies at the
// point within the tolerance: a line or lightweight polyline passing through
// it, a block reference, point or circle with its position (centre) there.
// The null id when there is none.
AcDbObjectId FilterSingleObjectAtPoint(const AcDbObjectIdArray& ids, const AcRxClass* cls, const AcGePoint3d& p,
                                       double tolerance);

// Whether one entity passes the filter as above (a null filter passes all).
bool EntityMatchesFilter(const AcDbEntity* entity, const resbuf* filter);

// Keeps the ids of entities whose layer name matches the pattern (wildcards,
// no regard to case); ids that do not open as entities are dropped. Answers
// the number left.
int FilterObjectsByLayer(AcDbObjectIdArray& ids, const wchar_t* layerPattern);
// The same for one layer given by its id.
int FilterObjectsByLayer(AcDbObjectIdArray& ids, const AcDbObjectId& layerId);

namespace XData {
// Writes the chain as the object's extended data: each application named by
// a 1001 item gets the items that follow it (an application with none loses
// its data). Names not yet registered in the object's database are
// registered first. False when the object does not open for write or the
// data are refused.
bool SetXData(const AcDbObjectId& id, const resbuf* data);
bool SetXData(const AcDbObjectId& id, const RESBUFCLASS& data);
}  // namespace XData
