// Frame part bases.
#include "parts/IwKonsParts.h"

CIwKonsGeo::~CIwKonsGeo() = default;
CIwKonsProfil::~CIwKonsProfil() = default;
