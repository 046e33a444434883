// The module-object base: its slot order, the one-time initialisation from
// several threads, the text helpers and the network as text, over an
// in-memory module access object.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>
#include <corebase/DataTree.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "VariableStoreWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/KdRnModuleExports.h"
#include "netframework/NetModuleAccess.h"

namespace {

template <class MemberPtr>
long virtualSlotOf(MemberPtr pmf) {
  struct Representation {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  } rep;
  static_assert(sizeof(MemberPtr) == sizeof(Representation));
  std::memcpy(&rep, &pmf, sizeof rep);
#if defined(__arm__) || defined(__aarch64__)
  if ((rep.adj & 1) == 0) return -1;
  return long(rep.ptr / sizeof(void*));
#else
  if ((rep.ptr & 1) == 0) return -1;
  return long((rep.ptr - 1) / sizeof(void*));
#endif
}

#define VX_SLOT(n, op) \
  { n, #op, virtualSlotOf(&CKdRnModuleExports::op) }

struct SlotEntry {
  int slot;
  const char* name;
  long actual;
};

// The destructor takes the first two slots (complete and deleting).
TEST(KdRnModuleExportsSlots, OperationsKeepTheirOrder) {
  const SlotEntry contract[] = {
      VX_SLOT(2, editBauteil),          VX_SLOT(3, getRohrsystemName),
      VX_SLOT(4, getRohrDimensionen),   VX_SLOT(5, setDefaultRohrsystem),
      VX_SLOT(6, setDeaktivierteRohre), VX_SLOT(7, setLabelBlocks),
      VX_SLOT(8, setLabelTextHeight),   VX_SLOT(9, resetNetwork),
      VX_SLOT(10, getPrintThemes),      VX_SLOT(11, exportStuecklisteAsd),
      VX_SLOT(12, exportStueckliste),   VX_SLOT(13, fillKatalogCombo),
      VX_SLOT(14, setKatalog),          VX_SLOT(15, ensureInitialized),
      VX_SLOT(16, exportNetToString),   VX_SLOT(17, isBauteilKind),
      VX_SLOT(18, getLabelRef),         VX_SLOT(19, setLabelRef),
      VX_SLOT(20, getLabelsFolder),     VX_SLOT(21, initialize),
      VX_SLOT(22, setSettingsString),   VX_SLOT(23, normalizeSettingsString),
      VX_SLOT(24, selectRohrsystem),    VX_SLOT(25, getRohrsysteme),
      VX_SLOT(26, runCalculation),      VX_SLOT(27, isNetCaptured),
      VX_SLOT(28, runLabelling),        VX_SLOT(29, onDocumentActivated),
      VX_SLOT(30, onDocumentClosed),
  };
  for (const SlotEntry& e : contract) EXPECT_EQ(e.actual, e.slot) << e.name;
  EXPECT_EQ(std::size(contract), 29u);  // with the destructor: 30 operations
}

// A module object whose initialisation waits for the test and answers as told.
class TestModule : public CKdRnModuleExports {
 public:
  std::atomic<int> calls{0};
  std::atomic<bool> release{true};
  bool answer = true;
  bool initialize() override {
    ++calls;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return answer;
  }
  void setSettingsString(const CString&) override {}
  bool normalizeSettingsString(CString&) override { return false; }
  bool selectRohrsystem(CWnd*, bool, int&, CString&) override { return false; }
  bool getRohrsysteme(int&, int&, CString&, CString&) override { return false; }
  void runCalculation() override {}
  bool isNetCaptured() override { return false; }
  bool runLabelling() override { return false; }
  bool onDocumentActivated(const CString&) override { return false; }
  bool onDocumentClosed(const CString&) override { return false; }
};

TEST(KdRnModuleExportsInit, ConcurrentCallersShareOneSlowInitialisation) {
  TestModule module;
  module.release = false;
  EXPECT_TRUE(module.ensureInitialized(false));  // answers at once, the worker runs
  std::vector<std::thread> callers;
  std::atomic<int> trueAnswers{0};
  for (int i = 0; i < 4; ++i)
    callers.emplace_back([&module, &trueAnswers, i] {
      if (module.ensureInitialized(i % 2 == 0)) ++trueAnswers;
    });
  // The worker may start late on a loaded machine: wait for it, then give the callers time to
  // start a second initialisation if they would.
  for (int waited = 0; module.calls.load() == 0 && waited < 10000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(module.calls.load(), 1);
  module.release = true;
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(trueAnswers.load(), 4);
  EXPECT_EQ(module.calls.load(), 1);
  EXPECT_TRUE(module.ensureInitialized(true));
  EXPECT_EQ(module.calls.load(), 1);
}

TEST(KdRnModuleExportsInit, AFailedInitialisationIsReportedByTheNextCallerThatWaits) {
  CScriptedDriver user;
  user.Answer(IDOK, L"nicht initialisiert");
  CUserInteractionDriverScope scope(user);
  TestModule module;
  module.answer = false;
  module.release = false;
  EXPECT_TRUE(module.ensureInitialized(false));
  std::thread later([&module] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    module.release = true;
  });
  EXPECT_FALSE(module.ensureInitialized(false));  // waits, then reports on this thread
  later.join();
  EXPECT_EQ(user.Messages().size(), 1u);
  EXPECT_EQ(module.initializedFlag(), 0);
  module.answer = true;
  EXPECT_TRUE(module.ensureInitialized(true));  // a later call tries again
  EXPECT_EQ(module.calls.load(), 2);
}

TEST(KdRnModuleExportsInit, SynchronousCallAnswersTheInitialisation) {
  TestModule module;
  module.answer = false;
  EXPECT_FALSE(module.ensureInitialized(true));
  module.answer = true;
  EXPECT_TRUE(module.ensureInitialized(true));
  EXPECT_TRUE(module.ensureInitialized(false));
  EXPECT_EQ(module.calls.load(), 2);
}

TEST(SplitTextTest, Table) {
  struct Case {
    const wchar_t* text;
    const wchar_t* separator;
    std::vector<CString> parts;
  } cases[] = {
      {L"a|b|c", L"|", {L"a", L"b", L"c"}},
      {L"", L"|", {}},
      {L"a|", L"|", {L"a"}},  // no empty part at the end
      {L"a||b", L"|", {L"a", L"", L"b"}},
      {L"|a", L"|", {L"", L"a"}},
      {L"abc", L"", {}},  // no separator: nothing
      {L"a;;b;;", L";;", {L"a", L"b"}},
      {L"single", L"|", {L"single"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.text).GetString());
    CStringArray parts;
    parts.Add(L"old");
    EXPECT_EQ(SplitText(c.text, c.separator, parts), static_cast<int>(c.parts.size()));
    std::vector<CString> got;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) got.push_back(parts[i]);
    EXPECT_EQ(got, c.parts);
  }
}

// The in-memory module: a captured network of two components, one
// installation with one flow path and one section.
class MemoryAccess : public CNetModuleAccess {
 public:
  int components[2] = {0, 0};
  int connections[3] = {0, 0, 0};
  int installation = 0, flowPath = 0, section = 0;
  bool captured = true;
  CString catalog = L"RN_USER";

