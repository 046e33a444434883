// The sized network coloured by nominal size: the drawing saved with the
// colours, the legend as a picture and the colour of each size class.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Colours the module's current network by "CLR_DN" (colours kept, the
// former ones in the components' records), saves document `doc` as
// <drawing base>_Farben.dxf, the legend as Farblegende.png and
// Farben_Trinkwasser.txt (per class: text, palette colour, colour index and
// the coloured objects); then gives the components their colours back.
int ColorNetwork(const CString& doc, const CString& drawingBase, const CString& folder);

}  // namespace vxbatch
