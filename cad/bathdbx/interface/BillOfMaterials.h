// The bill of materials of a planning call: the articles inserted for its
// walls, the frame material and the cladding.
#pragma once

#include <vector>

#include "interface/IfIwandRecords.h"
#include "parts/PlattenVerschnitt.h"
#include "parts/StabVerschnitt.h"

class CIwKonstruktion;

// What the counting cut: the 5 m bars (rail output 2) and the boards.
struct BATHDBX_API CIwBillDetails {
  std::vector<t5mStab> bars;
  std::vector<tGrundPlatte> boards;
  std::vector<tFlaechenStueck> pieces;
};

// The packages of connector outputs 1 and 2: counts of 10, 5, 3 and 1 m²
// packages and the single connectors left.
struct BATHDBX_API CIwConnectorPackages {
  int p10 = 0, p5 = 0, p3 = 0, p1 = 0, single = 0;
};
BATHDBX_API CIwConnectorPackages packConnectors(int connectors, int output);

// Fills the three lists and the cladding area from what model space holds
// for the walls of the two constructions (the second may be null), and for
// the walls of the extra handles (a wall without construction). False,
// nothing added, when model space cannot be searched.
BATHDBX_API bool fillBillOfMaterials(CIfIwandStListe& articleItems, CIfIwandStListe& frameItems,
                                     CIfIwandStListe& claddingItems, double& claddingArea, CIwKonstruktion* k1,
                                     CIwKonstruktion* k2, CIwBillDetails* details = nullptr,
                                     const std::vector<CString>* wallHandles = nullptr);
