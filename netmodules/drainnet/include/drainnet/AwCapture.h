// The drainage capture: the connection stage's line kinds.
#pragma once

#include <functional>

#include "netmodel/vxNetBauteil.h"

// Line kinds of components, the medium codes of their sections.
enum : int32_t {
  AW_LINE_NONE = 0,
  AW_LINE_RAIN = 2,
  AW_LINE_VENT = 4,
  AW_LINE_UNDETERMINED = 8,
  AW_LINE_WASTE = 16,
};

// Gives every component its line kind: a pipe the kind of its layer (`pipeKind`: 16, 4 or 0),
// then the other components from their neighbours, pass after pass until a pass determines
// nothing new. A pipe of no line kind is reported ("Rohr auf ungültigem Layer") and becomes a
// vent line; a component left undetermined becomes one too, with a warning naming it. The
// number of components left undetermined.
int AssignAwLineKinds(const vxNetBauteilArray& components, const std::function<int(const vxNetBauteil&)>& pipeKind);
