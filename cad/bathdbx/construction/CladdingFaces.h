// The clad faces of a wall as surface pieces for the board cutting.
#pragma once

#include <vector>

#include "parts/PlattenVerschnitt.h"

class CIwKonstruktion;

// Appends the pieces of the construction's wall (pre-walls and corner walls;
// other walls add none), then cuts the boards for every piece collected so far. Returns 1.
BATHDBX_API int collectCladdingFaces(CIwKonstruktion* construction, std::vector<tFlaechenStueck>& pieces,
                                     std::vector<tGrundPlatte>& boards);
