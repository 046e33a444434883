// The radiator connection-set assignment on the captured two-circuit drawing: one key to two
// radiators in one transaction, read back from the drawing; fetching from a pipe is refused and
// asked again, fetching from a radiator takes its key. The parts-list abbreviation at the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/DialogExt.h>
#include <netframework/NetModule.h>
#include <netframework/vxNetObject.h>

#include "CatalogueFolder.h"
#include "HzEntryFixture.h"
#include "heatnet/HzCapture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzEinbauartDlg.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

class HzRadiatorAssign : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    const std::string path = std::string(VX_FIXTURES_DIR) + "/heating_two_circuits.dxf";
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) << path;
    cad = CadInterface::Get();
    initialise();
    ASSERT_TRUE(CaptureHzNetwork());
    for (const vxNetAnlage* a : GetHzNetwork()->getAnlagen())
      for (const vxNetTeilstrecke* s : a->getTeilstrecken())
        for (vxNetBauteil* c : s->getBauteile()) {
          if (c->getTypeCode() == HZ_HEIZKOERPER && !Listed(radiators, c->getId())) radiators.push_back(c->getId());
          if (c->getTypeCode() == HZ_ROHR && pipe.IsEmpty()) pipe = c->getId();
        }
  }
  void TearDown() override {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
  }
  static bool Listed(const std::vector<CString>& list, const CString& id) {
    for (const CString& s : list)
      if (s == id) return true;
    return false;
  }
  // The radiator's key as its element keeps it.
  static CString StoredKey(const CString& handle) {
    HzHeizkoerper r(handle);
    r.loadXData(ComponentRecordKinds());
    return r.connectionSet.name;
  }
  std::vector<CString> radiators;
  CString pipe;
};

}  // namespace

// "Zuweisen <" over two radiators and a pipe gives both radiators the start key (saved, reopened);
// "Holen <" on the pipe says it is no radiator and picks again, on a radiator takes its key; a
// cancelled pick says no set is preset.
TEST_F(HzRadiatorAssign, OneKeyToTwoRadiatorsAndFetchedBack) {
  ASSERT_GE(radiators.size(), 2u);
  ASSERT_FALSE(pipe.IsEmpty());
  const CString key = L"Heizung.Systeme.NORM_CU##R01#C08#";
  ASSERT_TRUE(cad->storeStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()),
                                       L"ACT_ANBINDESYSTEM", key, 1));
  // The network's radiators are given up: the assignment works on the drawing's elements.
  SetHzNetwork(nullptr);
  CHkEinbauart dialog;
  CString shown;
  driver.ExpectDialog(CHkEinbauart::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(DialogEx::GetHelpID(&w), UINT{CHkEinbauart::kHelpKey} << 16);
        shown = dialog.currentKey();
      })
      .Press(CHkEinbauart::IDC_ZUWEISEN)
      .PickObjects({radiators[0], radiators[1]})
      .Press(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  ASSERT_TRUE(saveAndReopen("assigned.dxf"));
  EXPECT_EQ(shown, key);
  EXPECT_EQ(StoredKey(radiators[0]), shown);
  EXPECT_EQ(StoredKey(radiators[1]), shown);

  const CString other = L"Heizung.Systeme.NORM_CU##R01#C12#";
  ASSERT_TRUE(cad->storeStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()),
                                       L"ACT_ANBINDESYSTEM", other, 1));
  CHkEinbauart again;
  driver.ExpectDialog(CHkEinbauart::IDD)
      .Do([&](CWnd&) { EXPECT_EQ(again.currentKey(), other); })
      .Press(CHkEinbauart::IDC_HOLEN)
      .PickObject(pipe)
      .Answer(IDOK, L"Gew\u00e4hltes Element ist kein Heizk\u00f6rper!")
      .PickObject(radiators[1])
      .Do([&](CWnd&) { EXPECT_EQ(again.currentKey(), shown); })
      .Press(CHkEinbauart::IDC_HOLEN)
      .CancelPick()
      .Answer(IDOK, L"Kein Anbindeset voreingestellt.")
      .Press(IDOK);
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

namespace {

// The start of the dialog over test catalogues of their own: a catalogue with the heating
// parts-list abbreviation in its "StringTable" (HZPIPE) and one without it (PELMO).
class HzRadiatorAssignStart : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    cad = CadInterface::Get();
    initialise();
    folder = std::make_unique<CatalogueFolder>(
        "hzassignstart",
        std::initializer_list<std::filesystem::path>{std::filesystem::path(HZ_FIXTURE_CATALOGUES) / "HZPIPE.mmd",
                                                     std::filesystem::path(HZ_FIXTURE_CATALOGUES) / "PELMO.mmd"});
    ASSERT_TRUE(folder->ok());
  }
  void TearDown() override {
    folder.reset();
    HzEntryFixture::TearDown();
  }
  std::unique_ptr<CatalogueFolder> folder;
};

}  // namespace

// An empty abbreviation is read from the configured catalogue's "StringTable"; a configured one
// stays; a catalogue without the row or no such catalogue leaves it empty.
TEST_F(HzRadiatorAssignStart, PartsListAbbreviationFromTheCatalogue) {
  struct Case {
    const wchar_t* catalogue;
    const wchar_t* configured;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"HZPIPE", L"", L"HPHEIZSTL"},
      {L"HZPIPE", L"EIGENSTL", L"EIGENSTL"},
      {L"PELMO", L"", L""},
      {L"NOSUCHCAT", L"", L""},
  };
  for (const Case& k : cases) {
    configuration().catalogueKey = k.catalogue;
    configuration().bomKey = k.configured;
    CHkEinbauart dialog;
    driver.ExpectDialog(CHkEinbauart::IDD).Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(configuration().bomKey, CString(k.expected)) << CString(k.catalogue).GetString();
  }
}
