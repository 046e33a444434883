// Showing and zooming project elements in the drawing through the commands
// that a plug-in registers in the host.
#include <HostBridge/HostCommands.h>
#include <cadlink/CadCommand.h>
#include <cadlink/CadLink.h>
#include <calcbase/AcadElement.h>
#include <calcbase/ModuleTree.h>
#include <corebase/DataTree.h>

#include <calcbase/Structure.h>

#include <calcbase/ModuleNavigation.h>

#include "DeskFixture.h"
#include "DrawingLink.h"
#include "MainFrame.h"

namespace desktest {
namespace {

constexpr const wchar_t* kShow = L"OrtechShowElements";
constexpr const wchar_t* kZoom = L"OrtechZoomElements";
constexpr const wchar_t* kBase = L"BaseZoomEntities";

class DrawingLinkTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    savedCurrent = htGlobalData.currentElementId;
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    ASSERT_TRUE(cadlink::Connect(1, 0, 0));
  }
  void TearDown() override {
    for (const wchar_t* name : {kShow, kZoom, kBase}) hostcmd::Unregister(name);
    cadlink::Disconnect();
    s.reset();
    htGlobalData.currentElementId = savedCurrent;
    DeskTest::TearDown();
  }
  // A plug-in's command: records its call and answers for the handles given.
  void Offer(const wchar_t* name, std::vector<CString> answersFor) {
    hostcmd::Register(name, [this, n = CString(name), answersFor](const CString& input, CString& result) {
      calls.push_back(n + L"|" + input);
      for (const CString& h : answersFor)
        if (input == deskdraw::HandleNode(h)) {
          result = L"RetCode:eOk";
          return true;
        }
      return false;
    });
  }
  CString Call(const wchar_t* name, const wchar_t* handle) {
    return CString(name) + L"|" + deskdraw::HandleNode(handle);
  }
  CProElement& Storey() { return *s->app.Document()->Project().GetBuildingRoot().AddChild(3, L"EG"); }

  std::unique_ptr<StartedApp> s;
  std::vector<CString> calls;
  unsigned savedCurrent = 0;
};

