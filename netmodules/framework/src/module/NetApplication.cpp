// The module's network root and wait message.
#include "netframework/NetApplication.h"

#include <corebase/WaitMessage.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

// Keeps one network container per drawing, found by its key, and remembers which one is current.
// Activating a drawing selects its container or has the hooks create and load one; closing it
// deletes the container. The application owns the containers and deletes them when it is
// destroyed. The wait message is separate: it is made on first request and must be released
// explicitly.
vxNetApplication::vxNetApplication() = default;

vxNetApplication::~vxNetApplication() { deleteContainers(); }

void vxNetApplication::deleteContainers() {
  for (INT_PTR i = 0; i < m_containers.GetSize(); ++i) delete m_containers[i];
  m_containers.RemoveAll();
  m_value = 0;
  m_current = nullptr;
}

vxNetObject* vxNetApplication::findContainer(const CString& key) const {
  for (INT_PTR i = 0; i < m_containers.GetSize(); ++i)
    if (m_containers[i]->getId() == key) return m_containers[i];
  return nullptr;
}

bool vxNetApplication::selectContainer(const CString& key) {
  m_current = findContainer(key);
  return m_current != nullptr;
}

bool vxNetApplication::removeContainer(const CString& key) {
  for (INT_PTR i = 0; i < m_containers.GetSize(); ++i) {
    vxNetObject* container = m_containers[i];
    if (container->getId() != key) continue;
    // Clears the current pointer before the deletion, so that it can't dangle; no other container
    // is made current in its place.
    if (container == m_current) m_current = nullptr;
    m_containers.RemoveAt(i);
    delete container;
    return true;
  }
  return false;
}

bool vxNetApplication::activateDrawing(const CString& key, int moduleNumber) {
  CBlockNameMapper::resetProject(static_cast<CADWrapper::enModuletype>(moduleNumber));
  if (selectContainer(key)) return true;
  vxNetObject* container = m_hooks.create ? m_hooks.create() : nullptr;
  if (!container) return false;
  container->setId(key);
  m_containers.Add(container);
  // The container has its key, is listed and is current before the remaining hooks run, so code
  // they call can already find it.
  m_current = container;
  if (m_hooks.registerNames) m_hooks.registerNames();
  if (m_hooks.load) m_hooks.load(container);
  return true;
}

bool vxNetApplication::closeDrawing(const CString& key, int moduleNumber) {
  CBlockNameMapper::resetProject(static_cast<CADWrapper::enModuletype>(moduleNumber));
  return removeContainer(key);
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
  // The object can outlast its window; in that case only the window is created again.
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
  // Resetting the pointer makes a second release harmless and lets a later GetWaitMessage start
  // afresh.
  g_waitMessage = nullptr;
}
