// A drawing of the fixtures captured and sized under DIN 1988-300 in a fresh installation root, as
// a calculation start in a batch run does it; the sizes by section and a new run for the tests.
#pragma once

#include <cstdint>
#include <map>

#include "../PotableHostFixture.h"
#include "afx/ui/driver.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/Standards.h"

class SizedDrawingFixture : public FreshRootFixture {
 protected:
  void SetUp() override {
    FreshRootFixture::SetUp();
    if (HasFatalFailure()) return;
    settings().calculationStandard = kStdDin1988_300;
    settings().networkState = 0;
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    ASSERT_TRUE(PrepareCalculationRun());
    net = GetNetContainer();
    ASSERT_NE(net, nullptr);
  }
  // Section number -> DN.
  std::map<int, int32_t> sizes() {
    std::map<int, int32_t> result;
    for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i)
      result[net->getTeilstrecken()[i]->getNumber()] = net->getTeilstrecken()[i]->getDimension().DN;
    return result;
  }
  // The calculation once more on the captured network; its reports stay in the list.
  void recalculate() {
    settings().networkState = 1;
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    net->runCalculation();
  }

  vxNetContainer* net = nullptr;
};
