// The fixture module views of ViewFixture.h.
#include "ViewFixture.h"

#include <stdexcept>

// Data exchange throws first if told to, otherwise counts a save or load; a refused save is still
// counted. Both view classes share this one behaviour.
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
