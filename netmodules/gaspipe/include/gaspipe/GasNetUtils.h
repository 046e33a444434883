// Shared walks from a gas component to its neighbours, connection texts, the fixed-DN box, the
// report list in the drawing and the fixed coefficients of the Austrian procedure.
#pragma once

#include <afx/string.h>

class CComboBox;
class vxNetBauteil;
struct CRuntimeClass;
enum ReportStage : int;  // netframework/vxReportUtil.h

// False without a component; true when every joined neighbour is a pipe.
bool AreAllNeighboursPipes(const vxNetBauteil* component);
// The partner at the connection when it is a gas meter, else null.
vxNetBauteil* GetMeterAtConnection(int index, const vxNetBauteil* component);
// The distributor tee joined at connection 0, then 2, whose direction is out (flag set) or in.
vxNetBauteil* GetDistributorTeeAt(const vxNetBauteil* component, bool outgoing);
// Walks along gas pipes at the side (connection 0 or 1), summing their lengths (m), until a
// component of the class (true) or anything else (false).
bool FindClassAlongPipes(const vxNetBauteil* component, int side, const CRuntimeClass* cls, double& length);
// At most maxSteps steps over components of exactly two connections; the first of the class.
vxNetBauteil* FindClassOverTwoWayParts(const vxNetBauteil* component, int side, int maxSteps, const CRuntimeClass* cls);
// As above, summing the lengths of the pipes reached (the found one included).
vxNetBauteil* FindClassOverTwoWayPartsWithLength(const vxNetBauteil* component, int side, int maxSteps,
                                                 const CRuntimeClass* cls, double& length);
// A meter at an outgoing connection of the tee, or within three steps beyond it.
vxNetBauteil* FindMeterBehindTee(const vxNetBauteil* tee);
// The connections' article texts in index order, joined with " - ".
CString GetConnectionArticlesText(const vxNetBauteil* component);
// "= Teilstrecke" (-1) and DN 6 to DN 300 with the DN as item data.
void FillFixedDnCombo(CComboBox& box);
// Sorts the current container's reports and hands them to the drawing's report list.
void UpdateGasReportList(ReportStage stage);
// The meter's zeta under ÖVGW for size codes 3 and 4 (reference diameter 27.9 mm); d and Re out.
double GetOevgwMeterZeta(double flow, double pe, int sizeCode, double& d, double& re);

constexpr double GetOevgwTeeZetaBranch() { return 1.5; }
constexpr double GetOevgwTeeZetaPassage() { return 0.3; }
constexpr double GetOevgwGateValveZeta() { return 0.5; }

// The handled marks of the connection records (the bill of material's flag, kept in the
// record's first module value; not stored in the drawing).
void SetAllConnectionsHandled(vxNetBauteil* component, bool handled);
// Outgoing connections (direction 1) handled, incoming (0) not; others unchanged.
void MarkConnectionsByDirection(vxNetBauteil* tee);
bool IsConnectionHandled(const vxNetBauteil* component, int index);
