// The copy of one component's data onto the matching components of a selection and the reset of
// the data of a selection.
#pragma once

#include <cstdint>

// The options of both: every object on the network layers (else a window selection), the reset
// also clears the name and the own data, the lengths and heights copied or reset (else each
// component keeps its own).
struct AwParameterOptions {
  int32_t all = 0;
  int32_t data = 0;
  int32_t lengths = 0;
};

// The source is the object chosen before, else a picked one; the targets are the components of
// its type, subtype and block name in the selection. The number overwritten.
int CopyBauteilParameter(const AwParameterOptions& options);
// The number of components reset (last selected first).
int ResetBauteilParameter(const AwParameterOptions& options);
