// HEIZBAMATERIAL and HEIZBADEFINIEREN on the captured two-circuit drawing: the pipes among the
// selected elements and the drawn pipes of their sections take the system chosen in the
// pipe-table dialog, by their kind; other elements are refused with the command's messages.
#include <gtest/gtest.h>

#include <memory>

#include <PipeTab/PipeTabDlg.h>

#include "HzEntryFixture.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzModule.h"
#include "netframework/DrawingVariableList.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxNetObject.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzRohr.h"

namespace {

class HzPipeMaterialTest : public HzCapturingFixture {
 protected:
  // The drawing captured and calculated as far as the command cares (state 2).
  void openCaptured() {
    HzCapturingFixture::openCaptured();
    configuration().netState = 2;
  }
  // The pipe system a fresh component of the element reads from its records; "-" for none.
  static CString StoredSystem(const wchar_t* handle) {
    std::unique_ptr<vxNetBauteil> c(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, false));
    auto* pipe = dynamic_cast<HzRohr*>(c.get());
    if (!pipe || pipe->rohrsystemIndex < 0) return L"-";
    CDrawingVariableList& systems = GetHzManufacturerSystems();
    systems.Load();
    return systems.GetAt(pipe->rohrsystemIndex);
  }
};

// The boiler's pipe 5E (rigid, with the pump 5F in its section): the pump alone is refused and
// asked again, a cancelled dialog gives nothing and asks again, the dialog's rigid choice goes to
// the pipe (the pump of the selection is left out); the state drops to 1.
TEST_F(HzPipeMaterialTest, RigidPipeTakesTheChosenSystem) {
  openCaptured();
  ASSERT_EQ(StoredSystem(L"5E"), CString(L"-"));
  driver.PickObjects({L"5F"})
      .Answer(IDOK, L"Kein gültiges Rohrbauteil gewählt.")
      .PickObjects({L"5E"})
      .ExpectDialog(CPipeTabDlg::IDD)
      .Press(IDCANCEL)
      .PickObjects({L"5F", L"5E"})
      .ExpectDialog(CPipeTabDlg::IDD)
      .Choose(CPipeTabDlg::IDC_TAB, 0)
      .Press(IDOK)
      .Answer(IDOK, L"Gewähltes Material wurde 1 Bauteilen zugeteilt.")
      .CancelPick();
  EXPECT_EQ(start(L"HEIZBAMATERIAL", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(StoredSystem(L"5E"), configuration().defaultRigidPipeSystem);
  EXPECT_EQ(configuration().netState, 1);
}

// The flexible pipe 6A of radiator 6B's section takes the flexible choice (the flexible page of
// the dialog). The section's other pipe is a part of pipe 63, which the tee at its middle splits
// over two sections: it keeps its system until it is picked itself, and then takes the rigid one.
TEST_F(HzPipeMaterialTest, FlexibleChoiceForAFlexiblePipeAndASplitPipeOnlyWhenPicked) {
  openCaptured();
  ASSERT_NE(configuration().defaultRigidPipeSystem, configuration().defaultFlexiblePipeSystem);
  driver.PickObjects({L"6A"})
      .ExpectDialog(CPipeTabDlg::IDD)
      .Choose(CPipeTabDlg::IDC_TAB, 1)
      .Press(IDOK)
      .Answer(IDOK, L"Gewähltes Material wurde 1 Bauteilen zugeteilt.")
      .CancelPick();
  EXPECT_EQ(start(L"HEIZBADEFINIEREN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(StoredSystem(L"6A"), configuration().defaultFlexiblePipeSystem);
  EXPECT_EQ(StoredSystem(L"63"), CString(L"-"));

  driver.PickObjects({L"63"})
      .ExpectDialog(CPipeTabDlg::IDD)
      .Choose(CPipeTabDlg::IDC_TAB, 0)
      .Press(IDOK)
      .Answer(IDOK, L"Gewähltes Material wurde 1 Bauteilen zugeteilt.")
      .CancelPick();
  EXPECT_EQ(start(L"HEIZBAMATERIAL", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(StoredSystem(L"63"), configuration().defaultRigidPipeSystem);
  EXPECT_EQ(StoredSystem(L"6A"), configuration().defaultFlexiblePipeSystem);
}

// Cancelling the first selection ends the command with nothing said and nothing stored.
TEST_F(HzPipeMaterialTest, CancelledSelectionChangesNothing) {
  openCaptured();
  driver.CancelPick();
  EXPECT_EQ(start(L"HEIZBAMATERIAL", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(configuration().netState, 2);
}

}  // namespace
