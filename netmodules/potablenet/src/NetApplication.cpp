// The module's network root and wait message.
#include "potablenet/NetApplication.h"

#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

// Holds the module's network root, which owns the containers in its array, and the shared wait
// window; both are created on first use.
vxNetApplication::vxNetApplication() = default;

vxNetApplication::~vxNetApplication() { deleteContainers(); }

void vxNetApplication::deleteContainers() {
  for (INT_PTR i = 0; i < m_containers.GetSize(); ++i) delete m_containers[i];
  // Emptying the array makes a repeated call harmless: the destructor runs this again after a
  // module release.
  m_containers.RemoveAll();
  m_value = 0;
}

vxNetApplication* GetNetApplication() {
  static vxNetApplication application;
  return &application;
}

CWaitMessage* GetWaitMessage(vxNetObject* /*root*/) {
  static CWaitMessage message;
  // Creates the window again whenever the object has no window handle.
  if (!message.GetSafeHwnd()) {
    CADWrapper* cad = CadInterface::Get();
    message.Create(cad ? cad->getMainWindow() : nullptr);
  }
  return &message;
}
