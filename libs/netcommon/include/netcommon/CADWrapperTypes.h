// Value types that the network modules and the CAD bridge exchange through
// the CAD wrapper, and the list types built from them.
#pragma once

#include "afx/string.h"
#include "netcommon/vxBaseGeometry.h"

// One catalogue of a catalogue list.
struct CatalogListEntry {
  CString id;           // the catalogue's identifier
  CString mmdFile;      // material data file, only when asked for
  CString displayName;  // shown to the user
  CString rootPath;     // root folder, only when the asked leaf exists
  CString leafValue;    // value of the asked leaf of the catalogue's information tree
};

// One attribute line of a label block.
struct LabelElement {
  CString defaultText;
  CString tag;
  CString layer;  // "VONBLOCK" stands for the layer "0"
  double height = 2.5;
  double widthFactor = 1.0;
  int colorIndex = 0;
  // 0 centred, 1 left, 2 right; any other value by the label's side
  int alignment = 3;
};
