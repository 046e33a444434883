// The module's network root and wait message.
#include "netframework/NetApplication.h"

#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

vxNetApplication::vxNetApplication() = default;

vxNetApplication::~vxNetApplication() { deleteContainers(); }

void vxNetApplication::deleteContainers() {
  for (INT_PTR i = 0; i < m_containers.GetSize(); ++i) delete m_containers[i];
  m_containers.RemoveAll();
  m_value = 0;
}

vxNetApplication* GetNetApplication() {
  static vxNetApplication application;
  return &application;
}

namespace {
// Destroyed with the module's data, while the window system still runs (a
// window destroyed by the exit handlers would outlive it).
CWaitMessage* g_waitMessage = nullptr;
}  // namespace

CWaitMessage* GetWaitMessage(vxNetObject* /*root*/) {
  if (!g_waitMessage) g_waitMessage = new CWaitMessage;
  if (!g_waitMessage->GetSafeHwnd()) {
    CADWrapper* cad = CadInterface::Get();
    g_waitMessage->Create(cad ? cad->getMainWindow() : nullptr);
  }
  return g_waitMessage;
}

void ReleaseWaitMessage() {
  if (!g_waitMessage) return;
  if (g_waitMessage->GetSafeHwnd()) g_waitMessage->DestroyWindow();
  delete g_waitMessage;
  g_waitMessage = nullptr;
}
