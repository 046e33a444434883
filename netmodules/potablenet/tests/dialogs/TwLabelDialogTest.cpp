// The drinking-water label dialog: sample components by type and subtype,
// and the network commands refused until the network is captured.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../PotableHostFixture.h"
#include "dialogs/TwLabelDialog.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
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

// "Parameter in Netzbauteilen anlegen": refused below a calculated network; "No" writes nothing;
// "Yes" writes every component, or those of the type and subtype the message names.
struct TwLabelCountingWriter : LabelAttributeWriter {
  int write(vxNetBauteil* component, bool, int, int) override {
    written.push_back(component);
    return 1;
  }
  std::vector<vxNetBauteil*> written;
};

TEST_F(TwLabelDialogTest, ParameterWriteAsksAndFiltersByType) {
  {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    ASSERT_TRUE(CaptureNetwork());
  }
  TwLabelCountingWriter writer;
  const LabelAttributeWriterScope scope(writer);
  std::vector<vxNetBauteil*>& written = writer.written;
  vxNetBauteil* consumer = nullptr;
  int all = 0, sameKind = 0;
  vxNetAnlageArray& installations = GetNetContainer()->getAnlagen();
  for (INT_PTR a = 0; a < installations.GetSize(); ++a)
    for (INT_PTR i = 0; i < installations[a]->getBauteile().GetSize(); ++i) {
      vxNetBauteil* c = installations[a]->getBauteile()[i];
      ++all;
      if (!consumer && c->getTypeCode() == BT_VERBRAUCHER) consumer = c;
    }
  ASSERT_NE(consumer, nullptr);
  for (INT_PTR a = 0; a < installations.GetSize(); ++a)
    for (INT_PTR i = 0; i < installations[a]->getBauteile().GetSize(); ++i) {
      const vxNetBauteil* c = installations[a]->getBauteile()[i];
      sameKind += c->getTypeCode() == BT_VERBRAUCHER && c->getSubType() == consumer->getSubType();
    }
  ASSERT_GT(all, sameKind);
  const WPARAM consumers = MAKEWPARAM(BT_VERBRAUCHER, static_cast<uint16_t>(consumer->getSubType()));
  struct Case {
    int state;
    WPARAM filter;
    int answer;  // 0: the refusal
    int written;
  };
  for (const Case& c : {Case{1, 0, 0, 0}, Case{3, 0, IDNO, 0}, Case{3, consumers, IDYES, sameKind}}) {
    written.clear();
    settings().networkState = c.state;
    TwLabelDialog dlg;
    driver.ExpectDialog(vxLabelExDialog::IDD).Do([&](CWnd& w) {
      w.SendMessage(vxLabelExDialog::WM_CREATE_PARAMETERS, c.filter, 0);
    });
    if (c.answer == 0)
      driver.Answer(IDOK, L"Das Netz ist noch nicht erfasst.");
    else
      driver.Answer(c.answer, L"Dieser Vorgang kann einige Minuten beanspruchen.");
    driver.Press(IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(static_cast<int>(written.size()), c.written) << c.state << " " << c.answer;
    for (vxNetBauteil* w : written) EXPECT_EQ(w->getSubType(), consumer->getSubType());
  }
}

}  // namespace