  bool hasSettings() const override { return true; }
  void setDefaultPipeSystem(bool, const CString&) override {}
  void setDeactivatedPipes(const CString&) override {}
  CString catalogKey() const override { return catalog; }
  void setCatalog(const CString& key, const CString&) override { catalog = key; }
  void setNetworkState(int) override {}
  DimTabBufferClass* pipeTableBuffer() override { return nullptr; }
  const CatalogEntryArray* catalogEntries() const override { return nullptr; }
  bool isNetworkCaptured() const override { return captured; }
  bool snapshotNetwork(NetSnapshot& out) const override {
    out.components.push_back({&components[0], L"1A", {{&connections[0], 1, 2.5, 0, true, L"2B"}}});
    out.components.push_back(
        {&components[1], L"2B", {{&connections[1], 1, 2.5, 0, true, L"1A"}, {&connections[2], -3, 0, 1e3, false, {}}}});
    out.installations.push_back({&installation, {{&flowPath, {{&section, {&components[0], &components[1]}}}}}});
    return true;
  }
  void* installationToPrint() const override { return nullptr; }
  void setInstallationToPrint(void*) override {}
  void fillInstallationCombo(CComboBox*, bool) override {}
  CString installationDisplayName(void*) const override { return CString(); }
  int openErrorsAndWarnings() const override { return 0; }
  CString componentId(const vxNetBauteil*) const override { return CString(); }
  void flowPathComponentIds(const vxNetFliessweg*, ReportElementIds&) const override {}
  bool describeComponent(const vxNetBauteil* c, int& type, bool& netEnd) const override {
    type = reinterpret_cast<std::uintptr_t>(c) == 1 ? 105 : 104;
    netEnd = false;
    return c != nullptr;
  }
  void showInDrawing(vxNetBauteil*, vxNetTeilstrecke*, vxNetFliessweg*) override {}
  void reportLocationExtents(vxNetFliessweg*, vxNetTeilstrecke*, vxNetBauteil*, const vxBasePoint3d&,
                             vxBaseExtents&) override {}
  std::unique_ptr<CNetComponentAccess> createComponent(const CString&) override { return nullptr; }
  void exportBillOfMaterials(const CString&, const CString&) override {}
  void exportBillOfMaterials(CASCIIExport&) override {}
  bool reloadProjectData(const CString&) override { return true; }
};

class ModuleAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNetModuleAccess(&access);
    CadInterface::Set(&cad);
  }
  void TearDown() override {
    SetNetModuleAccess(nullptr);
    CadInterface::Set(nullptr);
  }
  MemoryAccess access;
  VariableStoreWrapper cad;
  TestModule module;
};

