// Layers and linetypes of a drawing.
#pragma once

#include "afx/string.h"
#include "arx/db.h"

// Layers of a drawing (the working one when none is given): found, added,
// changed, made visible, and given to entities.
class vxLayerUtil {
 public:
  // The layer of that name (without regard to case); when missing it is
  // added with the colour index (1 to 255; anything else gives 7). The null
  // id for an empty name or when the table cannot be written.
  static AcDbObjectId getLayerId(const wchar_t* name, int color = 7, AcDbDatabase* db = nullptr);
  static AcDbObjectId getLayerId(const wchar_t* name, AcDbDatabase* db, int color) {
    return getLayerId(name, color, db);
  }
  // The name of a layer; empty when the id is no layer.
  static CString getLayername(const AcDbObjectId& layerId);
  // Adds a layer unless it exists and answers its id (the existing one when
  // it exists): linetype by name (null or empty, or a name the drawing lacks:
  // "Continuous"), lineweight code (-3 by default), colour index, and whether
  // it is created off and frozen.
  static AcDbObjectId addLayer(const wchar_t* name, const wchar_t* linetype = nullptr, int lineweight = -3,
                               int color = 7, int off = 0, int frozen = 0, AcDbDatabase* db = nullptr);
  // Changes an existing layer: linetype (null or empty: unchanged), lineweight
  // (below -3: unchanged), colour (outside 1 to 255: unchanged) and the
  // setting off (-1 unchanged, 0 on, 1 off). False when there is no such layer.
  static bool modifyLayer(const wchar_t* name, const wchar_t* linetype, int lineweight, int color, int off,
                          AcDbDatabase* db = nullptr);
  // Puts an entity on a layer. False when either does not open.
  static bool setLayerId(const AcDbObjectId& entityId, const AcDbObjectId& layerId);
  // With a non-zero mode: turns the layer on, thaws and shows it, and the
  // second layer too when it is given; with unlock it is unlocked as well.
  // False when the (first) layer does not open for write.
  static bool ensureLayerVisibility(int mode, const AcDbObjectId& layerId,
                                    const AcDbObjectId& secondLayerId = AcDbObjectId(), bool unlock = false);
};

// Linetypes of a drawing, loaded from a linetype file when missing.
class vxLineTypeUtil {
 public:
  // The linetype of that name (without regard to case); when the drawing
  // lacks it, it is loaded from the linetype file first. Null id when it
  // can be had neither way.
  static AcDbObjectId getTypeId(const wchar_t* name, AcDbDatabase* db = nullptr, int flags = 0,
                                const wchar_t* linFile = L"acadiso.lin");
  // Loads a linetype from a linetype file into the drawing (a linetype
  // already there is left as it is). A file name without folder is looked
  // for in the installation's "Support\" folder, then in its root. The file
  // holds entries "*NAME,description" each followed by a line "A,d1,d2,...";
  // dashes with embedded texts or shapes keep their lengths only. Null id
  // when the file or the entry is missing.
  static AcDbObjectId loadLinetype(const wchar_t* name, const wchar_t* linFile = L"acadiso.lin",
                                   AcDbDatabase* db = nullptr);
};