TEST_F(DrawingLinkTest, CommandOrderAndHandles) {
  struct Case {
    const char* what;
    const wchar_t *own2D, *own3D, *child2D, *child3D;
    bool zoom;
    std::vector<const wchar_t*> offered;  // show, zoom, base in this order of names
    std::vector<std::vector<CString>> answers;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> expected;
    bool result;
  };
  const Case cases[] = {
      {"show with the 2D handle", L"2A", L"3A", L"", L"", false, {kShow, kZoom}, {{L"2A"}, {}}, {{kShow, L"2A"}}, true},
      {"zoom of a 3D-only element skips the show",
       L"",
       L"3B",
       L"",
       L"",
       true,
       {kShow, kZoom},
       {{L"3B"}, {L"3B"}},
       {{kZoom, L"3B"}},
       true},
      {"show without result falls to the zoom",
       L"2C",
       L"",
       L"",
       L"",
       false,
       {kShow, kZoom},
       {{}, {L"2C"}},
       {{kShow, L"2C"}, {kZoom, L"2C"}},
       true},
      {"base zoom again with the handles below",
       L"",
       L"",
       L"2K",
       L"3K",
       true,
       {kBase},
       {{L"3K"}},
       {{kBase, L"3K"}},
       true},
      // The searched 2D handle is the element's own, the searched 3D one is below.
      {"base zoom retried with the searched 2D then 3D handle",
       L"2D",
       L"",
       L"2E",
       L"3E",
       true,
       {kBase},
       {{L"3E"}},
       {{kBase, L"2D"}, {kBase, L"2D"}, {kBase, L"3E"}},
       true},
      {"nothing offered", L"2F", L"", L"", L"", false, {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    for (const wchar_t* name : {kShow, kZoom, kBase}) hostcmd::Unregister(name);
    for (size_t i = 0; i < c.offered.size(); ++i) Offer(c.offered[i], c.answers[i]);
    CProElement& storey = Storey();
    CAcadElement::setHandle2D(storey, c.own2D);
    CAcadElement::setHandle3D(storey, c.own3D);
    CProElement* room = storey.AddChild(5, L"Raum");
    CAcadElement::setHandle2D(*room, c.child2D);
    CAcadElement::setHandle3D(*room, c.child3D);
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    EXPECT_EQ(c.result, deskdraw::ShowElementInDrawing(&storey, c.zoom, true));
    std::vector<CString> expected;
    for (const auto& [name, handle] : c.expected) expected.push_back(Call(name, handle));
    EXPECT_EQ(expected, calls);
    EXPECT_TRUE(driver.Messages().empty());
  }
}

// Without a result the user is told, unless silent; the connection the
// scope made is released.
TEST_F(DrawingLinkTest, NoDrawingObjectMessage) {
  cadlink::Disconnect();
  CProElement& storey = Storey();
  for (bool silent : {false, true}) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (!silent) driver.Answer(IDOK, L"Kein zugeordnetes Element gefunden !");
    EXPECT_FALSE(deskdraw::ShowElementInDrawing(&storey, false, silent));
    EXPECT_EQ(silent ? 0u : 1u, driver.Messages().size());
    EXPECT_FALSE(cadlink::IsConnected());
  }
}

// 30211 is enabled with the CAD link and an element with a drawing object,
// the current element or one below it; 12140 needs an element view.
TEST_F(DrawingLinkTest, ZoomEnabling) {
  CMainFrame& f = *s->app.MainFrame();
  CProElement& storey = Storey();
  CProElement* room = storey.AddChild(5, L"Raum");
  struct Case {
    const wchar_t* ownHandle;
    const wchar_t* childHandle;
    bool connected;
    bool enabled;
  };
  const Case cases[] = {
      {L"3A", L"", true, true}, {L"", L"2B", true, true}, {L"", L"", true, false}, {L"3A", L"", false, false}};
  htGlobalData.currentElementId = storey.GetId();
  for (const Case& c : cases) {
    CAcadElement::setHandle3D(storey, c.ownHandle);
    CAcadElement::setHandle2D(*room, c.childHandle);
    if (c.connected)
      cadlink::Connect(1, 0, 0);
    else
      cadlink::Disconnect();
    struct Probe : CCmdUI {
      int on = -1;
      void Enable(BOOL b) override { on = b ? 1 : 0; }
    } probe;
    probe.m_nID = 30211;
    EXPECT_TRUE(f.OnCmdMsg(30211, CN_UPDATE_COMMAND_UI, &probe, nullptr));
    EXPECT_EQ(c.enabled ? 1 : 0, probe.on) << c.ownHandle << "/" << c.childHandle << " " << c.connected;
  }
}

// The handles: own first, then depth first below; the key search finds the
// elements whose own handle matches, case ignored.
TEST_F(DrawingLinkTest, HandleLookup) {
  CProElement& storey = Storey();
  CProElement* a = storey.AddChild(4, L"W1");
  CProElement* b = storey.AddChild(4, L"W2");
  CProElement* r = a->AddChild(5, L"R1");
  CAcadElement::setHandle2D(*r, L"1F");
  CAcadElement::setHandle2D(*b, L"2F");
  CAcadElement::setHandle3D(*b, L"ab");
  EXPECT_EQ(CString(), CAcadElement::findHandle2D(&storey, false));
  EXPECT_EQ(CString(L"1F"), CAcadElement::findHandle2D(&storey, true));
  EXPECT_EQ(CString(L"ab"), CAcadElement::findHandle3D(&storey, true));
  EXPECT_EQ(std::vector<CProElement*>{b}, CAcadElement::findAllMatchingProElements(L"AB"));
  EXPECT_EQ(std::vector<CProElement*>{r}, CAcadElement::findAllMatchingProElements(L"1f"));
  EXPECT_TRUE(CAcadElement::findAllMatchingProElements(L"").empty());
}

}  // namespace
}  // namespace desktest

