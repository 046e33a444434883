// Layer groups: the layers of the drawing variable up to its first empty
// part, the defaults for a missing or empty variable.
#include <gtest/gtest.h>

#include <netcommon/CadInterface.h>

#include "VariableStoreWrapper.h"
#include "netframework/NetModule.h"
#include "netframework/vxNetLayerGruppe.h"

namespace {

// The comma is added only once the text has content, so the list A, B, C gives "A,B,C" and an
// empty list gives an empty string.
CString Joined(const CStringList& list) {
  CString s;
  for (POSITION pos = list.GetHeadPosition(); pos;) s += (s.IsEmpty() ? L"" : L",") + list.GetNext(pos);
  return s;
}

class LayerGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetModuleIdentity id;
    id.moduleNumber = 2;
    SetNetModuleIdentity(id);
    CadInterface::Set(&cad);
    defaults.AddTail(L"TW_TEXT");
    defaults.AddTail(L"TW_BESCHRIFTUNG");
  }
  // The interface was given the address of a fixture member, so it is cleared before that member
  // goes away.
  void TearDown() override { CadInterface::Set(nullptr); }

  VariableStoreWrapper cad;
  CStringList defaults;
};

TEST_F(LayerGroupTest, LayersOfTheVariableOrTheDefaults) {
  struct Case {
    const wchar_t* stored;  // null: no variable
    bool init, read, defaults;
    const wchar_t* layers;
  };
  // An empty variable falls back to the defaults, but ";A" does not: its first part is empty, so
  // init answers false, loadLayers still succeeds and the group ends up with no layers.
  const Case cases[] = {
      {nullptr, false, false, true, L"TW_TEXT,TW_BESCHRIFTUNG"},
      {L"", true, true, true, L"TW_TEXT,TW_BESCHRIFTUNG"},
      {L"A", true, true, false, L"A"},
      {L"A;B;C", true, true, false, L"A,B,C"},
      {L"A;B;", true, true, false, L"A,B"},
      {L"A;;B", true, true, false, L"A"},
      {L";A", false, true, false, L""},
  };
  for (const Case& c : cases) {
    // A store for each row keeps one row's variable out of the next.
    VariableStoreWrapper fresh;
    CadInterface::Set(&fresh);
    if (c.stored) fresh.storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"LAYER_TW_TEXT", c.stored, 2);
    vxNetLayerGruppe group;
    EXPECT_EQ(group.init(L"Texte", L"LAYER_TW_TEXT", defaults), c.init) << (c.stored ? c.stored : L"-");
    EXPECT_EQ(group.loadLayers(), c.read);
    EXPECT_EQ(group.usesDefaults(), c.defaults);
    CStringList layers;
    // The old entry shows that passing true empties the list first; otherwise the second row after
    // the defaults would give "old,A".
    layers.AddTail(L"old");
    group.getLayers(layers, true);
    EXPECT_EQ(Joined(layers), CString(c.layers)) << (c.stored ? c.stored : L"-");
  }
  // The last row's store is gone by now, so the interface must point at the fixture's store again.
  CadInterface::Set(&cad);
}

TEST_F(LayerGroupTest, NewDefaultsAreTakenAndAppended) {
  vxNetLayerGruppe group;
  EXPECT_TRUE(group.usesDefaults());
  EXPECT_FALSE(group.init(L"Texte", L"LAYER_TW_TEXT", defaults));  // no variable
  CStringList other;
  other.AddTail(L"X");
  // With no variable present the answer is false, yet the new default is taken, as the next calls
  // show.
  EXPECT_FALSE(group.setDefaultLayers(other));
  CStringList out;
  out.AddTail(L"kept");
  EXPECT_TRUE(group.getLayers(out, false));
  EXPECT_EQ(Joined(out), CString(L"kept,X"));
  group.getDefaultLayers(out, true);
  EXPECT_EQ(Joined(out), CString(L"X"));
  EXPECT_EQ(group.getName(), CString(L"Texte"));
}

}  // namespace
