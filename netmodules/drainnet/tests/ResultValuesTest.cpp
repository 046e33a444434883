// Result values shown from the calculated sections and drains: the static flow pressure and the
// run length between venting points in the colour display, a gully's capacity at its damming
// height in the fixtures printout, against values worked by hand; the label units of the
// components' label tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <corebase/DataTree.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelInfo.h>
#include <netframework/model/DisplayColor.h>

#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "VariableStoreWrapper.h"
#include "drainnet/AwAblauf.h"
#include "drainnet/AwColorDisplay.h"
#include "drainnet/AwLabelUnits.h"
#include "drainnet/AwLabels.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/C12056Config.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

// A namespace of its own: the test sources share unity batches.
namespace aw_result_values_test {

std::string Narrow(const CString& text) { return text.ToUtf8(); }

// One section of one pipe with its medium.
struct OnePipe {
  std::unique_ptr<vxNetTeilstrecke> section = std::make_unique<vxNetTeilstrecke>();
  std::unique_ptr<AwBauteilFrame> pipe = Part(AW_ROHR, 2);
  explicit OnePipe(int medium) { section->getTsDaten().medium = static_cast<int16_t>(medium); }
};

const CDataTree* Child(const CDataTree* node, const wchar_t* name) {
  for (int i = 0; node && i < node->GetChildCount(); ++i)
    if (node->GetChild(i)->GetName() == name) return node->GetChild(i);
  return nullptr;
}

// The display's values on the scale: their least and greatest.
std::pair<double, double> Range(const vxDisplayColor& display) {
  double least = 0.0, greatest = 0.0;
  display.getValueRange(least, greatest);
  return {least, greatest};
}

// "CLR_PRESSURE" on the siphonic network: a siphonic section's static flow pressure of −12,345 Pa
// is −123.45 mbar on the scale; a section below the relief transition and a gravity section are
// grey.
TEST(AwColorValues, StaticFlowPressureOfTheSiphonicPart) {
  AwConfigScope settings;
  vxDisplayColor& display = GetDisplayColor();
  display.netKind = L"DEW";
  display.initColorData();
  SColorData* entry = display.findColorData(L"CLR_PRESSURE");
  ASSERT_NE(entry, nullptr);
  vxAwColorDataDlg dialog;
  OnePipe siphonic(AW_MED_DRUCKENTWAESSERUNG), relief(AW_MED_DRUCKENTWAESSERUNG), gravity(AW_MED_REGEN);
  siphonic.section->setStaticFlowPressure(-12345.0);
  relief.section->setStaticFlowPressure(-500.0);
  relief.section->setEntspannungsstrecke(true);
  display.clearObjectData();
  dialog.fillColorDataEntries(entry, siphonic.section.get(), siphonic.pipe.get());
  ASSERT_EQ(display.getDoubleDataCount(), 1);
  EXPECT_DOUBLE_EQ(Range(display).first, -123.45);
  EXPECT_DOUBLE_EQ(Range(display).second, -123.45);
  EXPECT_FALSE(display.hasNonUsedData());
  for (OnePipe* grey : {&relief, &gravity}) {
    display.clearObjectData();
    dialog.fillColorDataEntries(entry, grey->section.get(), grey->pipe.get());
    EXPECT_EQ(display.getDoubleDataCount(), 0);
    EXPECT_TRUE(display.hasNonUsedData());
    EXPECT_EQ(display.firstNonUsedColor(), 0xB7B7B7u);
  }
  display.clearObjectData();
  display.netKind.Empty();
  display.initColorData();
}

// "CLR_DISTANCE_DROPPIPES" under SP 30.13330: the run length L the preparation keeps at a section,
// 12.34 m and 12.36 m, gives the classes "12.3" and "12.4" with those rounded numbers; a section
// without a run length is grey.
TEST(AwColorValues, RunLengthBetweenVentingPoints) {
  AwConfigScope settings;
  settings.config.verfahren = 3;
  vxDisplayColor& display = GetDisplayColor();
  display.initColorData();
  SColorData* entry = display.findColorData(L"CLR_DISTANCE_DROPPIPES");
  ASSERT_NE(entry, nullptr);
  vxAwColorDataDlg dialog;
  OnePipe first(AW_MED_SCHMUTZ), second(AW_MED_SCHMUTZ), none(AW_MED_SCHMUTZ);
  first.section->getSnipDaten().runLength = 12.34;
  second.section->getSnipDaten().runLength = 12.36;
  display.clearObjectData();
  dialog.fillColorDataEntries(entry, first.section.get(), first.pipe.get());
  dialog.fillColorDataEntries(entry, second.section.get(), second.pipe.get());
  EXPECT_FALSE(display.hasNonUsedData());
  CArray<CDiskreteData*, CDiskreteData*> classes;
  display.getDistinctDiskreteData(classes);
  ASSERT_EQ(classes.GetSize(), 2);
  EXPECT_EQ(Narrow(classes[0]->text), "12.4");
  EXPECT_DOUBLE_EQ(classes[0]->value, 12.4);
  EXPECT_EQ(Narrow(classes[1]->text), "12.3");
  EXPECT_DOUBLE_EQ(classes[1]->value, 12.3);
  display.clearObjectData();
  dialog.fillColorDataEntries(entry, none.section.get(), none.pipe.get());
  EXPECT_TRUE(display.hasNonUsedData());
  display.clearObjectData();
  settings.config.verfahren = 0;
  display.initColorData();
}

// "QRM" of the fixtures printout: a gully's capacity at its damming height. Without a curve the
// capacity grows with the water level as Q = Qmax · h / 35 mm, held at Qmax: 10 l/s at 20 mm gives
// 10 · 20 / 35 = 5.71 → "5.7", at 35 mm and 50 mm "10.0". With the curve 2.0 l/s at 10 mm and
// 6.0 l/s at 30 mm, 20 mm lies halfway: 4.0 l/s. A gully of no capacity gets an empty text.
TEST(AwPrintValues, GullyCapacityAtItsDammingHeight) {
  AwConfigScope settings;
  settings.config.netState = 2;
  VariableStoreWrapper host;
  CadInterface::Set(&host);
  struct Case {
    int backwater;
    float maximum;
    const wchar_t* curve;
    const char* qrm;
  };
  const Case cases[] = {
      {20, 10.0f, L"", "5.7"}, {35, 10.0f, L"", "10.0"}, {50, 10.0f, L"", "10.0"}, {20, 10.0f, L"2.0;10;6.0;30", "4.0"},
      {20, 0.0f, L"", ""},
  };
  for (const Case& c : cases) {
    SizingNet net;
    vxNetFliessweg* path = net.path({net.sized(1, AW_MED_REGEN, 100, 3.0, 2.0, 0.02)});
    AwAblauf gully(L"G1");
    gully.setName(L"Hofablauf");
    gully.backwaterHeight = c.backwater;
    gully.maxPerformance = c.maximum;
    gully.curve1 = c.curve;
    gully.getTsDaten().qr = 3.0f;
    path->setStartBauteil(&gully);
    path->setNumber(1);
    CDataTree tree;
    AddAwEntwaesserungAnlage(net.installation, &tree, false);
    const CDataTree* heading = Child(Child(&tree, L"BLOCK"), L"KOPF");
    ASSERT_NE(heading, nullptr);
    ASSERT_EQ(heading->GetChildCount(), 1);
    const CDataTree::Value* qrm = heading->GetChild(0)->FindValue(L"QRM");
    ASSERT_NE(qrm, nullptr) << c.backwater;
    EXPECT_EQ(Narrow(qrm->text), c.qrm) << c.backwater << " " << c.maximum;
    path->setStartBauteil(nullptr);
  }
  CadInterface::Set(nullptr);
}

// The components' label tables carry the label unit of every value, as the section table does:
// the house connection's Qr (number 13) and DU (10), the common number (25) and storey (46) of every
// component, the roof area's A (29) and C (36); no item of any component table is without one.
TEST(AwComponentLabelUnits, EveryItemHasItsUnit) {
  AwConfigScope settings;
  const auto item = [](const LabelInfoArmatur* table, const wchar_t* key) -> const LabelInfoItem* {
    for (INT_PTR i = 0; table && i < table->items.GetSize(); ++i)
      if (table->items[i].key == key) return &table->items[i];
    return nullptr;
  };
  const LabelInfoArmatur* house = Hausanschluss::getLabelInfoList().GetAt(0);
  const struct {
    const wchar_t* key;
    int number;
    const char* prefix;
  } expected[] = {{L"VX_WW_FLOWRATE_RAIN", 13, "Qr"},
                  {L"VX_WW_DISCHARGE_UNIT", 10, "DU"},
                  {L"VX_WW_ELEMENT_NUMBER", 25, "Nr."},
                  {L"VX_WW_SURROUNDING_STOREYNAME", 46, "Geschoss"}};
  for (const auto& e : expected) {
    const LabelInfoItem* found = item(house, e.key);
    ASSERT_NE(found, nullptr) << Narrow(e.key);
    EXPECT_EQ(found->unit, GetAwLabelUnit(e.number)) << Narrow(e.key);
    EXPECT_EQ(Narrow(found->defaultPrefix()), e.prefix) << Narrow(e.key);
  }
  CLabelInfoArmaturList& all = GetBauteilLabelInfoList();
  const LabelInfoArmatur* roof = nullptr;
  for (INT_PTR t = 0; t < all.GetSize(); ++t) {
    if (all.GetAt(t)->classType == AW_DACHFLAECHE && !roof) roof = all.GetAt(t);
    for (INT_PTR i = 0; i < all.GetAt(t)->items.GetSize(); ++i)
      EXPECT_NE(all.GetAt(t)->items[i].unit, nullptr)
          << Narrow(all.GetAt(t)->caption) << " " << Narrow(all.GetAt(t)->items[i].key);
  }
  ASSERT_NE(roof, nullptr);
  EXPECT_EQ(item(roof, L"VX_WW_RAIN_AREA")->unit, GetAwLabelUnit(29));
  EXPECT_EQ(item(roof, L"VX_WW_RAIN_COEFFICIENT")->unit, GetAwLabelUnit(36));
}

}  // namespace aw_result_values_test
