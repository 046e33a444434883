// The network as the framework's model code names it: in this module the heating or cooling
// network.
#pragma once

#include "netmodel/CHzRodevuze.h"

using vxNetContainer = CHzRodevuze;

// The module's captured network; null while nothing is captured.
vxNetContainer* GetNetContainer();
// The configuration's network layers (GetNetLayerList); their number.
inline int GetNetLayers(CStringList& layers) {
  GetNetLayerList(layers);
  return static_cast<int>(layers.GetCount());
}
