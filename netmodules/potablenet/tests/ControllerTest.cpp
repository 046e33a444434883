// The management controller: its bill of material from the technical-data record (the record's line
// with the built description, the accessory rows with their own quantities, the neutral data set and
// "#STL" 0), and its dialog scripted over the captured house (a consumer picked twice is listed once,
// a pipe is not listed, cells, delete, OK and cancel).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PotableHostFixture.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "corebase/vxAttribute.h"
#include "demand/DemandNetwork.h"
#include "netcommon/StListe.h"
#include "netframework/LabelInfo.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/TWMSControllerDlg.h"
#include "netmodel/TwTWMSController.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"

namespace {

// Ignores the type name it is given, so whatever "#TYP" says, the record loads as a controller and
// the test needs no type table.
int AnyType(const CString&) { return BT_TWMSCONTROLLER; }

// One technical-data file of the data set `dataSet` with the record of a controller.
class ControllerRecord {
 public:
  // Writes the file and reads it back at once. The fixed name "controller.tec" is opened with
  // truncation, so a second object in the same folder replaces the data of the first.
  ControllerRecord(const std::filesystem::path& folder, const char* dataSet, const char* stl) {
    const std::filesystem::path path = folder / "controller.tec";
    // The stream is a temporary: it is flushed and closed at the end of this statement. A named
    // stream would still be open, with text possibly in its buffer, when the file is read below.
    std::ofstream(path) << "#HER Firma\r\n#MMD " << dataSet << "\r\n#NUM 12\r\n#BEZ Steuerung\r\n#TYP Controller\r\n"
                        << "#BLK TWMS*\r\n#STL " << stl << "\r\n#BEZ Steuerung 8\r\n#ART 4711-20\r\n#CUR 230\r\n"
                        << "#ZBM 2\r\n#ZBE Stck\r\n#ZBN 900-1\r\n#ZBT Kabel\r\n#ZBT 5 m\r\n"
                        << "#ZBM nan\r\n#ZBE m\r\n#ZBN 900-2\r\n#ZBT Kein Wert\r\n"
                        << "#ZBM 1.5\r\n#ZBE m\r\n#ZBN 900-3\r\n#ZBT Leerrohr\r\n#END\r\n";
    file = std::make_unique<vxNetTecFile>(L"controller", AfxWindowsPath(path.string()), AnyType);
    // A fatal ASSERT cannot be used in a constructor, so a failed read is only recorded here;
    // callers find out through record() returning null.
    EXPECT_TRUE(file->readFile());
  }
  // Gives the first record, or null when the file yielded none. The object has to stay alive while
  // the pointer is in use, because the file that handed it out is held here.
  vxNetTecData* record() const { return file->getTecDataCount() > 0 ? file->getTecData(0) : nullptr; }

 private:
  std::unique_ptr<vxNetTecFile> file;
};

class ControllerTest : public CopiedRootFixture {};

}  // namespace

