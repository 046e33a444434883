// The two objects every part of a network module reaches: the network root,
// which owns the captured networks, and the module's wait message.
#pragma once

#include <afx/collections.h>
#include <netframework/vxNetObject.h>

class CWaitMessage;

class vxNetApplication : public vxNetObject {
 public:
  vxNetApplication();
  ~vxNetApplication() override;

  // Takes ownership of a captured network.
  void addContainer(vxNetObject* container) { m_containers.Add(container); }
  INT_PTR containerCount() const { return m_containers.GetSize(); }
  // Deletes every network and resets the counter.
  void deleteContainers();

 private:
  CArray<vxNetObject*, vxNetObject*> m_containers;
  int32_t m_value = 0;
};

vxNetApplication* GetNetApplication();
// Created over the CAD main window when its window does not exist yet.
CWaitMessage* GetWaitMessage(vxNetObject* root = nullptr);
// Destroys the wait message (the module's data are released).
void ReleaseWaitMessage();
