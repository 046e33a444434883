// The hygiene status dialog on the sized house, scripted in the real host: which consumers a window
// selection opens with the tick box off and on, the flushing state of the sections a flushing
// device keeps flushed, a pick on a foreign layer repeated, the flushing volume between a consumer
// and a pipe of its flow path, two consumers on different flow paths, and the opening from the
// calculation dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ForwardingCadWrapper.h"
#include "../sizing/SizedDrawingFixture.h"
#include "dialogs/HygieneStatusDlg.h"
#include "netcommon/CadInterface.h"
#include "netframework/model/DisplayColor.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PotableModule.h"
#include "dialogs/sizing/CalculationDlg.h"
#include "dialogs/sizing/HygieneSpuelmengenDlg.h"

namespace {

using Hy = CHygieneStatusDlg;

// The real host, with one handle on a foreign layer.
class HyForeignLayerHost : public ForwardingCadWrapper {
 public:
  using ForwardingCadWrapper::ForwardingCadWrapper;
  CString getObjectLayer(const CString& handle) override {
    return handle == foreign ? CString(L"Fremd") : ForwardingCadWrapper::getObjectLayer(handle);
  }
  CString foreign;
};

class HygieneStatusDlgTest : public SizedDrawingFixture {
 protected:
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_any = Hy::anyConsumer();
    m_reset = GetDisplayColor().resetColors;
    Hy::anyConsumer() = FALSE;
    vxNetBauteilPool* pool = ModuleComponentPool();
    ASSERT_NE(pool, nullptr);
    for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i)
      if (auto* c = dynamic_cast<TwVerbraucher*>(pool->getBauteile()[i])) {
        consumers.push_back(c);
        m_flushing.push_back(c->spuelart);
      }
    ASSERT_GE(consumers.size(), 2u);
  }
  void TearDown() override {
    Hy::anyConsumer() = m_any;
    GetDisplayColor().resetColors = m_reset;
    for (size_t i = 0; i < consumers.size(); ++i) consumers[i]->spuelart = m_flushing[i];
    SizedDrawingFixture::TearDown();
  }
  std::vector<CString> ids() const {
    std::vector<CString> out;
    for (TwVerbraucher* c : consumers) out.push_back(c->getId());
    return out;
  }

  std::vector<TwVerbraucher*> consumers;

 private:
  BOOL m_any = FALSE;
  int32_t m_reset = 1;
  std::vector<int32_t> m_flushing;
};

