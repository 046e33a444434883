// Framework layer sets of the CAD wrapper.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "BridgeFixture.h"
#include "arx/arx.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Handles.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/MediumGroups.h"

extern "C" CADWrapper* getCADInstance();

namespace {

// The medium groups of the network modules as the plug-in registers them.
struct Group {
  const wchar_t* key;
  const wchar_t* trade;
  std::vector<std::pair<const wchar_t*, const wchar_t*>> attributes;
};
const Group kGroups[] = {
    {L"MG_HE", L"H", {{L"VL", L"VL;VLHK"}, {L"RL", L"RL;RLHK"}}},
    {L"MG_KA", L"K", {{L"VK", L"VLK;VLHK"}, {L"RK", L"RLK;RLHK"}}},
    {L"MG_TW",
     L"S",
     {{L"KW", L"TWK;TWKE;TWE;TWKR;TRW;FEL"}, {L"WW", L"TWW"}, {L"MW", L"TWM"}, {L"RW", L"TWR"}, {L"ZK", L"TWZ;TWZK"}}},
    {L"MG_AW", L"S", {{L"SW", L"SW;SWG;RW;RWG;RWN;MAW;DRL"}, {L"SWL", L"SWL"}}},
    {L"MG_KN",
     L"L",
     {{L"L", L"ZU1;ZU2;ZU3"},
      {L"ZUL", L"ZUL"},
      {L"ABL", L"ABL"},
      {L"UML", L"UML"},
      {L"FOL", L"FOL"},
      {L"AUL", L"AUL"}}},
    {L"MG_GAS", L"G", {{L"G", L"GAS"}}},
    {L"MG_SPR", L"B", {{L"B", L"SPR;FEL"}}},
};

class LayerSets : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    cad = getCADInstance();
    for (const Group& g : kGroups) registerGroup(g.key);
  }
  void TearDown() override {
    for (const Group& g : kGroups) CMediumGroups::GetInstance().RemoveGroup(g.key);
    EXPECT_EQ(db.numOpenObjects(), 0);
    acdbHostApplicationServices()->setWorkingDatabase(m_previous);
  }

  static void registerGroup(const wchar_t* key) {
    for (const Group& g : kGroups) {
      if (std::wstring(g.key) != key) continue;
      CMediumGroups::GetInstance().AddGroup(g.key, g.key, g.trade);
      for (auto [a, media] : g.attributes) CMediumGroups::GetInstance().AddAttribute(g.key, a, a, media);
    }
  }

  void addLayers(std::initializer_list<const wchar_t*> names, bool off = false) {
    AcDbLayerTable* t = nullptr;
    ASSERT_EQ(db.getLayerTable(t, AcDb::kForWrite), Acad::eOk);
    for (const wchar_t* n : names) {
      auto* r = new AcDbLayerTableRecord;
      r->setName(n);
      r->setIsOff(off);
      ASSERT_EQ(t->add(r), Acad::eOk);
      r->close();
    }
    t->close();
  }

  static std::vector<std::wstring> toVector(const CStringList& list) {
    std::vector<std::wstring> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos).str());
    return out;
  }
  std::vector<std::wstring> set(int n) {
    CStringList list;
    EXPECT_TRUE(cad->getNetworkLayerNames(n, list, true)) << n;
    return toVector(list);
  }

  AcDbDatabase db;
  CADWrapper* cad = nullptr;

 private:
  AcDbDatabase* m_previous = nullptr;
};

using V = std::vector<std::wstring>;

