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

  // The networks by drawing: one container per drawing key (its id). A module
  // that keeps them so gives the creation and the loading of a new one.
  struct ContainerHooks {
    vxNetObject* (*create)() = nullptr;    // a new, empty container
    bool (*load)(vxNetObject*) = nullptr;  // loads it from the current drawing
    void (*registerNames)() = nullptr;     // the module's extended-data names
  };
  void setContainerHooks(const ContainerHooks& hooks) { m_hooks = hooks; }
  vxNetObject* findContainer(const CString& key) const;
  vxNetObject* getCurrentContainer() const { return m_current; }
  // Makes the container of that key current; none current and false when there is none.
  bool selectContainer(const CString& key);
  // Deletes the container of that key; none current afterwards when it was current.
  bool removeContainer(const CString& key);
  // A drawing became active: its container becomes current, made and loaded when new (false
  // only when none can be made).
  bool activateDrawing(const CString& key, int moduleNumber);
  // A drawing was closed: its container goes.
  bool closeDrawing(const CString& key, int moduleNumber);

 private:
  CArray<vxNetObject*, vxNetObject*> m_containers;
  int32_t m_value = 0;
  vxNetObject* m_current = nullptr;
  ContainerHooks m_hooks;
};

vxNetApplication* GetNetApplication();
// Created over the CAD main window when its window does not exist yet.
CWaitMessage* GetWaitMessage(vxNetObject* root = nullptr);
// Destroys the wait message (the module's data are released).
void ReleaseWaitMessage();