namespace desktest {
namespace {

// 30200: the host's selection command, else a pick; then the element of the
// key by its type, the manifold list with the manifold's number in the note,
// or the message that the object is not in the project.
TEST_F(DrawingLinkTest, FindCadElement) {
  CMainFrame& f = *s->app.MainFrame();
  const unsigned savedOptions = htGlobalData.options[0];
  htGlobalData.options[0] |= kHtOptionCad;
  CProElement& storey = Storey();
  CProElement* radiator = storey.AddChild(5000, L"HK");
  CAcadElement::setHandle2D(storey, L"A1");
  CAcadElement::setHandle3D(*radiator, L"B2");
  CProElement manifold(9, L"Verteiler");
  manifold.SetNumber(7);
  CAcadElement::setHandle2D(manifold, L"C3");
  htElementList(8).push_back(&manifold);
  struct Case {
    const wchar_t* selected;  // the selection command's answer (null: not offered)
    const wchar_t* picked;    // the pick (null: cancelled)
    bool found;
    unsigned moduleType;
    const CProElement* element;
    const wchar_t* note;     // the protocol's first line afterwards (null: none)
    const wchar_t* message;  // the message box (null: none)
  };
  const Case cases[] = {
      {L"A1", nullptr, true, 0, &storey, nullptr, nullptr},
      {nullptr, L"b2", true, 96, &storey, nullptr, nullptr},  // a radiator: its owner
      {nullptr, L"C3", true, 129, &manifold, L"Verteiler 7 gefunden", nullptr},
      {nullptr, nullptr, false, 0, nullptr, nullptr, nullptr},  // cancelled: silent
      {L"ZZ", nullptr, false, 0, nullptr, nullptr, L"Das gewählte Objekt ist im aktuellen Projekt nicht vorhanden."},
  };
  for (const Case& c : cases) {
    hostcmd::Unregister(L"OrtechSelectElement");
    if (c.selected)
      hostcmd::Register(L"OrtechSelectElement", [sel = CString(c.selected)](const CString& input, CString& result) {
        EXPECT_TRUE(input.IsEmpty());
        CNode node(L"Result");
        node.SetStrLeafValue(nullptr, L"RetCode", sel);
        return node.WriteToString(result);
      });
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (!c.selected) {
      if (c.picked)
        driver.PickObject(c.picked);
      else
        driver.CancelPick();
    }
    if (c.message) driver.Answer(IDOK, c.message);
    CStringArray none;
    htShowProtocol(none, none);
    NavigationRecord record;
    EXPECT_EQ(c.found, deskdraw::FindCadElement(f, &record))
        << CStringA(c.selected ? c.selected : c.picked).GetString();
    if (c.found) {
      EXPECT_EQ(c.moduleType, record.moduleType);
      EXPECT_EQ(c.element->GetId(), record.elementId);
    }
    const CStringArray& protocol = htLastProtocol(0);
    EXPECT_EQ(CString(c.note ? c.note : L""), protocol.GetSize() ? protocol[0] : CString());
    EXPECT_EQ(c.message ? 1u : 0u, driver.Messages().size());
  }
  hostcmd::Unregister(L"OrtechSelectElement");
  htElementList(8).clear();
  htGlobalData.options[0] = savedOptions;
}

// A heating surface goes to the heating module, or to the surface-heating
// module once that is registered with the project.
TEST_F(DrawingLinkTest, HeatingSurfaceModuleType) {
  CMainFrame& f = *s->app.MainFrame();
  const unsigned savedOptions = htGlobalData.options[0];
  htGlobalData.options[0] |= kHtOptionCad;
  CProElement* surface = Storey().AddChild(6, L"Fläche");
  CAcadElement::setHandle2D(*surface, L"F6");
  hostcmd::Register(L"OrtechSelectElement", [](const CString&, CString& result) {
    CNode node(L"Result");
    node.SetStrLeafValue(nullptr, L"RetCode", L"F6");
    return node.WriteToString(result);
  });
  CProjekt& project = s->app.Document()->Project();
  ASSERT_EQ(nullptr, project.GetModuleItem(kHtSurfaceHeatingModuleType));
  for (unsigned expected : {kHtHeatingModuleType, kHtSurfaceHeatingModuleType}) {
    if (expected == kHtSurfaceHeatingModuleType) {
      CHtModuleItem item;
      item.caption = L"Flächenheizung";
      item.key = kHtSurfaceHeatingModuleType;
      project.AddModuleItem(item);
    }
    NavigationRecord record;
    ASSERT_TRUE(deskdraw::FindCadElement(f, &record));
    EXPECT_EQ(expected, record.moduleType);
    EXPECT_EQ(surface->GetId(), record.elementId);
  }
  hostcmd::Unregister(L"OrtechSelectElement");
  htGlobalData.options[0] = savedOptions;
}

}  // namespace
}  // namespace desktest

