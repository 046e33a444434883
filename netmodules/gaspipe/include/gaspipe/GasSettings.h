// The gas module's project settings in the drawing's variables: the calculation settings and
// the current container's capture and pipe-system settings.
#pragma once

#include <vector>

#include <afx/string.h>

// Writes every gas variable ("VERSION_GAS" 17.0 first) and the label options; true.
bool SaveGasSettings();
// Reads them back into the current container, keeping the present value of a variable that is
// missing, unreadable or out of its range (the refusal is logged); then the drawing kind, the
// layer groups, the pipe tables with the default systems and the label options. True.
bool LoadGasSettings();
// The refusals of the last LoadGasSettings among the variables a result depends on (procedure,
// simultaneity mode, permitted loss, density, calorific value, viscosity), one text each naming
// the drawing, the variable and its value; the calculation reports them as errors.
const std::vector<CString>& GetGasSettingRefusals();
// A changed drawing kind is remembered and asks for a new capture (state 1).
void CheckDrawingType();
