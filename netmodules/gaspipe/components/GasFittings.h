// What the elbow and the transition share: the zeta table of their pipe system, their label rows
// and values, their bill text and the arrangement warning.
#pragma once

#include <vector>

#include <afx/string.h>

#include "netmodel/GasBauteilFamily.h"

class vxNetBauteil;
class vxNetBauteilGasExt;
struct vxAttribute;

// The index of the zeta reference table of the pipe system (0 without one).
int ZetaTableOf(const vxNetBauteilGasExt& ext);
// Name, number, total loss, equivalent length and zeta.
std::vector<GasLabelRow> FittingLabelRows();
// Number (also "NUM"), name, the given zeta, total loss and equivalent length; no other short
// code. False for another key.
bool FillFittingLabel(vxNetBauteil& part, const GasPressureLossResult& result, double zeta, vxAttribute& attribute);
// The technical data's designation and the common lines.
CString FittingBillText(const vxNetBauteil& part, int passive, double operatingPressure);
// The arrangement warning of a fitting joined to something other than a pipe.
void ReportFittingArrangement(vxNetBauteil& part, const wchar_t* title, const wchar_t* text);
