// Services of the CAD editor, computed on the working drawing database:
// entity descriptions, model-space selection, symbol-table search,
// application-name registration and editor system variables (which do not
// exist without an editor). Chains returned belong to the caller, who frees
// them with acutRelRb. Results are RTNORM (5100) and RTERROR (-5001).
#pragma once

#include "afx/collections.h"
#include "afx/string.h"
#include "arx/db.h"
#include "arx/resbuf.h"

class RESBUFCLASS;

// The entity's description: -1 entity name, 0 DXF name of its class, 8
// layer, 5 handle, 6 linetype, 62 colour index, then the geometry of a line,
// block reference, circle, lightweight polyline or point. Null when the
// entity does not open or is of another kind.
resbuf* GetEntityDescription(const ads_name entity);
// The description followed, when any application of the chain (texts) has
// extended data on the entity, by a -3 item and that data.
resbuf* GetEntityDescriptionWithXData(const ads_name entity, const resbuf* applications);

// Appends to ids the model-space entities that pass the filter (see
// CollectObjectsOfClass): mode "_X" or "X" all of them, "_C" with both
// corners only the block references whose insertion point lies inside the
// window; any other mode nothing. The array is not emptied first. RTNORM
// when it holds at least one id afterwards.
int SelectModelSpaceObjects(const wchar_t* mode, const ads_point firstCorner, const ads_point secondCorner,
                            const resbuf* filter, AcDbObjectIdArray& ids);
// The selection filter of layer names (group 8) and type names (group 0) into `filter`: either
// list may be empty (no filter when both are); several names of one list are any of them.
void BuildLayerTypeFilter(const CStringList& layers, const CStringList& types, RESBUFCLASS& filter);
// Removes, from the last id to the first, every id of an entity that is not
// a block reference with its insertion point inside the window; ids that do
// not open stay. Answers the number of ids left.
int KeepBlockReferencesInWindow(AcDbObjectIdArray& ids, const ads_point lowerLeft, const ads_point upperRight);
// lowerLeft.x < x < upperRight.x and lowerLeft.y < y < upperRight.y.
bool IsPointInWindow(const ads_point p, const ads_point lowerLeft, const ads_point upperRight);

// Table "APPID": (0 "APPID", 2 name, 70 0) when the name is registered;
// table "BLOCK": one empty RTSHORT item when the block exists. Else null.
resbuf* SearchSymbolTable(const wchar_t* table, const wchar_t* name);
// Adds the name to the application-id table; RTERROR when that fails (also
// for a name that is registered already).
int RegisterApplicationName(const wchar_t* name);

// An editor system variable. There is no editor: every write fails and the
// value stays empty.
class EditorVariable {
 public:
  EditorVariable(const wchar_t* name, int resultType, int flags);
  EditorVariable(const wchar_t* name, int resultType, int flags, int value);
  EditorVariable(const EditorVariable&) = delete;
  EditorVariable& operator=(const EditorVariable&) = delete;
  ~EditorVariable();
  int set(int value);
  int set(double value);
  int set(const wchar_t* value);
  double getReal() const { return 0.0; }
  int getInt() const { return 0; }
  // Null: no text value.
  const wchar_t* getString() const { return nullptr; }
};

// Stands where a tool would call the editor; does nothing.
int EditorCallStandIn();
