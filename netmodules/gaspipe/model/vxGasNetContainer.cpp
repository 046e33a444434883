// The gas container's layer groups and link closing.
#include "netmodel/vxGasNetContainer.h"

IMPLEMENT_DYNCREATE(vxGasNetContainer, vxNetContainer)

namespace {
struct GroupDef {
  const wchar_t* name;
  const wchar_t* key;
};
constexpr GroupDef kGroups[] = {
    {L"Leitungen", L"GAS_LAYER_G"}, {L"Symbole", L"GAS_LAYER_SYM"}, {L"Texte", L"GAS_LAYER_TEXT"}};
}  // namespace

vxGasNetContainer::vxGasNetContainer() { createLayerGruppen(); }

void vxGasNetContainer::createLayerGruppen() {
  const CStringList none;
  for (const GroupDef& g : kGroups) addLayerGruppe(g.name, g.key, none);
}

void vxGasNetContainer::refreshLayerGruppen() {
  for (const GroupDef& g : kGroups)
    if (vxNetLayerGruppe* group = findLayerGruppe(g.name)) group->loadLayers();
}

void vxGasNetContainer::getNetworkLayers(CStringList& layers) {
  for (const wchar_t* name : {L"Leitungen", L"Symbole"})
    if (vxNetLayerGruppe* group = findLayerGruppe(name)) group->getLayers(layers, false);
}

void vxGasNetContainer::getTextLayers(CStringList& layers) {
  if (vxNetLayerGruppe* group = findLayerGruppe(L"Texte")) group->getLayers(layers, false);
}

bool vxGasNetContainer::finishLinks() { return true; }
