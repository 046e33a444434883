// What the symbols on the reduction layer share: the connection points and plane of a component,
// when the drawing takes them and at what scale.
#pragma once

#include <corebase/vxBaseGeometry.h>

class CADWrapper;
class vxNetBauteil;

// The position of connection i; the origin without component or connection.
vxBasePoint3d SymbolConnection(const vxNetBauteil* component, int i);
// A unit vector square to d: across it in plan, or along x for a vertical d.
vxBasePoint3d SymbolPerpendicular(const vxBasePoint3d& d);
// Whether the symbols are drawn: in the drawing host, with its editor or without (as the runner
// starts it), with a captured network.
bool CanDrawSymbols(CADWrapper* cad);
// The drawing variable "REDUKTIONFAKTOR" (1 when missing) and the drawing unit (1 when not above 0).
double SymbolFactor(CADWrapper& cad);
double SymbolUnit(CADWrapper& cad);