TEST_F(ControllerTest, BillOfMaterialFromTheRecord) {
  struct Line {
    float quantity;
    const wchar_t* unit;
    const wchar_t* number;
    const wchar_t* text;
  };
  // "Steuerung 8" from the second #BEZ appears twice, #ART gives the number, and #CUR 230 becomes
  // "230 V". The maker and type have no value in this text, but their captions and line breaks
  // stay.
  const CString description = L"Hersteller: \n\nSerie: Steuerung 8\nSteuerung 8\nTyp: \n\n4711-20, 230 V";
  const struct Case {
    const char* what;
    const char* dataSet;
    const char* stl;
    // True when the controller itself is listed ahead of its accessories; the neutral data set
    // "1988" drops that line.
    bool ownLine;
    // False when nothing may be listed at all, neither the controller nor its accessories.
    bool lines;
  } cases[] = {
      {"a maker's data set: its line and the accessories", "MAKER", "1", true, true},
      {"the neutral data set: the accessories only", "1988", "1", false, true},
      {"not a bill-of-material item", "MAKER", "0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the controller so that it is destroyed after it; the controller works with
    // the record throughout this pass.
    ControllerRecord file(tempDir(), c.dataSet, c.stl);
    ASSERT_NE(file.record(), nullptr);
    TwTWMSController controller(L"C1");
    ASSERT_TRUE(controller.setTecData(file.record()));
    // Piece count 3 and the factor 2.0 passed below differ on purpose: 6 in the controller's own
    // line shows that both were applied, while the accessory quantity 2 shows that neither was.
    controller.setPieceCount(3);
    StListeClass list;
    const bool result = controller.addBillOfMaterials(list, nullptr, 2.0);
    if (!c.lines) {
      // With "#STL 0" the method has to return false and leave the list empty, so the accessory
      // rows are suppressed too, although they are still in the record.
      EXPECT_FALSE(result);
      EXPECT_EQ(list.GetSize(), 0);
      continue;
    }
    std::vector<Line> expected;
    if (c.ownLine) expected.push_back({6.0f, L"Stck", L"4711-20", description});  // 2 × 3 pieces
    expected.push_back({2.0f, L"Stck", L"900-1", L"Kabel\n5 m"});                 // not multiplied
    expected.push_back({1.5f, L"m", L"900-3", L"Leerrohr"});                      // "nan" counts 0: no line
    // Fatal, because the loop below indexes the list by the expected size. It also catches an
    // extra line for the "nan" row.
    ASSERT_EQ(list.GetSize(), static_cast<INT_PTR>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
      const StLEntry& line = *list[static_cast<INT_PTR>(i)];
      EXPECT_FLOAT_EQ(line.quantity, expected[i].quantity) << i;
      EXPECT_EQ(line.unit, expected[i].unit) << i;
      EXPECT_EQ(line.articleNumber, expected[i].number) << i;
      EXPECT_EQ(line.shortText, expected[i].text) << i;
      // Accessory lines carry the same manufacturer as the controller's own line. For the neutral
      // set the expected name is asked from the controller instead of being spelled out.
      EXPECT_EQ(line.manufacturer, c.ownLine ? CString(L"MAKER") : controller.getDataSetName()) << i;
    }
  }
}

TEST_F(ControllerTest, DialogListsPickedConsumersOnce) {
  {
    // The batch driver serves the capture alone. Its scope ends with this block, before the
    // scripted driver is installed further down.
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    ASSERT_TRUE(CaptureNetwork());
  }
  GetModuleSettings()->networkState = 1;
  vxNetBauteil *consumer = nullptr, *pipe = nullptr;
  vxNetBauteilIterator it(ModuleComponentPool());
  for (vxNetBauteil* b = it.first(); b; b = it.next()) {
    // Components that have a virtual origin are passed over, so neither of the two picks below can
    // be one. The null tests then keep the first match of each kind.
    if (b->getVirtualOrigin()) continue;
    if (!consumer && b->getTypeCode() == BT_VERBRAUCHER) consumer = b;
    if (!pipe && b->getTypeCode() == BT_ROHR) pipe = b;
  }
  // Both are fatal: the script dereferences the two pointers, and without a pipe the rejection of
  // a wrong pick would not be exercised.
  ASSERT_NE(consumer, nullptr);
  ASSERT_NE(pipe, nullptr);
  const CString id = consumer->getId();
  CString number;
  number.Format(L"%d", consumer->getNumber());

  TwTWMSController controller(L"C1");
  controller.controlled.Add(L"gone");  // no longer in the network: kept, no cells
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // These calls only queue steps; they run while showPropertiesDialog shows the dialog. Three
  // picks, the consumer, a pipe and the consumer again, add a single row, so the list grows from 1
  // to 2 and the consumer sits at index 1.
  driver.ExpectDialog(TWMSControllerDlg::IDD)
      .Press(TWMSControllerDlg::IDC_SELECT)
      .PickObjects({id, pipe->getId(), id})
      .Do([&](CWnd& wnd) {
        auto& dlg = static_cast<TWMSControllerDlg&>(wnd);
        ASSERT_EQ(dlg.list.GetSize(), 2);
        EXPECT_EQ(dlg.list[1], id);
        const CString cells = dlg.grid().DumpText(TRUE);
        // the row of the lost identifier stays, with empty cells
        EXPECT_EQ(cells, L"columns: Nr. | Bauteil\n- 0: <ro> | <ro>\n- 1: " + number + L"<ro> | " +
                             consumer->getDisplayName() + L"<ro>\n");
        // No row is selected yet, so there is nothing to delete; the click on row 1 that follows
        // enables the button.
        EXPECT_FALSE(wnd.GetDlgItem(TWMSControllerDlg::IDC_DELETE)->IsWindowEnabled());
      })
      .Click(TWMSControllerDlg::IDC_LIST, 1)
      .Do([&](CWnd& wnd) {
        // Selecting a row resolves its identifier to the component in the network, not merely to a
        // row index.
        EXPECT_EQ(static_cast<TWMSControllerDlg&>(wnd).selected, consumer);
        EXPECT_TRUE(wnd.GetDlgItem(TWMSControllerDlg::IDC_DELETE)->IsWindowEnabled());
      })
      .Press(IDCANCEL);
  // 2 is IDCANCEL. The dialog's list held two entries by then, so the single entry left in the
  // controller shows that the dialog edits its own copy.
  EXPECT_EQ(controller.showPropertiesDialog(nullptr), 2);
  ASSERT_EQ(controller.controlled.GetSize(), 1);  // cancelled: as it was

  // Starts again from "gone" alone. The consumer is added as row 1, deleted, which leaves 1 entry,
  // and picked once more: the check for duplicates must not remember a deleted identifier.
  driver.ExpectDialog(TWMSControllerDlg::IDD)
      .Press(TWMSControllerDlg::IDC_SELECT)
      .PickObjects({id})
      .Click(TWMSControllerDlg::IDC_LIST, 1)
      .Press(TWMSControllerDlg::IDC_DELETE)
      .Do([](CWnd& wnd) { EXPECT_EQ(static_cast<TWMSControllerDlg&>(wnd).list.GetSize(), 1); })
      .Press(TWMSControllerDlg::IDC_SELECT)
      .PickObjects({id})
      .Press(IDOK);
  // 1 is IDOK. Only now does the dialog's list reach the controller, in list order and with the
  // unresolved identifier still in front.
  EXPECT_EQ(controller.showPropertiesDialog(nullptr), 1);
  ASSERT_EQ(controller.controlled.GetSize(), 2);
  EXPECT_EQ(controller.controlled[0], L"gone");
  EXPECT_EQ(controller.controlled[1], id);
  // Steps left over would mean that a dialog closed early or did not open, so part of the script
  // never ran.
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Label texts: the product texts with their fall-backs, and the controlled elements while the
// network holds them ("gone" is listed but not found; elements 4 to 15 are empty).
TEST_F(ControllerTest, LabelValues) {
  DemandNetwork n;
  TwVerbraucher* a = n.consumer(L"A", 50800, 0.1, 0.0);
  TwVerbraucher* b = n.consumer(L"B", 50800, 0.1, 0.0);
  // The numbers run against the order of creation and differ from the list positions, so a label
  // showing the wrong one of them is noticed.
  a->setNumber(7);
  b->setNumber(9);
  a->setName(L"WT Bad");
  b->setName(L"WT Gast");
  n.path(1, {n.section(MEDIUM_KALT, {n.pipe(), a})});
  n.path(1, {n.section(MEDIUM_KALT, {n.pipe(), b})});
  TwTWMSController controller(L"C1");
  controller.setDefaults();
  // Element label k shows entry k - 1: "B" is element 1, "gone" element 2 and "A" element 3.
  for (const wchar_t* id : {L"B", L"gone", L"A"}) controller.controlled.Add(id);
  // Starts each query with a fresh attribute, so no text can be left from an earlier key. A known
  // key has to return true even where its text is empty.
  const auto text = [&controller](const CString& key) {
    vxAttribute attribute;
    attribute.key = key;
    EXPECT_TRUE(controller.fillLabelAttribute(attribute)) << key.GetString();
    return attribute.text;
  };
  const CString maker = controller.getDataSetName().IsEmpty() ? CString(L"Harnek") : controller.getDataSetName();
  EXPECT_EQ(text(L"VX_PW_ELEMENT_MANUFACTURER_NAME"), maker);
  // No designation is set yet: the type name falls back to a fixed text, whereas the model name
  // stays empty.
  EXPECT_EQ(text(L"VX_PW_ELEMENT_TYPE_NAME"), L"Tamsor-Controller");
  EXPECT_EQ(text(L"VX_PW_ELEMENT_MODEL_NAME"), L"");
  EXPECT_EQ(text(L"VX_PW_SURROUNDING_FLATNR"), L"");
  // The leading 1 is the position in the list, the 9 is the consumer's own number.
  EXPECT_EQ(text(L"VX_PW_CONTROLLER_ELEMENT1"), L"1: Nr.9 " + b->getDisplayName());
  // The missing element leaves its label empty without moving the others up: "A" keeps position 3
  // below.
  EXPECT_EQ(text(L"VX_PW_CONTROLLER_ELEMENT2"), L"");
  EXPECT_EQ(text(L"VX_PW_CONTROLLER_ELEMENT3"), L"3: Nr.7 " + a->getDisplayName());
  for (int k = 4; k <= 15; ++k) {
    CString key;
    key.Format(L"VX_PW_CONTROLLER_ELEMENT%d", k);
    EXPECT_EQ(text(key), L"");
  }
  // Once a designation is present it replaces the fall-back of the type name and also fills the
  // model name.
  controller.designation = L"Steuerung 8";
  controller.articleNumber = L"4711-20";
  EXPECT_EQ(text(L"VX_PW_ELEMENT_TYPE_NAME"), L"Steuerung 8");
  EXPECT_EQ(text(L"VX_PW_ELEMENT_MODEL_NAME"), L"Steuerung 8");
  EXPECT_EQ(text(L"VX_PW_ELEMENT_ARTICLE_NUMBER"), L"4711-20");
  const CLabelInfoArmaturList& tables = TwTWMSController::getLabelElements();
  // One table for the controller's class with 19 items in all; a label item added or removed has
  // to be matched here.
  ASSERT_EQ(tables.GetSize(), 1);
  EXPECT_EQ(tables.GetAt(0)->classType, BT_TWMSCONTROLLER);
  EXPECT_EQ(tables.GetAt(0)->items.GetSize(), 4 + 15);
}
