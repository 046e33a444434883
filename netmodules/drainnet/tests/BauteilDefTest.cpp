// "Definieren... <" of the components dialog on the drainage house: a WC picked opens the shared
// definition dialog (the data set "12056" for a component without one, the record's values in the
// info dialog), OK writes the record into the WC's records; a pipe picked gets its pipe system
// through the pipe-table dialog, and so do the other pipes of its section.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <PipeTab/DimTab.h>
#include <PipeTab/PipeTabDlg.h>
#include <afx/path.h>
#include <afx/ui/driver.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "DrainHostFixture.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwComponentCommands.h"
#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Text of the selected line of a list box, or an empty string when the control is missing or
// nothing is selected (GetCurSel below 0). The cast is unchecked, so the id must belong to a list
// box.
CString ListText(CWnd& w, int id) {
  CString text;
  auto* box = static_cast<CListBox*>(w.GetDlgItem(id));
  if (box && box->GetCurSel() >= 0) box->GetText(box->GetCurSel(), text);
  return text;
}

class AwBauteilDefTest : public DrainHostFixture {
 protected:
  void SetUp() override {
    // Ends a module that may still run from an earlier test before the host is set up; TearDown
    // keeps the same order, module first and host last.
    ShutdownModule();
    DrainHostFixture::SetUp();
    // A failed ASSERT in a called function leaves only that function, so the failure has to be
    // asked for here to stop the setup.
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    openHouse();
    if (HasFatalFailure()) return;
    // The neutral drainage catalogue, whose pipe tables the drawing switch loads.
    ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"HERSTELLER_KATALOG1986", L"NORMAW", 0), 0);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
    config = GetAwConfig();
    ASSERT_NE(config, nullptr);
    // From here until TearDown resets the scope, dialogs, messages and picks are answered by the
    // driver's script.
    scope.emplace(driver);
    driver.SetStrict();
    CStringList layers;
    config->getNetLayers(layers);
    CStringArray all;
    ASSERT_TRUE(cad->selectObjectsOnLayers(L"X", all, layers, CString()));
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
      // The tests pick their objects from these two lists: blocks named AW_WC6 as WCs, LINE
      // entities as pipes.
      if (cad->getBlockName(all[i]) == L"AW_WC6") wcs.push_back(all[i]);
      if (cad->getObjectType(all[i]) == L"LINE") lines.push_back(all[i]);
    }
    ASSERT_FALSE(wcs.empty());
    ASSERT_FALSE(lines.empty());
  }
  void TearDown() override {
    scope.reset();
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  // The component of an element as the drawing holds it.
  std::unique_ptr<vxNetBauteil> stored(const CString& id) {
    // Builds a new component and loads its records from the drawing, so a test compares what was
    // really written and not an object still in memory. The caller owns the result, which is null
    // when no component could be made.
    std::unique_ptr<vxNetBauteil> made(CreateBauteilFromElement(GetBauteilFactoryMap(), id, false));
    if (made) made->loadXData(ComponentRecordKinds());
    return made;
  }
  C12056Config* config = nullptr;
  CScriptedDriver driver;
  std::optional<CUserInteractionDriverScope> scope;
  std::vector<CString> wcs, lines;
};

}  // namespace