TEST_F(LayerSets, DrinkingWaterSetsOfTheHouseLayers) {
  // The layers of the drinking-water house fixture and a few more.
  addLayers({L"EG__S__ROHRE_TWK", L"EG__S__ROHRE_TWW", L"OG__S__ROHRE_TWK", L"OG__S__ROHRE_TWW", L"EG__S__SYMBOLE_TWK",
             L"OG__S__SYMBOLE_TWK", L"EG__S__ZEICHNEN_TWK", L"EG__S__ZEICHNEN_TWZ", L"EG__H__ROHRE_VL",
             L"EG__S__ROHRE_SW", L"EG__S__SYT_"});
  // Cold water: drawing parts "ZEICHNEN" then "ROHRE", media of "KW" in order.
  EXPECT_EQ(set(4), (V{L"EG__S__ZEICHNEN_TWK", L"EG__S__ROHRE_TWK", L"OG__S__ROHRE_TWK"}));
  EXPECT_EQ(set(5), (V{L"EG__S__ROHRE_TWW", L"OG__S__ROHRE_TWW"}));
  EXPECT_EQ(set(7), (V{L"EG__S__ZEICHNEN_TWZ"}));
  EXPECT_EQ(set(6), V{});
  // All of drinking water: symbols of every trade first, then the parts of
  // trade S (symbols, pipes, devices, then the symbol components).
  EXPECT_EQ(set(3), (V{L"EG__S__SYT_", L"EG__S__SYMBOLE_TWK", L"OG__S__SYMBOLE_TWK", L"EG__S__ROHRE_TWK",
                       L"OG__S__ROHRE_TWK", L"EG__S__ROHRE_TWW", L"OG__S__ROHRE_TWW", L"EG__S__SYT_"}));
  EXPECT_EQ(set(10), (V{L"EG__S__ROHRE_SW"}));
  // Without the drinking-water module its media are not searched.
  CMediumGroups::GetInstance().RemoveGroup(L"MG_TW");
  EXPECT_EQ(set(4), V{});
  EXPECT_EQ(set(3), (V{L"EG__S__SYT_", L"EG__S__SYT_"}));
}

TEST_F(LayerSets, HeatingSetsAndTheirSecondTrade) {
  addLayers({L"EG__H__SYHS_VL", L"EG__H__ZEICHNEN_VL", L"EG__H__ROHRE_VL", L"EG__K__ZEICHNEN_VLHK",
             L"EG__K__ZEICHNEN_VL", L"EG__H__ROHRE_RL", L"EG__H__GERAET_", L"EG__S__SYHS_"});
  // Set 0: a layer found by both collections is listed twice.
  EXPECT_EQ(set(0), (V{L"EG__H__SYHS_VL", L"EG__S__SYHS_", L"EG__H__ROHRE_VL", L"EG__H__ROHRE_RL", L"EG__H__GERAET_",
                       L"EG__H__SYHS_VL"}));
  // Set 1: the first collection in trade H, the second in trade K with the
  // same media ("MG_KA" has no attribute "VLHK").
  EXPECT_EQ(set(1), (V{L"EG__H__ZEICHNEN_VL", L"EG__H__ROHRE_VL", L"EG__K__ZEICHNEN_VL", L"EG__K__ZEICHNEN_VLHK"}));
  EXPECT_EQ(set(2), (V{L"EG__H__ROHRE_RL"}));
  // Without 3D pipe layers only the drawing component is searched.
  ASSERT_NE(cad->storeIntVariable(CADWrapper::enModuletype(1), L"HZ_3DKONSLAYER", 0, 0), 0);
  EXPECT_EQ(set(1), (V{L"EG__H__ZEICHNEN_VL", L"EG__K__ZEICHNEN_VL", L"EG__K__ZEICHNEN_VLHK"}));
}

TEST_F(LayerSets, AirDuctAndSprinklerSets) {
  addLayers({L"EG__L__SYMBOLE_ZU1", L"EG__L__GERAET_ABL", L"EG__L__ZEICHNEN_ZU01", L"EG__L__KANAL_ZU01",
             L"EG__B__ROHRE_SPR", L"EG__B__SYMBOLE_"});
  EXPECT_EQ(set(19), (V{L"EG__L__SYMBOLE_ZU1"}));
  ASSERT_NE(cad->storeIntVariable(CADWrapper::enModuletype(4), L"KANAL_3DKONSLAYER", 1, 0), 0);
  EXPECT_EQ(set(19), (V{L"EG__L__SYMBOLE_ZU1", L"EG__L__GERAET_ABL"}));
  EXPECT_EQ(set(21), (V{L"EG__L__ZEICHNEN_ZU01", L"EG__L__KANAL_ZU01"}));
  // The numbered supply airs are searched without the air-duct group too.
  CMediumGroups::GetInstance().RemoveGroup(L"MG_KN");
  EXPECT_EQ(set(21), (V{L"EG__L__ZEICHNEN_ZU01", L"EG__L__KANAL_ZU01"}));
  EXPECT_EQ(set(19), V{});
  // Sprinklers: no symbol list, so only the second collection finds layers.
  EXPECT_EQ(set(17), (V{L"EG__B__SYMBOLE_", L"EG__B__ROHRE_SPR"}));
  EXPECT_EQ(set(18), (V{L"EG__B__ROHRE_SPR"}));
}

