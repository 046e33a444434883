// Design values stored at a drawing element through the component's own records: for programs
// that build drawings for the module (the test-drawing generator).
#include <cmath>
#include <memory>

#include <netframework/model/BauteilFactory.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/HzHeizkoerper.h"

// A generator's design supply and return temperatures (K) or a radiator's given heat rate (W, `b`
// unused), stored at the element of the open drawing as the component's records. 1 stored, 0 when
// the element is no generator or radiator, -1 for values not finite or below 0 or a failed save.
extern "C" __attribute__((visibility("default"))) int HzStoreDesignValuesForDrawing(const wchar_t* handle, double a,
                                                                                    double b) {
  if (!handle || !*handle || !std::isfinite(a) || !std::isfinite(b) || a < 0.0 || b < 0.0) return -1;
  std::unique_ptr<vxNetBauteil> component(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, true));
  if (auto* generator = dynamic_cast<HzErzeuger*>(component.get())) {
    generator->setTemperatures(CHzTemperaturPaar{a, b});
  } else if (auto* radiator = dynamic_cast<HzHeizkoerper*>(component.get())) {
    radiator->designHeating.heatRate = a;
    radiator->designHeating.flowFlags = HkDesignValues::kHeatRateGiven;
  } else {
    return 0;
  }
  return component->saveXData(ComponentRecordKinds()) ? 1 : -1;
}

// Links a balancing valve or differential-pressure controller with its partner in the return (the
// component dialog's "Bauteile verbinden <"), stored at the element as the component's records.
// 1 stored, 0 when the element is no such component, -1 for a missing handle or a failed save.
extern "C" __attribute__((visibility("default"))) int HzLinkPartnerForDrawing(const wchar_t* handle,
                                                                              const wchar_t* partner) {
  if (!handle || !*handle || !partner || !*partner) return -1;
  std::unique_ptr<vxNetBauteil> component(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, true));
  if (!component || (component->getTypeCode() != HZ_STRANGARMATUR && component->getTypeCode() != HZ_DIFFDRUCKREGLER))
    return 0;
  component->setLinkedHandle(partner);
  return component->saveXData(ComponentRecordKinds()) ? 1 : -1;
}
