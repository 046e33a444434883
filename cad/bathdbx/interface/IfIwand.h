// The planning interface of the installation walls, called by the pre-wall
// module: the variant questions of a sanitary element, the reload of the
// configuration files and the construction of a wall.
#pragma once

#include "interface/IfIwandRecords.h"

struct CIwBillDetails;

namespace IfIwand {

// True when the height (mm) is in the fixing range of the element's wall
// product, or the user accepts it.
BATHDBX_API bool checkEinbauHoehe(const CIfIwandEinbauvariante* variant, double height);
// A new record for the variant of that normalised name; null when none.
BATHDBX_API CIfIwandEinbauvariante* getEinbauVariante(const CString& elementKey, const CString& variantName);
// Empties the list (objects not deleted) and fills it with a new record per
// variant of the element, in file order.
BATHDBX_API void getPossibleVariantenForSaniElem(CIfIwandEinbauvarianteList& list, const CString& elementKey);
BATHDBX_API void reloadConfigFiles();
// The planning call: draws the wall or pair, looks up the elements'
// variants, builds and draws the frames and fills the bill of materials.
// False when a wall fails its checks or cannot be drawn, or the bill cannot
// be made; what the call inserted is then removed again (reports stay).
BATHDBX_API bool create(CIfIwandReportList& reports, CIfIwandStListe& articleItems, CIfIwandStListe& frameItems,
                        CIfIwandStListe& claddingItems, double& claddingArea, const CIfIwandSettings* settings,
                        const CIfIwand* wall1, const CIfIwand* wall2, const CIfIwandEinbauvarianteList& variants,
                        bool dimension);

// create, also handing back the bars, boards and pieces the bill cut.
BATHDBX_API bool createWithDetails(CIfIwandReportList& reports, CIfIwandStListe& articleItems,
                                   CIfIwandStListe& frameItems, CIfIwandStListe& claddingItems, double& claddingArea,
                                   const CIfIwandSettings* settings, const CIfIwand* wall1, const CIfIwand* wall2,
                                   const CIfIwandEinbauvarianteList& variants, bool dimension, CIwBillDetails* details);

}  // namespace IfIwand

class CRidarud;
// A pre-wall made from its description and settings as the planning call
// makes a single one (no partner): shape, mounting, measures, ends, the
// slim-frame flags, start at the origin along +X with the front face on
// -Y, numbered; neither checked nor drawn. The caller owns it.
BATHDBX_API CRidarud* newInterfacePrewall(const CIfIwand& description, const CIfIwandSettings* settings, int number);

// Loads the module variants once per process (reloadConfigFiles reloads).
BATHDBX_API void ensureModuleVariantsLoaded();
// Forgets that they were loaded (the plug-in's end).
BATHDBX_API void resetModuleVariantsLoaded();
