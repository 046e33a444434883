// The layer choice: automatic and manual mode, the caption, the reset button
// and what OK writes to the drawing variable.
#include <gtest/gtest.h>

#include "VariableStoreWrapper.h"
#include "afx/ui/driver.h"
#include "netcommon/CadInterface.h"
#include "netframework/LayerDialog.h"
#include "netframework/NetModule.h"

namespace {

class LayerStore : public VariableStoreWrapper {
 public:
  bool getLayerNames(CStringList& names, bool) override {
    for (const wchar_t* n : {L"0", L"EG_TWK", L"EG_TWW", L"OG_TWK", L"SYM"}) names.AddTail(n);
    return true;
  }
};

class LayerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_kept = CadInterface::Get();
    CadInterface::Set(&cad);
    // The caption depends on the host kind, which is cached.
    GetNetModuleState().revitCache = -1;
  }
  void TearDown() override {
    CadInterface::Set(m_kept);
    GetNetModuleState().revitCache = -1;
  }
  CADWrapper::enModuletype module() const { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }
  LayerStore cad;

 private:
  CADWrapper* m_kept = nullptr;
};

std::vector<CString> Selected(CWnd& w) {
  auto* list = static_cast<CListBox*>(w.GetDlgItem(CLayerDialogTiergrid::IDC_LAYERS));
  std::vector<CString> out;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetSel(i) > 0) {
      CString t;
      list->GetText(i, t);
      out.push_back(t);
    }
  return out;
}

CString Caption(CWnd& w) {
  CString c;
  w.GetWindowText(c);
  return c;
}

TEST_F(LayerDialogTest, StoredChoiceAutomaticSetAndReset) {
  struct Case {
    const wchar_t* stored;  // nullptr: no variable
    std::vector<CString> shown;
    const wchar_t* mode;
  } const cases[] = {
      {nullptr, {L"EG_TWK", L"OG_TWK"}, L"<Automatisch>"},
      {L"", {L"EG_TWK", L"OG_TWK"}, L"<Automatisch>"},
      {L"SYM;EG_TWW;GIBTSNICHT", {L"EG_TWW", L"SYM"}, L"<Manuell>"},  // a layer gone from the drawing: skipped
  };
  for (const Case& c : cases) {
    LayerStore fresh;
    CadInterface::Set(&fresh);
    if (c.stored) fresh.storeStringVariable(module(), L"LAYER_TW_SYM", c.stored, 2);
    CLayerDialogTiergrid dlg;
    dlg.m_variable = L"LAYER_TW_SYM";
    CStringList automatic;
    automatic.AddTail(L"EG_TWK");
    automatic.AddTail(L"OG_TWK");
    dlg.SetLayers(automatic);
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(CLayerDialogTiergrid::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(Selected(w), c.shown) << CStringA(c.stored ? c.stored : L"-").GetString();
          EXPECT_EQ(Caption(w), CString(L"Layer wählen ") + c.mode);
        })
        .Press(CLayerDialogTiergrid::IDC_RESET)
        .Do([](CWnd& w) {
          EXPECT_EQ(Selected(w), (std::vector<CString>{L"EG_TWK", L"OG_TWK"}));
          EXPECT_EQ(Caption(w), L"Layer wählen <Automatisch>");
        })
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    CString written = L"x";
    EXPECT_TRUE(fresh.getStringVariable(module(), L"LAYER_TW_SYM", written, 0));
    EXPECT_EQ(written, L"");  // automatic clears a manual choice
    EXPECT_EQ(user.Remaining(), 0u);
  }
  CadInterface::Set(&cad);
}

TEST_F(LayerDialogTest, ClickingALayerMakesTheChoiceManualAndOkWritesItInListOrder) {
  cad.storeStringVariable(module(), L"LAYER_TW_SYM", L"SYM;GIBTSNICHT", 2);
  CLayerDialogTiergrid dlg;
  dlg.m_variable = L"LAYER_TW_SYM";
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  user.ExpectDialog(CLayerDialogTiergrid::IDD)
      .Click(CLayerDialogTiergrid::IDC_LAYERS, 1, 0, MK_CONTROL)
      .Do([](CWnd& w) {
        EXPECT_EQ(Caption(w), L"Layer wählen <Manuell>");
        EXPECT_EQ(Selected(w), (std::vector<CString>{L"EG_TWK", L"SYM"}));
      })
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  CString written;
  EXPECT_TRUE(cad.getStringVariable(module(), L"LAYER_TW_SYM", written, 0));
  EXPECT_EQ(written, L"EG_TWK;SYM");  // the missing layer is dropped
  EXPECT_EQ(user.Remaining(), 0u);
}

}  // namespace
