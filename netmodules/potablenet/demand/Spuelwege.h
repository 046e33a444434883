// Flush routes of tapping points with a flushing device: the stretch of pipe upstream of the tap
// whose water a flush exchanges (to the water heater, within the storey, to the first branch
// fitting, to a named element or a number of sections), its volume, the consumers' design flush
// volumes and the marks of the flushed sections.
#pragma once

#include <afx/collections.h>
#include <netcommon/CADWrapper.h>

class TwVerbraucher;
class vxNetAnlage;
class vxNetFliessweg;
class vxNetTeilstrecke;

typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;

// Every section's flushing display value becomes 0.
void ResetGespuelteTeilstrecken();
// The route of flushing kind 3: the flow path's sections from the tap back to the water heater (not
// included), each ring line whole and once. Empty unless the flow path ends at a consumer.
void CollectSpuelwegBisWassererwaermer(const vxNetFliessweg* path, vxNetTeilstreckeArray& out);
// The route of the other kinds: upstream until 1.2 m of height, 30 m of length or a DN above 32 is
// passed at a section that ends at a tee, cross or divider.
void CollectSpuelwegStockwerk(const vxNetFliessweg* path, vxNetTeilstreckeArray& out);
// The routes' volumes (m³): Σ flow cross-section × length, in single precision.
double GetSpuelvolumenBisWassererwaermer(const vxNetFliessweg* path);
double GetSpuelvolumenStockwerk(const vxNetFliessweg* path);
// The pipes' volume (m³) from the tap up to the consumer's route end element.
double GetSpuelvolumenBisBauteil(const vxNetFliessweg* path, const TwVerbraucher* consumer);
// The route end becomes the first branch fitting upstream; then GetSpuelvolumenBisBauteil. -1
// without consumer.
double GetSpuelvolumenBisTStueck(const vxNetFliessweg* path, TwVerbraucher* consumer);
// The pipes' volume (m³) of the consumer's flushed-section count of sections at the flow path's end.
double GetSpuelvolumenNachAnzahl(const TwVerbraucher* consumer, const vxNetFliessweg* path);
// The design flush volumes (l, stored negated) and flushing flow paths of the consumers of the
// installation, or of the whole network for none.
void CalculateAuslegungsSpuelmengen(vxNetAnlage* installation);
// The driver's step (whole network).
void SpuelvolumenStep(vxNetAnlage* installation, int pass);
// Display value 1 on every route section and on the rings behind flow dividers that are flushed
// through them.
void MarkGespuelteTeilstrecken();

class CWnd;
class vxNetBauteil;

// The medium of a tapping at the element (a wall plate stands for its consumer): -1 none, 0 cold,
// 1 hot, 2 both; asked through a context menu when the consumer offers more than one.
int GetZapfMedium(CWnd* owner, vxNetBauteil* component);
// Points of the section appended to the polyline up to the target volume (l); `accumulated` grows
// by each pipe's volume (l).
void AppendSpuelwegPunkte(const vxNetTeilstrecke* section, double target, double& accumulated,
                          vxBasePoint3dArray& polyline);
// The route's display polylines from the tap upstream up to the target volume (l); a ring splits it
// into two branches (the flag set), by the branches' shares of the ring's volume.
void BuildSpuelwegPolylinien(const vxNetFliessweg* path, double target, vxBasePoint3dArray& first,
                             vxBasePoint3dArray& second, int& twoBranches);
// Both polylines reversed (from upstream to the tap) to the drawing's flow-path display.
void ShowSpuelwegInCad(vxBasePoint3dArray& first, vxBasePoint3dArray& second, int twoBranches);
// The command: picks until cancelled, shows the picked tapping point's flush route.
void ShowSpuelweg(CWnd* owner);
