// A drainage installation: what drains into one outlet component. The network analysis fills it;
// this is what the framework's model sources ask of it.
#pragma once

#include <cstdint>
#include <memory>

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/vxNetObject.h>

#include "netmodel/vxNetFliessweg.h"

class vxNetAnlage : public vxNetObject {
 public:
  vxNetAnlage() = default;
  ~vxNetAnlage() override = default;

  void addFliessweg(vxNetFliessweg* path);
  const vxNetFliesswegArray& getFliesswege() const { return m_paths; }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  vxNetBauteil* getZentralBauteil() const { return m_outlet; }
  void setZentralBauteil(vxNetBauteil* outlet) { m_outlet = outlet; }
  // The installation name its outlet component holds; empty without one.
  CString getDisplayName() const;
  // The identifiers of its sections' components.
  std::shared_ptr<const CStringArray> getElementIds() const;

 private:
  vxNetFliesswegArray m_paths;       // not owned
  vxNetTeilstreckeArray m_sections;  // not owned
  vxNetBauteil* m_outlet = nullptr;  // not owned
};
typedef CArray<vxNetAnlage*, vxNetAnlage*> vxNetAnlageArray;
