// The component definition dialog, scripted on a small drawing with its own technical data: the
// block key without "_ISO", the number match (exact before prefix), a typed name equal to or other
// than the designation, a block no data set knows, a record gone before OK, the info lines.
#include <gtest/gtest.h>

#include <memory>

#include "../PotableHostFixture.h"
#include "../NetworkParts.h"
#include "../TecStore.h"
#include "dialogs/BauteilDefDialog.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/vxNetBauteil.h"

namespace bauteil_def_test {

// Two wash-basin records for the block "WT_A" only, the one numbered 120 first, and a sink.
constexpr const char* kBauteilDefTec =
    "#HER Test\n"
    "#NUM 120\n#BEZ Waschtisch gross\n#TYP Verbraucher\n#BLK WT_A\n#MMD TESTMAT\n#END\n"
    "#NUM 12\n#BEZ Waschtisch klein\n#TYP Verbraucher\n#BLK WT_A,WT_B\n#MMD TESTMAT\n#END\n"
    "#NUM 7\n#BEZ Spuele\n#TYP Verbraucher\n#BLK SP_*\n#END\n";

class BauteilDefDialogTest : public EmptyDrawingFixture {
 protected:
  using Dlg = CTWBauteilDefDialog;
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    InstallTecStore(tempDir(), kBauteilDefTec);
    ASSERT_TRUE(GetTecManager()->loadFiles());
    ASSERT_GT(GetTecManager()->getFileCount(), 0);
    dataSet = GetTecManager()->getFile(0)->getName();
  }
  void TearDown() override {
    component.reset();
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }

  // An insert of the block (one connection sub-block) and the component made for it.
  vxNetBauteil* place(const wchar_t* block) {
    AcDbDatabase* db = HostBridgeInterface::curDb();
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId sub, blockId;
    if (table->getAt(L"P1", sub) != Acad::eOk) {
      auto* rec = new AcDbBlockTableRecord;
      rec->setName(L"P1");
      EXPECT_EQ(table->add(sub, rec), Acad::eOk);
      rec->close();
    }
    auto* rec = new AcDbBlockTableRecord;
    rec->setName(block);
    EXPECT_EQ(table->add(blockId, rec), Acad::eOk);
    auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 0.1);
    rec->appendAcDbEntity(circle);
    circle->close();
    auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), sub);
    rec->appendAcDbEntity(ref);
    ref->close();
    rec->close();
    table->close();
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* insert = new AcDbBlockReference(AcGePoint3d(5, 5, 0), blockId);
    EXPECT_EQ(ms->appendAcDbEntity(id, insert), Acad::eOk);
    insert->close();
    ms->close();
    const CString handle(id.handle().ascii().c_str());
    component.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, true));
    // A block no record names makes no component: a plain one on the element then.
    if (!component) component = std::make_unique<TestPart>(BT_VERBRAUCHER, handle);
    return component.get();
  }
  static CString text(CWnd& w, UINT id) {
    auto* box = static_cast<CListBox*>(w.GetDlgItem(id));
    CString t;
    if (box->GetCurSel() >= 0) box->GetText(box->GetCurSel(), t);
    return t;
  }

  CString dataSet;
  std::unique_ptr<vxNetBauteil> component;
};

TEST(BauteilDefNumberTest, ExactNumberBeforeAPrefix) {
  struct Case {
    std::vector<const wchar_t*> numbers;
    const wchar_t* typed;
    int found;
  };
  const Case cases[] = {
      {{L"120", L"12"}, L"12", 1},  // the exact one, although "120" comes first
      {{L"120", L"13"}, L"12", 0},  // else the first that begins with it
      {{L"13", L"7"}, L"12", -1},
      {{L"12"}, L"", -1},
  };
  for (const Case& c : cases) {
    CStringArray numbers;
    for (const wchar_t* n : c.numbers) numbers.Add(n);
    EXPECT_EQ(CTWBauteilDefDialog::FindNumber(numbers, c.typed), c.found) << CString(c.typed).ToUtf8();
  }
}

