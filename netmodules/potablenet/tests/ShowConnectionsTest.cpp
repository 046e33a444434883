// The connection display of the two diagnostic words in the real host:
// before a capture, and with components of the house drawing picked by a
// script.
#include <memory>
#include <vector>

#include "PotableHostFixture.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/ComponentConnections.h"
#include "netframework/model/NetModel.h"

namespace {

// Both tests work by script: picks and message answers are queued on the driver first, then the
// command or ShowComponentConnections runs and uses them up. The second test gathers each text it
// queues in a list of its own, in display order, and compares that list with the messages the
// driver recorded. An empty queue at the end shows that no scripted step was skipped. The helper
// below builds the layer and entity type filters for drawing selections.
CStringList Names(std::initializer_list<const wchar_t*> items) {
  CStringList list;
  for (const wchar_t* item : items) list.AddTail(item);
  return list;
}

using ShowConnections = PotableHostFixture;

TEST_F(ShowConnections, BeforeACaptureThereIsNoNetwork) {
  for (const wchar_t* word : {L"SHOWFLOWSTATE", L"showAnschlussKey"}) {
    driver.Answer(IDOK, L"Es ist noch kein Netz erfasst!");
    EXPECT_EQ(start(word), 1);
  }
  EXPECT_EQ(driver.Remaining(), 0u);
  ASSERT_EQ(driver.Messages().size(), 2u);
  EXPECT_EQ(driver.Messages()[1].text, L"Es ist noch kein Netz erfasst!");
}

TEST_F(ShowConnections, PickedComponentsListTheirConnections) {
  initialise();
  CStringArray symbols, pipes;
  ASSERT_TRUE(cad->selectObjects(L"_X", symbols, Names({L"*SYMBOLE*"}), Names({L"INSERT"}), L""));
  ASSERT_TRUE(cad->selectObjects(L"_X", pipes, Names({L"EG__S__ROHRE_TWK"}), Names({L"LINE"}), L""));
  ASSERT_GE(pipes.GetSize(), 1);

  // A component with at least three connections, one of them taken away.
  std::vector<std::unique_ptr<vxNetBauteil>> owned;
  vxNetBauteil* picked = nullptr;
  for (INT_PTR i = 0; i < symbols.GetSize() && !picked; ++i) {
    std::unique_ptr<vxNetBauteil> c(CreateBauteilFromElement(GetBauteilFactoryMap(), symbols[i], false));
    if (c && c->getAnschlussCount() >= 3) picked = c.get();
    // The raw pointer in picked stays valid because moving the unique_ptr leaves the object where
    // it is. The list must outlive the components array, which holds plain pointers.
    if (c) owned.push_back(std::move(c));
  }
  ASSERT_NE(picked, nullptr);
  picked->getAnschlussAt(0)->flowDirection = 1;
  picked->getAnschlussAt(0)->text = L"R 1/2";
  picked->getAnschlussAt(1)->flowDirection = 0;
  picked->getAnschlussAt(1)->text = L"DN 15";
  // While slot 2 is null, taken owns the connection, so a failing ASSERT that leaves the test
  // early still frees it.
  std::unique_ptr<vxNetAnschluss> taken(picked->getAnschlussAt(2));
  picked->setAnschluss(2, nullptr);
  // A controller on a text element, without connections.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* label = new AcDbText({0, 0, 0}, L"Regler");
  AcDbObjectId labelId;
  ASSERT_EQ(ms->appendAcDbEntity(labelId, label), Acad::eOk);
  // Both objects are closed before the display runs, since an object left open for write blocks
  // later opens.
  label->close();
  ms->close();
  const CString labelText(labelId.handle().ascii().c_str());
  std::unique_ptr<vxNetBauteil> bare(CreateBauteilByType(GetBauteilFactoryMap(), 127, labelText));
  ASSERT_NE(bare, nullptr);
  ASSERT_EQ(bare->getAnschlussCount(), 0);

  CArray<vxNetBauteil*, vxNetBauteil*> components;
  for (auto& c : owned) components.Add(c.get());
  components.Add(bare.get());

  std::vector<CString> expected;
  // Queues one pick and then one answer per connection, so the calls must follow the order in
  // which the display will ask. Mode 1 expects flow directions, mode 0 the connection texts.
  auto pickedComponent = [&](int mode) {
    driver.PickObject(picked->getId());
    for (int i = 0; i < picked->getAnschlussCount(); ++i) {
      CString text;
      text.Format(L"Anschlussindex: %d\n", i);
      const vxNetAnschluss* a = picked->getAnschlussAt(i);
      if (!a) {
        text += L"Fehlender Anschluss!";
      } else if (mode == 1) {
        text += a->flowDirection == 1   ? L"Strömungsrichtung: Auswärts"
                : a->flowDirection == 0 ? L"Strömungsrichtung: Einwärts"
                                        : L"Strömungsrichtung: Nicht definiert";
      } else {
        text += L"Anschluss-Key: " + a->text;
      }
      driver.Answer(IDOK, text);
      expected.push_back(text);
    }
  };
  pickedComponent(1);
  // The pipe is in the drawing but not in the components array.
  driver.PickObject(pipes[0]).Answer(IDOK, L"Kein erfasstes Bauteil gewählt!");
  expected.push_back(L"Kein erfasstes Bauteil gewählt!");
  driver.PickObject(bare->getId()).Answer(IDOK, L"Bauteil hat keine Anschlüsse!");
  expected.push_back(L"Bauteil hat keine Anschlüsse!");
  driver.CancelPick();
  EXPECT_EQ(ShowComponentConnections(components, 1), 0);
  pickedComponent(0);
  driver.CancelPick();
  EXPECT_EQ(ShowComponentConnections(components, 0), 0);

  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  // With three connections this makes 3 + 1 + 1 + 3 = 8 messages. The ASSERT also guards the
  // indexing in the loop below.
  ASSERT_EQ(driver.Messages().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(driver.Messages()[i].text, expected[i]) << i;
  // Spelt-out texts check the lambda's own formatting. Index 2 exists because the picked component
  // has at least three connections and mode 1 ran first.
  EXPECT_EQ(expected[0], L"Anschlussindex: 0\nStrömungsrichtung: Auswärts");
  EXPECT_EQ(expected[2], L"Anschlussindex: 2\nFehlender Anschluss!");
  // The markers are gone once the display ends.
  CStringArray markers;
  EXPECT_FALSE(cad->selectObjects(L"_X", markers, Names({L"REPORT*"}), Names({}), L""));

  // release() hands the connection back; otherwise taken would delete it at scope end while the
  // component still points to it.
  picked->setAnschluss(2, taken.release());
}

}  // namespace
