// The heating module's labelling manager (GetNetLabel) and what the model asks of it.
#pragma once

#include <netframework/model/NetLabel.h>

struct vxAttribute;
class vxNetBauteil;

// The labelling manager prepares the attribute for the component's class (its type key) before
// the component fills its own values.
void PrepareHzLabelAttribute(const vxNetBauteil& component, vxAttribute& attribute);
// The component's label attribute data written to its drawing element by the labelling manager;
// the number of attributes written.
int WriteHzLabelAttributes(vxNetBauteil& component, bool markShown, int first, int second);
