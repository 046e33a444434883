// The gas form of the network container: its layer groups give the capture and text layers, and
// it closes the links after the connection search.
#pragma once

#include "netmodel/vxNetContainer.h"

class vxGasNetContainer : public vxNetContainer {
  DECLARE_DYNCREATE(vxGasNetContainer)

 public:
  vxGasNetContainer();

  // "Leitungen" ("GAS_LAYER_G"), "Symbole" ("GAS_LAYER_SYM") and "Texte" ("GAS_LAYER_TEXT").
  void createLayerGruppen();
  void refreshLayerGruppen();
  void getNetworkLayers(CStringList& layers) override;
  void getTextLayers(CStringList& layers) override;
  bool finishLinks() override;
};
