// The frame of every drinking-water component class: the bodies each class must give, in their
// shared form, until its own behaviour is built.
#pragma once

#include <vector>

#include <PipeTab/DimTab.h>

#include "netmodel/vxNetBauteil.h"

// Frame of every component class: the bodies each class must give, in their shared form.
class TwBauteilFrame : public vxNetBauteil {
 public:
  TwBauteilFrame(const CString& id, int32_t typeCode) : vxNetBauteil(id, typeCode) {}

  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  // The component definition ("Bauteil definieren"): the data set and record of its block, and
  // its name.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The entry of the connection that leads to the neighbour.
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  // From the neighbours, connection by connection; -4 at an open connection.
  int16_t assignDimension() override;
  // "DN %d", empty when the DN is not positive; returns the DN.
  int32_t getDimensionText(CString& text) const override;

 protected:
  std::vector<SDim> m_connectionDims;  // one per connection
};
