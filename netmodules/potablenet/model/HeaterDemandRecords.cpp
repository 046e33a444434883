// A water heater's demand data stored at its drawing element through the component's own records:
// for programs that build drawings for the module (the test-drawing generator).
#include <memory>

#include <netframework/model/BauteilFactory.h>
#include <netframework/vxNetObject.h>

#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetBauteil.h"
#include "sizing/Din4708.h"

// The demand text ("TWE") stored at the heater of the open drawing with the heater's records. 1
// stored, 0 when the element is no water heater, -1 for a text that does not load or a failed save.
extern "C" __attribute__((visibility("default"))) int TwStoreHeaterDemandForDrawing(const wchar_t* handle,
                                                                                    const wchar_t* text) {
  if (!handle || !*handle || !text) return -1;
  CTWEDaten check;
  if (!check.fromText(text)) return -1;
  std::unique_ptr<vxNetBauteil> component(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, true));
  auto* heater = dynamic_cast<TwWassererwaermer*>(component.get());
  if (!heater || heater->getTypeCode() != BT_WASSERERWAERMER) return 0;
  heater->bedarfsDaten = text;
  return heater->saveXData(ComponentRecordKinds()) ? 1 : -1;
}