namespace desktest {
namespace {

// 12109 connects and releases the host in turn, only with the CAD option;
// its check mark shows the connection.
TEST_F(DrawingLinkTest, ConnectToggle) {
  CMainFrame& f = *s->app.MainFrame();
  const unsigned savedOptions = htGlobalData.options[0];
  cadlink::Disconnect();
  struct Case {
    bool cadOption;
    bool connectedAfter;
  };
  const Case cases[] = {{true, true}, {true, false}, {false, false}, {true, true}};
  for (const Case& c : cases) {
    htGlobalData.options[0] = c.cadOption ? (savedOptions | kHtOptionCad) : (savedOptions & ~kHtOptionCad);
    f.SendMessage(WM_COMMAND, 12109);
    EXPECT_EQ(c.connectedAfter, cadlink::IsConnected());
    struct Probe : CCmdUI {
      int check = -1;
      void SetCheck(int v) override { check = v; }
    } probe;
    probe.m_nID = 12109;
    EXPECT_TRUE(f.OnCmdMsg(12109, CN_UPDATE_COMMAND_UI, &probe, nullptr));
    EXPECT_EQ(c.cadOption && c.connectedAfter ? 1 : 0, probe.check);
  }
  htGlobalData.options[0] = savedOptions;
}

// The storey table: enabled with a connection and a section; the host gets
// the first section's storeys with their levels, and "eOk" is success.
TEST_F(DrawingLinkTest, StoreyTable) {
  CProjekt& project = s->app.Document()->Project();
  CMainFrame& f = *s->app.MainFrame();
  auto enabled = [&] {
    struct Probe : CCmdUI {
      int on = -1;
      void Enable(BOOL b) override { on = b ? 1 : 0; }
    } p;
    p.m_nID = 32803;
    f.OnCmdMsg(32803, CN_UPDATE_COMMAND_UI, &p, nullptr);
    return p.on;
  };
  EXPECT_EQ(0, enabled());  // no section
  CProElement* section = project.GetBuildingRoot().AddChild(kHtSectionType, L"BA 1");
  CProElement* eg = section->AddChild(kHtStoreyType, L"EG");
  eg->SetNumber(1);
  htSetStoreyLevels(eg, 0.0, 2.75);
  section->AddChild(kHtStoreyType, L"OG")->SetNumber(2);
  project.GetBuildingRoot().AddChild(kHtSectionType, L"BA 2")->AddChild(kHtStoreyType, L"KG");
  EXPECT_EQ(1, enabled());
  cadlink::Disconnect();
  EXPECT_EQ(0, enabled());
  ASSERT_TRUE(cadlink::Connect(1, 0, 0));

  for (const wchar_t* answer : {L"eOk", L"eFail"}) {
    CString input;
    hostcmd::Register(L"OrtechSetGeschosse", [&input, answer](const CString& in, CString& result) {
      input = in;
      CNode node(L"Result");
      node.SetStrLeafValue(nullptr, L"RetCode", answer);
      node.SetIntLeafValue(nullptr, L"RetVal", 2);
      return node.WriteToString(result);
    });
    EXPECT_EQ(CString(answer) == L"eOk", deskdraw::DefineStoreyTable(project));
    std::unique_ptr<CNode> table(TreeItems::ReadFromString(input, 1));
    ASSERT_TRUE(table);
    std::vector<CString> names;
    for (const CNode* g = table->FindChild(L"Geschoss"); g; g = table->FindChild(L"Geschoss", g))
      names.push_back(g->GetStrLeafValue(nullptr, L"Name"));
    EXPECT_EQ((std::vector<CString>{L"EG", L"OG"}), names);  // the first section only
    const CNode* first = table->FindChild(L"Geschoss");
    EXPECT_DOUBLE_EQ(2.75, first->GetDblLeafValue(nullptr, L"EbeneOben"));
    EXPECT_EQ(nullptr, table->FindChild(L"Geschoss", first)->FindLeaf(L"EbeneOben"));
  }
  hostcmd::Unregister(L"OrtechSetGeschosse");
}

// Reconstructing the assignments: the pins and handles of the drawing, then
// the host's map of the building's old handles to new ones.
TEST_F(DrawingLinkTest, ReconstructAssignment) {
  CProjekt& project = s->app.Document()->Project();
  CProElement& storey = Storey();
  storey.Data().SetStrLeafValue(nullptr, L"Pin", L"P-17");
  CProElement* room = storey.AddChild(kHtRoomType, L"Bad");
  CAcadElement::setHandle2D(*room, L"1F0");
  CProElement* other = storey.AddChild(kHtRoomType, L"Flur");
  EXPECT_FALSE(deskdraw::CanReconstructAssignment());
  auto answer = [](std::vector<std::vector<std::pair<const wchar_t*, const wchar_t*>>> rows) {
    CNode node(L"Result");
    for (const auto& row : rows) {
      CNode* a = node.AddChild(L"Zuordnung");
      for (auto [k, v] : row) a->SetStrLeafValue(nullptr, k, v);
    }
    CString text;
    node.WriteToString(text);
    return text;
  };
  hostcmd::Register(L"OrtechGetPinAndHandle", [&](const CString& in, CString& result) {
    EXPECT_TRUE(in.IsEmpty());
    result = answer({{{L"Pin", L"P-17"}, {L"Handle", L"2A"}, {L"Art", L"3D"}},
                     {{L"Pin", L"P-99"}, {L"Handle", L"FF"}},  // no such element
                     {{L"Pin", L"P-17"}}});                    // no handle
    return true;
  });
  EXPECT_TRUE(deskdraw::CanReconstructAssignment());
  CString mapInput;
  hostcmd::Register(L"OrtechDwgHdlMap", [&](const CString& in, CString& result) {
    mapInput = in;
    result = answer({{{L"Alt", L"1f0"}, {L"Handle", L"3B"}}});
    return true;
  });
  EXPECT_EQ(2, deskdraw::ReconstructAssignment(project));
  EXPECT_EQ(L"2A", CAcadElement::findHandle3D(&storey, false));
  EXPECT_EQ(L"", CAcadElement::findHandle2D(&storey, false));
  EXPECT_EQ(L"3B", CAcadElement::findHandle2D(room, false));
  EXPECT_EQ(L"", CAcadElement::findHandle2D(other, false));
  // The map was asked with the building as it stood then.
  EXPECT_GE(mapInput.Find(L"P-17"), 0);
  EXPECT_GE(mapInput.Find(L"1F0"), 0);
  hostcmd::Unregister(L"OrtechGetPinAndHandle");
  hostcmd::Unregister(L"OrtechDwgHdlMap");
}

}  // namespace
}  // namespace desktest
