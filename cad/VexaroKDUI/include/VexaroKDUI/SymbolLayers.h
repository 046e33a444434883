// Symbol parts onto the layers of the drawing framework: entities on layer
// "0" or on short medium layers ("TWK", "VL", "GAS") move to the framework
// layer of their trade, category and medium; symbol references exploded
// without their attribute definitions; symbol names as components.
#pragma once

#include <string>

#include "VexaroKDUI/KdUiExport.h"
#include "afx/string.h"
#include "arx/arx.h"

// The trade letter of a medium key ("S", "H", "K", "G"); empty for none.
KDUI_API CString getTradeOfMedium(const CString& medium);
// Entities on layer "0" move to the target layer.
KDUI_API void setLayerOfLayer0Entities(const AcDbObjectIdArray& ids, const AcDbObjectId* target);
// Explodes the reference; the attribute definitions among the parts are
// erased and left out of the list.
KDUI_API bool explodeWithoutAttributes(const AcDbObjectId& reference, AcDbObjectIdArray& ids);
// Every part to its layer: "0" to the given layer, a medium layer of at most
// three characters to its framework layer; the medium layers met, once each.
KDUI_API void assignFrameworkLayers(const AcDbObjectIdArray& ids, const AcDbObjectId* layer0,
                                    AcDbObjectIdArray& mediumLayers);
// The same for the entities of a block definition (layer "0" stays).
KDUI_API void assignFrameworkLayersInBlock(const CString& blockName, AcDbObjectIdArray& mediumLayers);
// A component record for the symbol name, made after "SYMBOLE" when missing.
KDUI_API bool ensureSymbolComponent(const std::wstring& name, AcDbDatabase* db);
