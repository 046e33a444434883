// A module view for the tests: a form view whose data exchange counts, and
// refuses or throws when told to.
#pragma once

#include <calcbase/ModuleViews.h>

#include <stdexcept>

#include "Views.h"

namespace desktest {
struct ViewBehaviour {
  bool refuse = false;
  bool fault = false;
  int saves = 0;
  int loads = 0;
};
}  // namespace desktest

class CFixtureModuleView : public CVxformView {
  DECLARE_DYNCREATE(CFixtureModuleView)
 public:
  CFixtureModuleView() : CVxformView(kEmptyFormTemplate) {}
  // The behaviour of every view of this class (tests reset it).
  static desktest::ViewBehaviour behaviour;
  void DoDataExchange(CDataExchange* pDX) override;
};

// A second module view class.
class CFixtureOtherView : public CFixtureModuleView {
  DECLARE_DYNCREATE(CFixtureOtherView)
};