// "WT_A_ISO" is matched as "WT_A"; the component numbered 12 gets the record 12 (not 120); a typed
// name equal to the designation leaves the own name empty, another one is stored with the record.
TEST_F(BauteilDefDialogTest, IsoBlockNumberAndTypedNames) {
  vxNetBauteil* c = place(L"WT_A_ISO");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Dlg::BlockKey(*c), L"WT_A");
  c->setDataSetName(dataSet);
  c->setDataSetNumber(L"12");
  struct Case {
    const wchar_t* typed;
    const wchar_t* ownName;
  };
  for (const Case& k : {Case{L"Waschtisch klein", L""}, Case{L"Waschtisch Bad OG", L"Waschtisch Bad OG"}}) {
    SCOPED_TRACE(CString(k.typed).ToUtf8());
    c->setName(CString());
    Dlg dlg(nullptr);
    dlg.setBauteil(c);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(static_cast<CListBox*>(w.GetDlgItem(Dlg::IDC_NAMES))->GetCount(), 2);
          EXPECT_EQ(text(w, Dlg::IDC_DATASETS), dataSet);
          EXPECT_EQ(text(w, Dlg::IDC_NUMBERS), L"12");
          EXPECT_EQ(text(w, Dlg::IDC_NAMES), L"Waschtisch klein");
          EXPECT_TRUE(w.GetDlgItem(IDOK)->IsWindowEnabled());
        })
        .SetText(Dlg::IDC_NAME, k.typed)
        .Press(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(c->getName(), k.ownName);
    EXPECT_EQ(c->getDataSetNumber(), L"12");
    EXPECT_EQ(c->getDataSetName(), dataSet);
    EXPECT_EQ(c->getMmdFileName(), L"TESTMAT");
    ASSERT_NE(c->getTecData(), nullptr);
    EXPECT_EQ(c->getTecData()->getNumber(), L"12");
  }
  // Choosing the other record by its number selects its name; an empty name is refused.
  Dlg dlg(nullptr);
  dlg.setBauteil(c);
  driver.ExpectDialog(Dlg::IDD)
      .Choose(Dlg::IDC_NUMBERS, 0)
      .Do([&](CWnd& w) { EXPECT_EQ(text(w, Dlg::IDC_NAMES), L"Waschtisch gross"); })
      .SetText(Dlg::IDC_NAME, L"")
      .Press(IDOK)
      .Answer(IDOK, L"Ein Bauteilname sollte angegeben werden!")
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(c->getDataSetNumber(), L"12");
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A component kind without a dialog of its own opens the definition dialog over its block: the
// record chosen there is taken on OK; Cancel leaves the component as it was.
TEST_F(BauteilDefDialogTest, FrameOpensTheDefinition) {
  vxNetBauteil* drawn = place(L"WT_A");
  ASSERT_NE(drawn, nullptr);
  TestPart frame(BT_VERBRAUCHER, drawn->getId());
  frame.setDataSetName(dataSet);
  driver.ExpectDialog(Dlg::IDD).Press(IDCANCEL);
  EXPECT_EQ(frame.showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(frame.getTecData(), nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(static_cast<CListBox*>(w.GetDlgItem(Dlg::IDC_NAMES))->GetCount(), 2); })
      .Choose(Dlg::IDC_NUMBERS, 0)
      .Press(IDOK);
  EXPECT_EQ(frame.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(frame.getDataSetNumber(), L"120");
  ASSERT_NE(frame.getTecData(), nullptr);
  EXPECT_EQ(frame.getTecData()->getNumber(), L"120");
  frame.setTecData(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A block that no data set knows: the message and IDCANCEL. A record gone between the choice and
// OK: the message, IDCANCEL and the component unchanged.
TEST_F(BauteilDefDialogTest, UnknownBlockAndRecordGone) {
  vxNetBauteil* unknown = place(L"XY_9");
  ASSERT_NE(unknown, nullptr);
  {
    Dlg dlg(nullptr);
    dlg.setBauteil(unknown);
    driver.Answer(IDOK, L"Block XY_9 in keinem Datensatz gefunden!");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  vxNetBauteil* c = place(L"WT_B");
  ASSERT_NE(c, nullptr);
  c->setDataSetNumber(L"7");
  Dlg dlg(nullptr);
  dlg.setBauteil(c);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        // No fitting record numbered 7: the record found by the display name.
        EXPECT_EQ(text(w, Dlg::IDC_NUMBERS), L"12");
        EXPECT_TRUE(w.GetDlgItem(IDOK)->IsWindowEnabled());
        // The store is read anew without the record (the component lets go of the old one first).
        c->setTecData(nullptr);
        InstallTecStore(tempDir(), "#HER Test\n#NUM 7\n#BEZ Spuele\n#TYP Verbraucher\n#BLK SP_*\n#END\n");
        GetTecManager()->loadFiles();
      })
      .Press(IDOK)
      .Answer(IDOK, L"Daten konnten nicht gelesen werden.");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(c->getDataSetNumber(), L"7");
  EXPECT_EQ(c->getTecData(), nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The info dialog's lines: caption and separator of each shown code, the value and unit; its
// caption names data set, name and number.
TEST_F(BauteilDefDialogTest, InfoLines) {
  vxNetTecData* record = GetTecManager()->findTecFile(dataSet)->findNumber(L"12");
  ASSERT_NE(record, nullptr);
  const CStringArray lines = CBauteilInfoDialog::Lines(*record);
  bool name = false, blocks = false;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    name = name || lines[i] == L"Name      : \tWaschtisch klein ";
    blocks = blocks || lines[i] == L"Muster für Blocknamen: \tWT_A,WT_B ";
  }
  EXPECT_TRUE(name);
  EXPECT_TRUE(blocks);

  vxNetBauteil* c = place(L"WT_A");
  ASSERT_NE(c, nullptr);
  c->setDataSetNumber(L"12");
  Dlg dlg(nullptr);
  dlg.setBauteil(c);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_INFO)
      .ExpectDialog(CTWBauteilDefDialog::IDD_INFO)
      .Do([&](CWnd& w) {
        CString caption;
        w.GetWindowText(caption);
        EXPECT_EQ(caption, dataSet + L": Waschtisch klein (12)");
        EXPECT_EQ(static_cast<CListBox*>(w.GetDlgItem(CBauteilInfoDialog::IDC_LIST))->GetCount(),
                  static_cast<int>(lines.GetSize()));
      })
      .Press(IDOK)
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

}  // namespace bauteil_def_test
