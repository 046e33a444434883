// Short ways into the layer framework: records by key, layer names and
// layers of a trade, component and medium given by their dictionary keys.
// A null or empty key stands for no record (an empty part). Every operation
// takes the database (null: the working database).
#pragma once

#include "afx/string.h"
#include "arx/arx.h"

class FrameworkHelpers {
 public:
  // Add a record unless the kind already has one under the key; answer the
  // id of the record under the key (the null id when it cannot be added).
  static AcDbObjectId appendGewerk(const wchar_t* name, const wchar_t* key, const wchar_t* layerKey,
                                   const wchar_t* longName, AcDbDatabase* db = nullptr);
  static AcDbObjectId appendKomponente(const wchar_t* name, const wchar_t* key, const wchar_t* layerKey, int color,
                                       int lineWeight, AcDbDatabase* db = nullptr);
  static AcDbObjectId appendMedium(const wchar_t* name, const wchar_t* key, const wchar_t* layerKey, int color,
                                   int lineWeight, const wchar_t* linetype, AcDbDatabase* db = nullptr);
  static AcDbObjectId appendPlanart(const wchar_t* name, const wchar_t* key, const wchar_t* layerKey, int color,
                                    int lineWeight, int textLineWeight, int dimLineWeight, AcDbDatabase* db = nullptr);

  // Pattern of all layers of the trade, component and medium (any storey,
  // installation and plan type; "*" for a part without key). A key that the
  // drawing lacks stands for itself.
  static CString ComposeLayerMaskFor(const wchar_t* trade, const wchar_t* component, const wchar_t* medium,
                                     AcDbDatabase* db = nullptr);
  // The layer name of the trade, component and medium; with activeForNull
  // in the active storey and installation, else with those parts empty.
  static CString GetLayerNameFor(const wchar_t* trade, const wchar_t* component, const wchar_t* medium,
                                 bool activeForNull, AcDbDatabase* db = nullptr);
  // The layer of GetLayerNameFor (active storey and installation). When it
  // is missing and create is set it is added with the colour, line weight
  // and linetype of the medium record (else those of the component).
  static AcDbObjectId GetLayerId(const wchar_t* trade, const wchar_t* component, const wchar_t* medium, bool create,
                                 AcDbDatabase* db = nullptr);

  // The record of one part (0 storey ... 5 medium) of a layer name; null
  // when the name does not fit the mask or no record has that key.
  static AcDbObjectId DecomposeLayerPart(const wchar_t* layerName, int part, AcDbDatabase* db = nullptr);
  // The dictionary key of that record; empty when there is none.
  static CString DecomposeLayerPartDKey(const wchar_t* layerName, int part, AcDbDatabase* db = nullptr);

  // Longest layer key of a part letter of the mask ('E' storey ...).
  static int GetMaxLayerKeyLength(wchar_t letter, AcDbDatabase* db = nullptr);
};
