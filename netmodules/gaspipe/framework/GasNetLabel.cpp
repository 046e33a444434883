// The gas module's labelling manager (the framework's, over the gas model, in its gas form of
// gaspipe/GasDialogs.h); the colour-display entries are with the colour dialog.
#include "gaspipe/GasDialogs.h"

#include "netmodel/vxNetContainer.h"

vxNetLabel& GetNetLabel() {
  static GasNetLabel label;
  return label;
}