TEST_F(ModuleAccessTest, NetworkTextLinksEntriesByOpaqueKeysWithTenDigitCoordinates) {
  CString text;
  ASSERT_TRUE(module.exportNetToString(text));
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(text));
  ASSERT_TRUE(tree);
  CNode* bauteile = tree->FindChild(L"Bauteile");
  ASSERT_TRUE(bauteile);
  CNode* first = bauteile->GetChild(0);
  CNode* second = bauteile->GetChild(1);
  EXPECT_EQ(first->FindLeaf(L"Id")->GetOnlyValue(), L"1A");
  EXPECT_EQ(first->FindLeaf(L"Ptr")->GetOnlyValue(), L"1");
  EXPECT_EQ(first->FindChild(L"Ans")->FindLeaf(L"Ptr")->GetOnlyValue(), L"2");
  EXPECT_EQ(first->FindChild(L"Ans")->FindLeaf(L"Pos")->GetRawData(), L"1.0000000000:2.5000000000:0.0000000000");
  EXPECT_EQ(first->FindChild(L"Ans")->FindLeaf(L"ConnId")->GetOnlyValue(), L"2B");
  EXPECT_EQ(second->FindLeaf(L"Ptr")->GetOnlyValue(), L"3");
  CNode* open = second->GetChild(1);
  EXPECT_EQ(open->FindLeaf(L"ConnId"), nullptr);
  EXPECT_EQ(open->FindLeaf(L"Pos")->GetRawData(), L"-3.0000000000:0.0000000000:1000.0000000000");
  // The section names the same components by the same keys; no address leaks.
  CNode* ts = tree->FindChild(L"Anlagen")->FindChild(L"Anl")->FindChild(L"Fl")->FindChild(L"Ts");
  ASSERT_TRUE(ts);
  EXPECT_EQ(ts->GetChild(0)->FindLeaf(L"Ptr")->GetOnlyValue(), L"1");
  EXPECT_EQ(ts->GetChild(1)->FindLeaf(L"Ptr")->GetOnlyValue(), L"3");
  CString address;
  address.Format(L"%x", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&access.components[0])));
  EXPECT_EQ(text.Find(address), -1);
}

TEST_F(ModuleAccessTest, WithoutAccessOrNetworkOperationsAnswerAsForAMissingNetwork) {
  CString text;
  access.captured = false;
  EXPECT_FALSE(module.exportNetToString(text));
  SetNetModuleAccess(nullptr);
  EXPECT_FALSE(module.exportNetToString(text));
  CString label;
  EXPECT_FALSE(module.getLabelRef(L"1A", label));
  EXPECT_FALSE(module.setLabelRef(L"1A", L"2"));
  EXPECT_FALSE(module.editBauteil(L"1A", nullptr));
  EXPECT_FALSE(module.isBauteilKind(reinterpret_cast<vxNetBauteil*>(1), 3));
  CString name;
  EXPECT_FALSE(module.getRohrsystemName(false, 0, name));
}

TEST_F(ModuleAccessTest, ComponentKindsAndPipeSystemList) {
  auto* tPiece = reinterpret_cast<vxNetBauteil*>(1);
  EXPECT_TRUE(module.isBauteilKind(tPiece, 3));
  EXPECT_FALSE(module.isBauteilKind(tPiece, 2));
  EXPECT_FALSE(module.isBauteilKind(tPiece, 5));
  EXPECT_FALSE(module.isBauteilKind(nullptr, 3));
  module.setDeaktivierteRohre(L"A|B|A|", L"x");
  EXPECT_TRUE(module.setDefaultRohrsystem(true, 1));
  CString value;
  cad.getStringVariable(CADWrapper::enModuletype(2), L"TW_DEFAULTSTARR", value, 0);
  EXPECT_EQ(value, L"B");
  EXPECT_FALSE(module.setDefaultRohrsystem(true, 2));  // beyond the list
  EXPECT_FALSE(module.setDefaultRohrsystem(true, -1));
  module.setDeaktivierteRohre(L"", L"");
  EXPECT_FALSE(module.setDefaultRohrsystem(false, 0));  // the list was emptied
}

}  // namespace
