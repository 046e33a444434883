// Helpers shared by the module's sources.
#pragma once

#include "Ridarud/Ridarud.h"

namespace ridarud {

// The project data of the project the element belongs to, else of the open
// project; null when there is none.
CRidarudProjektDaten* projektDatenOf(const CProElement* element);
// The cladding thickness c of that project (18 Solvane, 20 Quillon without one).
int beplankungOf(const CProElement* element);

}  // namespace ridarud
