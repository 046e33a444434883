// The frame of a drainage component class: the base defaults for every operation a class must
// supply. The factory makes it for each type code until that code's class replaces the entry.
#pragma once

#include <netframework/model/BauteilFactory.h>

#include "netmodel/vxNetBauteil.h"

class AwBauteilFrame : public vxNetBauteil {
 public:
  AwBauteilFrame(const CString& id, int32_t typeCode) : vxNetBauteil(id, typeCode) {}

  CString getInfoText() const override { return getDisplayName(); }
  CString getLabelElementKey() const override;
  void setDefaults() override {}
  // Nothing to edit yet: "Keine einstellbaren Daten." is the class's answer (2).
  INT_PTR showPropertiesDialog(CWnd*) override { return 2; }
  void prepareCalculation() override {}
  SDim* getConnectionDimension(vxNetBauteil*) override { return nullptr; }
  int16_t assignDimension() override { return -1; }
  bool getMaterialArticles(vxArticleArray&, vxArticleArray&) override { return false; }
  int32_t getDimensionText(CString& text) const override {
    text.Empty();
    return 0;
  }
};

// Enters every type code of the drainage module into the map.
void RegisterAwComponentTypes(vxBauteilFactoryMap& map);
