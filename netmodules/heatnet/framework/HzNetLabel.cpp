// The heating module's labelling manager and the network the framework's label engine works on.
#include "heatnet/HzNetLabel.h"
#include "heatnet/HzLabelDialog.h"

#include <corebase/vxAttribute.h>

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"

vxNetLabel& GetNetLabel() {
  static HzNetLabel label;
  return label;
}

vxNetContainer* GetNetContainer() { return GetHzNetwork(); }

void PrepareHzLabelAttribute(const vxNetBauteil& component, vxAttribute& attribute) {
  GetNetLabel().fillAttributeFromTable(attribute, LabelKeyOf(component.getTypeKey()));
}

int WriteHzLabelAttributes(vxNetBauteil& component, bool markShown, int first, int second) {
  return GetNetLabel().writeAttributeData(component, markShown, first, second);
}
