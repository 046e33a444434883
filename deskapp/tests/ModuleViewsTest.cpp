// The module tab window and the switching of the module views.
#include <afx/ui/keyboard.h>
#include <calcbase/ModuleViews.h>
#include <corebase/WndUtil.h>

#include "DeskFixture.h"
#include "DeskImages.h"
#include "MainFrame.h"
#include "ViewFixture.h"

desktest::ViewBehaviour CFixtureModuleView::behaviour;
IMPLEMENT_DYNCREATE(CFixtureModuleView, CVxformView)
IMPLEMENT_DYNCREATE(CFixtureOtherView, CFixtureModuleView)

void CFixtureModuleView::DoDataExchange(CDataExchange* pDX) {
  if (behaviour.fault) throw std::runtime_error("Feld 7 kaputt");
  if (pDX->m_bSaveAndValidate) {
    ++behaviour.saves;
    if (behaviour.refuse) pDX->Fail();
  } else {
    ++behaviour.loads;
  }
}

namespace desktest {
namespace {
}  // namespace
}  // namespace desktest