TEST_F(AwBauteilDefTest, PickedWcTakesTheChosenRecordAndItsName) {
  const std::unique_ptr<vxNetBauteil> before = stored(wcs[0]);
  ASSERT_NE(before, nullptr);
  // Precondition of the test: the WC has no data set yet, or one whose first 8 characters read
  // "Standard" in any case, so that 12056 can only come from the dialog.
  ASSERT_TRUE(before->getDataSetName().IsEmpty() || before->getDataSetName().Left(8).CompareNoCase(L"Standard") == 0)
      << before->getDataSetName().ToUtf8();
  // Starts at 2 so that the fall to 1 checked at the end is caused by the edit.
  config->netState = 2;
  CString dataSet, number, name;
  int records = 0, infoLines = 0;
  using D = CBauteilDefDialog;
  // This only queues the steps; they run inside EditBauteile below, and the captured variables
  // hold values only after it returns.
  driver.ExpectDialog(CBauteileDialog::IDD)
      .Press(CBauteileDialog::IDC_DEFINE)
      .PickObject(wcs[0])
      .ExpectDialog(kAwBauteilDefTemplate)
      .Do([&](CWnd& w) {
        dataSet = ListText(w, D::IDC_DATASETS);
        records = static_cast<CListBox*>(w.GetDlgItem(D::IDC_NUMBERS))->GetCount();
      })
      .Choose(D::IDC_NUMBERS, 0)
      .Do([&](CWnd& w) {
        // Read after record 0 is chosen, so number and name belong to the record that OK will
        // store.
        number = ListText(w, D::IDC_NUMBERS);
        name = ListText(w, D::IDC_NAMES);
      })
      .Press(D::IDC_INFO)
      .ExpectDialog(kAwBauteilInfoTemplate)
      .Do([&](CWnd& w) { infoLines = static_cast<CListBox*>(w.GetDlgItem(CBauteilInfoDialog::IDC_LIST))->GetCount(); })
      .Press(IDOK)
      .In(kAwBauteilDefTemplate)
      .SetText(D::IDC_NAME, L"WC Gäste")
      .Press(IDOK)
      .CancelPick()
      .In(CBauteileDialog::IDD)
      .Press(IDOK);
  EXPECT_EQ(EditBauteile(nullptr), IDOK);
  // A step left over means that an expected dialog or pick never came.
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(dataSet, CString(L"12056"));
  EXPECT_GT(records, 0);
  EXPECT_GT(infoLines, 0);
  EXPECT_EQ(config->netState, 1);
  const std::unique_ptr<vxNetBauteil> after = stored(wcs[0]);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->getDataSetName(), dataSet);
  EXPECT_EQ(after->getDataSetNumber(), number);
  EXPECT_EQ(after->getDisplayName(), CString(L"WC Gäste"));
  // The record's own name is only checked for being there, since the typed "WC Gäste" replaced it
  // on the component.
  EXPECT_FALSE(name.IsEmpty());
}

TEST_F(AwBauteilDefTest, PickedPipeTakesThePipeSystemWithItsSection) {
  config->takeAll = 1;
  // The section lookup below needs a captured network. The state is set after the capture so that
  // the test starts from 2 whatever the capture left.
  ASSERT_TRUE(CaptureNetwork());
  config->netState = 2;
  const vxNetTeilstrecke* section = GetNetContainer()->findTeilstreckeByBauteilId(lines[0]);
  ASSERT_NE(section, nullptr);
  // No system to begin with, so that every pipe of the section shows the change.
  for (vxNetBauteil* c : section->getBauteile())
    if (auto* pipe = dynamic_cast<AwRohr*>(c)) {
      // The index is cleared in memory and, by the save, in the drawing too, so neither check
      // below can pass on an old value.
      pipe->setRohrsystemIndex(-1);
      pipe->saveXData(ComponentRecordKinds());
    }
  driver.ExpectDialog(CBauteileDialog::IDD)
      .Press(CBauteileDialog::IDC_DEFINE)
      .PickObject(lines[0])
      .ExpectDialog(CPipeTabDlg::IDD)
      .Press(IDOK)
      .CancelPick()
      .In(CBauteileDialog::IDD)
      .Press(IDOK);
  EXPECT_EQ(EditBauteile(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  const CString chosen = GetAwPipeTables()->GetSelStarrDlg();
  ASSERT_FALSE(chosen.IsEmpty());
  // Pipes keep an index into the manufacturer systems and not the name, so the name chosen in the
  // dialog is turned into its index for the comparison.
  const INT_PTR index = GetAwManufacturerSystems().AddUnique(chosen);
  ASSERT_GE(index, 0);
  int pipes = 0;
  for (vxNetBauteil* c : section->getBauteile())
    if (auto* pipe = dynamic_cast<AwRohr*>(c)) {
      // Counted so that a section without pipes cannot pass with nothing compared.
      ++pipes;
      EXPECT_EQ(pipe->getRohrsystemIndex(), index) << pipe->getId().ToUtf8();
      // The pipe in the network and the one read back from the drawing must both carry the new
      // system.
      const std::unique_ptr<vxNetBauteil> kept = stored(pipe->getId());
      auto* read = dynamic_cast<AwRohr*>(kept.get());
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->getRohrsystemIndex(), index) << pipe->getId().ToUtf8();
    }
  EXPECT_GT(pipes, 0);
  EXPECT_EQ(config->netState, 1);
}
