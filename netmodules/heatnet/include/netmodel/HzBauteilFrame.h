// The frame of a heating component class: the base defaults for every operation a class must
// supply. The factory makes it for each type code until that code's class replaces the entry.
#pragma once

#include <netframework/model/BauteilFactory.h>

#include "netmodel/vxNetBauteil.h"

class HzBauteilFrame : public vxNetBauteil {
 public:
  HzBauteilFrame(const CString& id, int32_t typeCode) : vxNetBauteil(id, typeCode) {}

  CString getLabelElementKey() const override { return CString(); }
  void setDefaults() override {}
  void prepareCalculation(vxNetTeilstrecke*) override {}
  SDim* getConnectionDimension(vxNetBauteil*) override { return nullptr; }
  int16_t assignDimension() override { return -1; }
  int32_t getDimensionText(CString& text) const override {
    text.Empty();
    return 0;
  }

 protected:
  // The largest DN the neighbours' connections face the component with, into `own` (DN and valve
  // DN) and the own loss record; -4 when a connection is open or faces it without a dimension.
  int16_t assignLargestConnectionDn(SDim& own);
  // "DN %d" of the dimension; its DN.
  static int32_t dnText(const SDim& own, CString& text);
};

// Enters the 20 type codes of the heating module into the map.
void RegisterHzComponentTypes(vxBauteilFactoryMap& map);