TEST_F(LayerSets, SetsOutsideTheRange) {
  addLayers({L"EG__S__ROHRE_TWK"});
  for (int n : {-1, 24}) {
    CStringList list;
    list.AddTail(L"alt");
    EXPECT_FALSE(cad->getNetworkLayerNames(n, list, false));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(cad->getNetworkLayerNames(n, list, true));
    EXPECT_EQ(list.GetCount(), 0);
  }
  // Without clearing, names are added after the old ones.
  CStringList list;
  list.AddTail(L"alt");
  EXPECT_TRUE(cad->getNetworkLayerNames(4, list, false));
  EXPECT_EQ(toVector(list), (V{L"alt", L"EG__S__ROHRE_TWK"}));
}

TEST_F(LayerSets, TextRoofAndFormatLayers) {
  addLayers({L"EG__S__TEXTE_", L"EG__S__TEXTE_TW_", L"EG__S__TEXTE_TWK", L"EG__H__TEXTE_", L"EG__S__DACH_",
             L"EG__B__RAUMKONT_", L"EG__S__DACH_SW"});
  // The component "TEXTE_TW" is made by the first call of the text layer of
  // drinking water (index 4), once.
  auto* comps = vxKomponentenManager::instance();
  EXPECT_TRUE(comps->getAtDictkuerzel(L"TEXTE_TW").isNull());
  EXPECT_EQ(cad->getComponentTextLayerName(4), CString(L"__S__TEXTE_TW_"));
  AcDbObjectId rec = comps->getAtDictkuerzel(L"TEXTE_TW");
  ASSERT_FALSE(rec.isNull());
  vxKomponenteRecord* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, rec, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(r->getColorIndex(), 7);
  EXPECT_EQ(r->getLineWeight(), AcDb::kLnWtByLwDefault);
  EXPECT_EQ(r->getLayerkuerzel(), CString(L"TEXTE_TW"));
  EXPECT_EQ(r->getBezeichnung(), CString(L"Texte TW"));
  r->close();
  const int count = comps->getCount();
  EXPECT_EQ(cad->getComponentTextLayerName(4), CString(L"__S__TEXTE_TW_"));
  EXPECT_EQ(comps->getCount(), count);
  EXPECT_EQ(cad->getComponentTextLayerName(0), CString(L"__H__TEXTE_"));
  EXPECT_EQ(cad->getComponentTextLayerName(2), CString(L"__S__TEXTE_AW_"));
  EXPECT_EQ(cad->getComponentTextLayerName(9), CString(L"____TEXTE_"));

  CStringList list;
  EXPECT_TRUE(cad->getTextLayerNames(2, list, true));
  EXPECT_EQ(toVector(list), (V{L"EG__S__TEXTE_TW_", L"EG__S__TEXTE_", L"EG__S__TEXTE_TWK"}));
  EXPECT_TRUE(cad->getTextLayerNames(1, list, true));
  EXPECT_EQ(toVector(list), (V{L"EG__H__TEXTE_"}));
  EXPECT_FALSE(cad->getTextLayerNames(6, list, true));
  EXPECT_EQ(list.GetCount(), 0);

  EXPECT_TRUE(cad->getRoofLayerNames(list, nullptr));
  EXPECT_EQ(toVector(list), (V{L"EG__S__DACH_"}));
  EXPECT_TRUE(cad->getRoofLayerNames(list, L"RAUMKONT"));
  EXPECT_EQ(toVector(list), (V{L"EG__B__RAUMKONT_"}));
  EXPECT_FALSE(cad->getRoofLayerNames(list, L"dach"));
  EXPECT_EQ(list.GetCount(), 0);

  EXPECT_EQ(cad->getFormatLayerName(), CString(L"____@FORMAT_"));
}

