// The frame of a heating component class: the base defaults for every operation a class must
// supply. The factory makes it for each type code until that code's class replaces the entry.
#pragma once

#include <PipeTab/DimTab.h>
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
  // The two connections' entries take the DN, valve DN and inner diameter of the neighbours' entries
  // facing the component where their DN differs; the larger DN, -4 (nothing changed) when a
  // neighbour or its entry is missing.
  int16_t takeConnectionDimensions(SDim (&own)[2]);
  // The entry of the connection joined to the neighbour; null when none is.
  SDim* connectionDimensionFacing(SDim (&own)[2], vxNetBauteil* neighbour);
  // "DN %d" of the first entry when both DNs are equal, else the first and "/" the second (each
  // only when above 0); the first DN.
  static int32_t pairDnText(const SDim (&own)[2], CString& text);
};

// Enters the 20 type codes of the heating module into the map.
void RegisterHzComponentTypes(vxBauteilFactoryMap& map);
