// The drinking-water label dialog: sample components by type and subtype,
// and the network commands refused until the network is captured.
#include <gtest/gtest.h>

#include <memory>

#include "../PotableHostFixture.h"
#include "dialogs/TwLabelDialog.h"
#include "netmodel/vxNetBauteil.h"
#include "potablenet/NetCapture.h"

namespace {

class TwLabelDialogTest : public CopiedRootFixture {};

// Low 16 bits the type, high 16 bits the subtype; all high bits set stays -1.
TEST_F(TwLabelDialogTest, SampleComponentsByTypeAndSubtype) {
  TwLabelDialog dlg;
  struct Case {
    int type, subtype;
    int32_t expectedSubtype;
  } cases[] = {{1, 0xFFFF, -1}, {BT_VERBRAUCHER, 3, 3}, {BT_PUMPE, 0, 0}};
  for (const Case& c : cases) {
    std::unique_ptr<vxNetBauteil> made(dlg.createSampleBauteil(c.type, c.subtype));
    ASSERT_NE(made, nullptr) << c.type;
    EXPECT_EQ(made->getTypeCode(), c.type);
    EXPECT_EQ(made->getSubType(), c.expectedSubtype);
  }
  EXPECT_EQ(dlg.createSampleBauteil(0x7FFF, 0), nullptr);  // no such type
}

// Without a captured network each drawing command says so and changes nothing.
TEST_F(TwLabelDialogTest, CommandsNeedACapturedNetwork) {
  settings().networkState = 0;
  ASSERT_FALSE(IsNetworkPresent());
  TwLabelDialog dlg;
  driver.ExpectDialog(vxLabelExDialog::IDD);
  for (UINT id : {vxLabelExDialog::IDC_LABEL, vxLabelExDialog::IDC_DELETE, vxLabelExDialog::IDC_MOVE,
                  vxLabelExDialog::IDC_CONNECT, vxLabelExDialog::IDC_UPDATE})
    driver.Press(static_cast<int>(id)).Answer(IDOK, L"Das Netz ist noch nicht erfasst.");
  driver.Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

}  // namespace