TEST_F(LayerSets, LayerNamesAndMediumOfALayer) {
  addLayers({L"EG__S__ROHRE_TWK", L"EG__S__ROHRE_TWW"});
  addLayers({L"AUS"}, true);
  CStringList list;
  ASSERT_TRUE(cad->getLayerNames(list, false));
  EXPECT_EQ(toVector(list), (V{L"0", L"EG__S__ROHRE_TWK", L"EG__S__ROHRE_TWW"}));
  ASSERT_TRUE(cad->getLayerNames(list, true));
  EXPECT_EQ(list.GetCount(), 4);
  // Frozen or missing layers stay in the list in this host.
  list.AddTail(L"GIBTESNICHT");
  cad->removeFrozenLayers(list);
  EXPECT_EQ(list.GetCount(), 5);

  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  line->setLayer(L"EG__S__ROHRE_TWK");
  AcDbObjectId lineId;
  ASSERT_EQ(ms->appendAcDbEntity(lineId, line), Acad::eOk);
  line->close();
  auto* other = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  other->setLayer(L"AUS");
  AcDbObjectId otherId;
  ASSERT_EQ(ms->appendAcDbEntity(otherId, other), Acad::eOk);
  other->close();
  ms->close();
  EXPECT_EQ(cad->getMediumNameOfLayer(handleStringFromObjId(lineId)), CString(L"Trinkwasser kalt (PWC)"));
  EXPECT_EQ(cad->getMediumNameOfLayer(handleStringFromObjId(otherId)), CString());
  EXPECT_EQ(cad->getMediumNameOfLayer(L"0"), CString());
}

}  // namespace

namespace {

// The drinking-water house drawing opened by the host: its layers follow the
// framework form, and the drawing, read without framework records, gets the
// default ones, which the saved drawing keeps.
class LayerSetsOfTheHouse : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    CMediumGroups& groups = CMediumGroups::GetInstance();
    m_registered = groups.AddGroup(L"MG_TW", L"Rodevuze Trinkwasser", L"S") == 1;
    groups.AddAttribute(L"MG_TW", L"KW", L"Kaltwasser", L"TWK;TWKE;TWE;TWKR;TRW;FEL");
    groups.AddAttribute(L"MG_TW", L"WW", L"Warmwasser", L"TWW");
  }
  void TearDown() override {
    if (m_registered) CMediumGroups::GetInstance().RemoveGroup(L"MG_TW");
    BridgeFixture::TearDown();
  }
  std::vector<std::wstring> set(int n) {
    CStringList list;
    EXPECT_TRUE(cad->getNetworkLayerNames(n, list, true));
    std::vector<std::wstring> names;
    for (POSITION pos = list.GetHeadPosition(); pos;) names.push_back(list.GetNext(pos).str());
    return names;
  }

 private:
  bool m_registered = false;
};

TEST_F(LayerSetsOfTheHouse, ColdAndHotWaterLayersAndTheSavedFramework) {
  EXPECT_EQ(set(4), (V{L"EG__S__ROHRE_TWK", L"OG__S__ROHRE_TWK"}));
  EXPECT_EQ(set(5), (V{L"EG__S__ROHRE_TWW", L"OG__S__ROHRE_TWW"}));
  // The house has storey parts in its layer names but no storey records.
  CStringArray storeys;
  EXPECT_FALSE(cad->getStoreyNames(storeys));
  for (auto [key, name, layerKey] : {std::tuple{L"00", L"Erdgeschoss", L"EG"}, {L"01", L"Obergeschoss", L"OG"}}) {
    auto* rec = new vxGeschossRecord;
    rec->set(name, layerKey, 3000, 100, 0, 200, 1);
    ASSERT_EQ(vxGeschossManager::instance()->add(key, rec, db()), Acad::eOk);
  }
  ASSERT_TRUE(saveAndReopen());
  EXPECT_EQ(set(4), (V{L"EG__S__ROHRE_TWK", L"OG__S__ROHRE_TWK"}));
  ASSERT_TRUE(cad->getStoreyNames(storeys));
  ASSERT_EQ(storeys.GetSize(), 2);
  EXPECT_EQ(storeys[1], CString(L"Obergeschoss"));
  // A pipe of the upper floor: its medium and its storey.
  for (AcDbObjectId id : modelSpaceIds()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    const std::wstring layer = ent->layer();
    ent->close();
    if (layer != L"OG__S__ROHRE_TWW") continue;
    EXPECT_EQ(cad->getMediumNameOfLayer(handleOf(id)), CString(L"Trinkwasser warm (PWH)"));
    EXPECT_EQ(FrameworkHelpers::DecomposeLayerPartDKey(layer.c_str(), vxFrameworkManager::kGeschoss, db()),
              CString(L"01"));
    break;
  }
  EXPECT_EQ(db()->numOpenObjects(), 0);
}

}  // namespace