// None of the house's consumers is a flushing device: with the tick box off the selection of all of
// them opens nothing; with it on every one is opened and the network is coloured by the flushing
// velocity. Without a captured network every button says so.
TEST_F(HygieneStatusDlgTest, SelectionRulesForFlushingDevices) {
  for (TwVerbraucher* c : consumers) c->spuelart = 0;
  driver.ExpectDialog(Hy::IDD)
      .Press(Hy::IDC_VELOCITY)
      .PickObjects(ids())
      .Answer(IDOK, L"Keine geeigneten Bauteile gewählt!")
      .In(Hy::IDD)
      .Check(Hy::IDC_ANY_CONSUMER)
      .Press(Hy::IDC_VELOCITY)
      .PickObjects(ids())
      .In(Hy::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(static_cast<Hy&>(w).chosenConsumers().size(), consumers.size());
        EXPECT_EQ(GetDisplayColor().current.dataKey, L"CLR_HYGIENE_SPUELUNG");
        // Every consumer draws: the first section (the house connection) carries flow.
        EXPECT_GT(net->getAnlagen()[0]->getStartBauteil()->getTeilstrecke()->getHygieneValue(), 0.0);
      })
      .Press(Hy::IDC_REYNOLDS)
      .PickObjects({consumers[0]->getId()})
      .In(Hy::IDD)
      .Do([&](CWnd&) { EXPECT_EQ(GetDisplayColor().current.dataKey, L"CLR_HYGIENE_SPUELUNG3"); })
      .Press(IDOK);
  RunHygieneStatusDialog(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(Hy::anyConsumer());

  settings().networkState = 0;
  driver.ExpectDialog(Hy::IDD)
      .Press(Hy::IDC_STATUS)
      .Answer(IDOK, L"Das Netz ist noch nicht richtig erfasst!")
      .In(Hy::IDD)
      .Press(Hy::IDC_FLOW_FORM)
      .Answer(IDOK, L"Das Netz ist noch nicht richtig erfasst!")
      .In(Hy::IDD)
      .Press(Hy::IDC_VOLUME)
      .Answer(IDOK, L"Zur Ermittlung der Spülmenge muss das Netz erfasst sein.")
      .In(Hy::IDD)
      .Press(IDOK);
  RunHygieneStatusDialog(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// One consumer made a flushing device: the sections of its flow paths are flushed, a section no
// path of it passes is not; the key of the flushing state is shown.
TEST_F(HygieneStatusDlgTest, FlushingStateOfTheSections) {
  for (TwVerbraucher* c : consumers) c->spuelart = 0;
  TwVerbraucher* device = consumers[0];
  device->spuelart = 1;
  vxNetFliessweg* path = FindFliesswegEndingAt(true, true, device);
  ASSERT_NE(path, nullptr);
  driver.ExpectDialog(Hy::IDD)
      .Press(Hy::IDC_STATUS)
      .Do([&](CWnd&) { EXPECT_EQ(GetDisplayColor().current.dataKey, L"CLR_HYGIENE_STATUS"); })
      .Press(IDOK);
  RunHygieneStatusDialog(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s)
    EXPECT_DOUBLE_EQ(path->getTeilstreckeAt(s)->getHygieneValue(), 1.0) << s;
  // The last section of another consumer's path that is not on any path of the device.
  int outside = 0;
  for (TwVerbraucher* c : consumers) {
    vxNetFliessweg* other = FindFliesswegEndingAt(true, true, c);
    if (!other || c == device) continue;
    vxNetTeilstrecke* last = other->getTeilstreckeAt(other->getTeilstreckenCount() - 1);
    bool onDevicePath = false;
    for (bool cold : {true, false})
      if (vxNetFliessweg* d = FindFliesswegEndingAt(cold, true, device)) onDevicePath |= d->containsTeilstrecke(last);
    if (onDevicePath) continue;
    EXPECT_DOUBLE_EQ(last->getHygieneValue(), 0.0);
    ++outside;
  }
  EXPECT_GT(outside, 0);
}

// The flushing volume between a consumer and a pipe of its cold flow path: the pick on a foreign
// layer is refused with the layer's name and repeated; the pipe is cold, so the hot side is asked
// for (cancelled); the volume dialog lists the sections of the pipes from the picked one up to the
// consumer, each once. Two consumers on different flow paths give the message naming both.
TEST_F(HygieneStatusDlgTest, FlushingVolumeBetweenTwoComponents) {
  TwVerbraucher* tap = nullptr;
  vxNetFliessweg* path = nullptr;
  for (TwVerbraucher* c : consumers) {
    vxNetFliessweg* p = FindFliesswegEndingAt(true, true, c);
    if (p && p->getTeilstreckenCount() >= 3 && !tap) {
      tap = c;
      path = p;
    }
  }
  ASSERT_NE(tap, nullptr);
  // The pipe of the path's first section; the sections holding pipes after it, in flow order.
  vxNetTeilstrecke* start = path->getTeilstreckeAt(0);
  vxNetBauteil* pipe = start->findBauteilByType(BT_ROHR);
  ASSERT_NE(pipe, nullptr);
  // The house connection's section holds further pipes after its first one, so it counts too.
  int pipesInStart = 0;
  for (INT_PTR k = 0; k < start->getBauteilCount(); ++k) pipesInStart += start->getBauteilAt(k)->isRohr() ? 1 : 0;
  ASSERT_GT(pipesInStart, 1);
  std::vector<vxNetTeilstrecke*> expected{start};
  for (INT_PTR s = 1; s < path->getTeilstreckenCount(); ++s)
    if (path->getTeilstreckeAt(s)->findBauteilByType(BT_ROHR)) expected.push_back(path->getTeilstreckeAt(s));
  ASSERT_FALSE(expected.empty());

  HyForeignLayerHost host(CadInterface::Get());
  // An element of the drawing that the host puts on a foreign layer.
  host.foreign = consumers.back() == tap ? consumers.front()->getId() : consumers.back()->getId();
  CADWrapper* before = CadInterface::Get();
  CadInterface::Set(&host);
  std::vector<vxNetTeilstrecke*> listed;
  driver.ExpectDialog(Hy::IDD)
      .Press(Hy::IDC_VOLUME)
      .PickObject(host.foreign)
      .Answer(IDOK, L"Element liegt auf keinem zulässigen Layer!\nFremd")
      .PickObject(tap->getId())
      .PickObject(pipe->getId())
      .CancelPick()  // "warme Teilstrecke wählen"
      .ExpectDialog(HygieneSpuelmengenDlg::IDD)
      .In(HygieneSpuelmengenDlg::IDD)
      .Do([&](CWnd& w) {
        auto& volume = static_cast<HygieneSpuelmengenDlg&>(w);
        listed = volume.sections;
        EXPECT_EQ(volume.referenceConsumer, tap);
        EXPECT_EQ(volume.coldEnd, pipe);
        EXPECT_EQ(volume.hotEnd, nullptr);
      })
      .Press(IDOK)
      .In(Hy::IDD)
      .Press(IDOK);
  RunHygieneStatusDialog(nullptr);
  CadInterface::Set(before);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  const auto numbers = [](const std::vector<vxNetTeilstrecke*>& list) {
    CString text;
    for (vxNetTeilstrecke* t : list) text.AppendFormat(L"%d(%d) ", t->getNumber(), int(t->getBauteilCount()));
    return text;
  };
  EXPECT_EQ(listed, expected) << numbers(listed).ToUtf8() << " / " << numbers(expected).ToUtf8();

  // Two consumers whose flow paths end in different sections.
  TwVerbraucher* other = nullptr;
  for (TwVerbraucher* c : consumers) {
    vxNetFliessweg* p = FindFliesswegEndingAt(true, true, c);
    if (c != tap && p && !path->containsBauteil(c) && !p->containsBauteil(tap) && !other) other = c;
  }
  ASSERT_NE(other, nullptr);
  driver.ExpectDialog(Hy::IDD)
      .Press(Hy::IDC_VOLUME)
      .PickObject(tap->getId())
      .PickObject(other->getId())
      .Answer(IDOK, L"\"" + tap->getDisplayName() + L"\"\nund\n\"" + other->getDisplayName() + L"\"")
      .In(Hy::IDD)
      .Press(IDOK);
  RunHygieneStatusDialog(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The calculation dialog's "Hygiene-Status" button opens the dialog.
TEST_F(HygieneStatusDlgTest, OpenedFromTheCalculationDialog) {
  using Dlg = vxTWZCalculationDlg;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_HYGIENE)
      .ExpectDialog(Hy::IDD)
      .In(Hy::IDD)
      .Press(IDOK)
      .In(Dlg::IDD)
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

}  // namespace
