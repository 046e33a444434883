// Label values, label tables and element parameters of the discharge point, the stack inlet and
// the house connection.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netframework/LabelInfo.h>

#include "DrainHostFixture.h"
#include "drainnet/AwStrangeingang.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// One row of expected label output. valueType selects what is compared: with 2 only the integer
// value counts, so the unit and precision zeros in such rows are fillers; with 1 value, unit and
// precision must all match.
struct Expect {
  const wchar_t* key;
  int valueType;  // 1 number, 2 integer
  double value;
  int unit;
  int precision;
};

// Asks the part for each key with a fresh attribute, so a value left by the previous row cannot
// satisfy the next. A key the part does not answer ends this helper, but not the calling test,
// because ASSERT returns from the function it stands in.
void CheckLabels(vxNetBauteil& part, std::initializer_list<Expect> cases) {
  for (const Expect& c : cases) {
    vxAttribute a;
    a.key = c.key;
    ASSERT_TRUE(part.fillLabelAttribute(a)) << c.key;
    EXPECT_EQ(a.valueType, c.valueType) << c.key;
    if (c.valueType == 2) {
      EXPECT_EQ(a.intValue, static_cast<int>(c.value)) << c.key;
      continue;
    }
    // The tolerance covers values the components hold as float: 3.1f read as a double is about
    // 3.0999999, roughly 1e-7 away from the 3.1 in the table.
    EXPECT_NEAR(a.dblValue, c.value, 1e-6) << c.key;
    EXPECT_EQ(a.unit, c.unit) << c.key;
    EXPECT_EQ(a.precision, c.precision) << c.key;
  }
}

// The keys of a table's own items (after the five common ones) with their shown flags.
std::vector<std::pair<CString, int>> OwnItems(const LabelInfoArmatur& table) {
  std::vector<std::pair<CString, int>> out;
  // Starts behind the common items. A table with five items or fewer yields an empty vector, which
  // then differs from a non-empty expected list.
  for (INT_PTR i = 5; i < table.items.GetSize(); ++i)
    out.emplace_back(table.items[i].key, table.items[i].shownByDefault);
  return out;
}

using Items = std::vector<std::pair<CString, int>>;

}  // namespace

// The steps build on one another: the entered values stay on the appliance, so the second label
// check sees DN and DU entered on top of the flush volume.
TEST(DrainLoadLabels, DischargePointValuesAndTable) {
  Verbraucher wc(L"");
  // The four defaults are flush volume, DU, Qc and DN, in this order.
  wc.setDefaultValues({9.0, 2.0, 0.0, 100});
  wc.setEnteredSpuelmenge(6.0f);
  // Long and short keys; the entered flush volume wins, the defaults give the rest.
  CheckLabels(wc, {{L"VX_WW_ELEMENT_DN", 2, 100, 0, 0},
                   {L"DIM", 2, 100, 0, 0},
                   {L"VX_WW_CISTERN_VOLUME", 1, 6.0, 3003, 1},
                   {L"SPM", 1, 6.0, 3003, 1},
                   {L"VX_WW_DISCHARGE_UNIT", 1, 2.0, 15003, 2},
                   {L"QC", 1, 0.0, 15003, 1},
                   {L"FL", 2, 0, 0, 0}});
  wc.setEnteredDN(90);
  wc.setEnteredDU(0.0f);  // 0 is an entry
  // DN 90 replaces the default 100, and DU reads 0.0 instead of the default 2.0. Whether a DU is
  // entered can therefore not be decided by "greater than 0"; a negative number marks the missing
  // entry.
  CheckLabels(wc, {{L"DN", 2, 90, 0, 0}, {L"DU", 1, 0.0, 15003, 2}});

  // The flow-path number only for the path the appliance starts.
  vxNetTeilstrecke section;
  vxNetFliessweg path;
  path.setNumber(7);
  section.setFliessweg(&path);
  wc.setTeilstrecke(&section);
  // The path already has number 7, but no start component. The key is still answered, with 0, so a
  // label can tell "no number" from an unknown key.
  CheckLabels(wc, {{L"VX_WW_FLOWPATH_NUMBER", 2, 0, 0, 0}});
  path.setStartBauteil(&wc);
  CheckLabels(wc, {{L"VX_WW_FLOWPATH_NUMBER", 2, 7, 0, 0}});
  // Section and path are declared after the appliance and so are destroyed before it; clearing the
  // pointer here keeps the appliance from holding a section that is gone.
  wc.setTeilstrecke(nullptr);
  vxAttribute other;
  other.key = L"VX_WW_UNKNOWN";
  // An unknown key is reported by the return value, unlike a known key whose value is 0.
  EXPECT_FALSE(wc.fillLabelAttribute(other));

  CLabelInfoArmaturList& list = Verbraucher::getLabelInfo();
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list.GetAt(0)->classType, AW_VERBRAUCHER);
  EXPECT_EQ(list.GetAt(0)->caption, TranslateModuleText(L"@Label-Element@Entnahmestelle, Ablauf"));
  EXPECT_EQ(list.GetAt(0)->items[0].key, CString(L"VX_WW_ELEMENT_NAME"));
  // The second number of each pair is the shown flag: 1 is shown by default, 0 is not. The vectors
  // are compared element by element, so the order of the items counts too.
  EXPECT_EQ(OwnItems(*list.GetAt(0)), (Items{{L"VX_WW_ELEMENT_DN", 1},
                                             {L"VX_WW_DISCHARGE_UNIT", 1},
                                             {L"VX_WW_FLOWRATE_CONTINUOUS", 0},
                                             {L"VX_WW_CISTERN_VOLUME", 0},
                                             {L"VX_WW_FLOWPATH_NUMBER", 0}}));
  // Compares addresses, not contents: a second call must hand out the same list object.
  EXPECT_EQ(&Verbraucher::getLabelInfo(), &list);
}

TEST(DrainLoadLabels, StackInletValuesAndTable) {
  AwStrangeingang inlet(L"");
  inlet.du = 4.0;
  inlet.duMax = 2.0;
  inlet.qc = 0.25;
  inlet.qp = 1.5;
  inlet.area = 100.0;
  inlet.c = 0.8;
  inlet.rainKind = 0;  // design rain 300 l/(s·ha): 300 × 0.8 × 100 / 10,000 = 2.4 l/s
  // The rain flow is expected although qr was never set, because it is computed from area and C.
  // DN is 0 as long as neither a minimum nor a shown size exists.
  CheckLabels(inlet, {{L"VX_WW_DISCHARGE_UNIT", 1, 4.0, 15003, 2},
                      {L"DUMAX", 1, 2.0, 15003, 1},
                      {L"QC", 1, 0.25, 15003, 1},
                      {L"VX_WW_FLOWRATE_PUMP", 1, 1.5, 15003, 1},
                      {L"QR", 1, 2.4, 15003, 1},
                      {L"A", 1, 100.0, 2001, 1},
                      {L"VX_WW_RAIN_COEFFICIENT", 1, 0.8, 22003, 2},
                      {L"DN", 2, 0, 0, 0}});
  inlet.minDn = 70;
  // Area 100 and C 0.8 are still set, but with rain kind -1 the label gives the stored 1.25 and
  // not the computed 2.4.
  inlet.rainKind = -1;
  inlet.qr = 1.25;
  CheckLabels(inlet, {{L"VX_WW_ELEMENT_DN", 2, 70, 0, 0}, {L"VX_WW_FLOWRATE_RAIN", 1, 1.25, 15003, 1}});

  CLabelInfoArmaturList& list = AwStrangeingang::getLabelInfoArmatur();
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list.GetAt(0)->classType, AW_STRANGEINGANG);
  // The pump flow is answered by its key above, yet is not among the items of this table.
  EXPECT_EQ(OwnItems(*list.GetAt(0)), (Items{{L"VX_WW_ELEMENT_DN", 1},
                                             {L"VX_WW_RAIN_AREA", 1},
                                             {L"VX_WW_DISCHARGE_UNIT_MAXSINGLE", 1},
                                             {L"VX_WW_FLOWRATE_CONTINUOUS", 0},
                                             {L"VX_WW_FLOWRATE_RAIN", 0},
                                             {L"VX_WW_DISCHARGE_UNIT", 0},
                                             {L"VX_WW_RAIN_COEFFICIENT", 0}}));
}

TEST(DrainLoadLabels, HouseConnectionShowsItsSection) {
  Hausanschluss ha(L"");
  // Without a section every value is 0; the name is the placeholder.
  CheckLabels(ha, {{L"VX_WW_FLOWRATE_MIXED", 1, 0.0, 15003, 1}, {L"ANZWC", 2, 0, 0, 0}});
  vxAttribute name;
  name.key = L"BEZ";
  ASSERT_TRUE(ha.fillLabelAttribute(name));
  EXPECT_EQ(name.text, TranslateModuleText(L"Unbenannte Anlage"));

  vxNetTeilstrecke section;
  // A reference into the section, so the values written below are the ones the house connection
  // reads. They all differ, which lets a label that reads the wrong field show up.
  CTsDaten& d = section.getTsDaten();
  d.du = 3.1f;
  d.qww = 0.88f;
  d.qc = 0.1f;
  d.qp = 1.5f;
  d.qtot = 2.48f;
  d.qm = 5.48f;
  d.qr = 3.0f;
  d.kitchenSinks = 2;
  d.wcs = 3;
  ha.setTeilstrecke(&section);
  CheckLabels(ha, {{L"VX_WW_FLOWRATE_MIXED", 1, 5.48, 15003, 1},
                   {L"QM", 1, 5.48, 15003, 1},
                   {L"VX_WW_DISCHARGE_UNIT", 1, 3.1, 15003, 2},
                   {L"QWW", 1, 0.88, 15003, 1},
                   {L"QC", 1, 0.1, 15003, 1},
                   {L"VX_WW_FLOWRATE_PUMP", 1, 1.5, 15003, 1},
                   {L"QTOT", 1, 2.48, 15003, 1},
                   {L"QR", 1, 3.0, 15003, 1},
                   {L"ANZKUE", 2, 2, 0, 0},
                   {L"VX_WW_QUANTITY_WC", 2, 3, 0, 0}});
  // Display units: mixed and pump flow in their own unit, the others in l/s.
  for (const auto& [key, display] : std::vector<std::pair<const wchar_t*, int>>{
           {L"VX_WW_FLOWRATE_MIXED", 1000000}, {L"VX_WW_FLOWRATE_PUMP", 1000000}, {L"DU", 15003}}) {
    // CheckLabels does not look at the display unit. For the mixed flow the value's own unit is
    // 15003, while the unit for display is 1000000.
    vxAttribute a;
    a.key = key;
    ASSERT_TRUE(ha.fillLabelAttribute(a));
    EXPECT_EQ(a.displayUnit, display) << key;
  }
  vxAttribute pumpShort;
  pumpShort.key = L"QP";  // the pump flow has no short key
  EXPECT_FALSE(ha.fillLabelAttribute(pumpShort));
  ha.setTeilstrecke(nullptr);

  // One class has two tables, told apart by sub type; -1 is accepted by the house table as well as
  // its own sub type.
  CLabelInfoArmaturList& list = Hausanschluss::getLabelInfoList();
  ASSERT_EQ(list.GetSize(), 2);
  const LabelInfoArmatur& house = *list.GetAt(0);
  const LabelInfoArmatur& overflow = *list.GetAt(1);
  EXPECT_TRUE(house.listsSubType(-1));
  EXPECT_TRUE(house.listsSubType(AW_HA_HAUSANSCHLUSS));
  EXPECT_FALSE(house.listsSubType(AW_HA_NOTUEBERLAUF));
  EXPECT_TRUE(overflow.listsSubType(AW_HA_NOTUEBERLAUF));
  EXPECT_EQ(house.classType, AW_HAUSANSCHLUSS);
  EXPECT_EQ(overflow.caption, TranslateModuleText(L"@Label-Element@Notüberlauf"));
  EXPECT_EQ(OwnItems(house).size(), 10u);
  // Index 1 among the own items is index 6 in the table, behind the five common ones.
  EXPECT_EQ(OwnItems(house)[1], (std::pair<CString, int>(L"VX_WW_FLOWRATE_MIXED", 1)));
  EXPECT_EQ(OwnItems(overflow), (Items{{L"VX_WW_FLOWRATE_RAIN", 1}, {L"VX_WW_SYSTEM_NAME", 0}}));
}

// Element parameters on the drawing: a value counts when its magnitude exceeds 1e-10; it goes to
// the entered value where one is entered, else to the default.
class DrainLoadParameters : public DrainHostFixture {
 protected:
  // The module is shut down first so that nothing initialized by an earlier test remains, then the
  // host is set up, the module initialized and the drawing activated, in this order. A fatal
  // failure in the base SetUp only leaves that function, hence the explicit check.
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
  }
  // Reverse order of SetUp: the module goes down while its host still exists.
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  // Writes the given parameters to the drawing element with this id, from where
  // readParameterValues fetches them.
  void parameters(const CString& id, std::initializer_list<std::pair<const wchar_t*, double>> values) {
    vxAttributeArray attributes;
    for (const auto& [key, value] : values) {
      vxAttribute a;
      a.key = key;
      // Converted to CString to compare the characters; comparing two wchar_t pointers would
      // compare addresses. DN is stored as an integer, the other values as doubles.
      if (CString(key) == L"VX_WW_ELEMENT_DN")
        a.setInt(static_cast<int>(value));
      else
        a.setDouble(value, 15003, 2);
      a.storeNew = true;
      attributes.Add(a);
    }
    ASSERT_TRUE(cad->setAttributeData(CADWrapper::MODULE_ABWASSER, id, attributes, 0, 0));
  }
};

TEST_F(DrainLoadParameters, DischargePointAndStackInlet) {
  const CString basinId = addLine(0.0), wcId = addLine(5.0), inletId = addLine(10.0), bareId = addLine(15.0);
  parameters(basinId,
             {{L"VX_WW_ELEMENT_DN", 50}, {L"VX_WW_DISCHARGE_UNIT", 0.8}, {L"VX_WW_FLOWRATE_CONTINUOUS", 1e-11}});
  parameters(wcId, {{L"VX_WW_ELEMENT_DN", 90}, {L"VX_WW_DISCHARGE_UNIT", 1.8}});
  parameters(inletId, {{L"VX_WW_ELEMENT_DN", 100},
                       {L"VX_WW_DISCHARGE_UNIT", 4.0},
                       {L"VX_WW_DISCHARGE_UNIT_MAXSINGLE", 2.0},
                       {L"VX_WW_FLOWRATE_RAIN", 3.0}});
  // Negative and below the limit in magnitude, so this element has a parameter but no value that
  // counts.
  parameters(bareId, {{L"VX_WW_DISCHARGE_UNIT", -1e-11}});

  Verbraucher basin(basinId);
  basin.setDefaultValues({0.0, 0.5, 0.2, 40});
  ASSERT_TRUE(basin.readParameterValues());
  EXPECT_EQ(basin.getDefaults().dn, 50);  // nothing entered: the defaults
  EXPECT_DOUBLE_EQ(basin.getDefaults().du, 0.8);
  EXPECT_DOUBLE_EQ(basin.getDefaults().qc, 0.2);  // 1e-11 is missing
  // The marks for "nothing entered" differ: 0 for DN, a negative number for DU.
  EXPECT_EQ(basin.getEnteredDN(), 0);
  EXPECT_FLOAT_EQ(basin.getEnteredDU(), -1.0f);

  Verbraucher wc(wcId);
  wc.setDefaultValues({9.0, 2.0, 0.0, 100});
  // With DN 80 and DU 2.5 entered, the drawing's 90 and 1.8 replace these entries, and the
  // defaults 100 and 2.0 stay as they were.
  wc.setEnteredDN(80);
  wc.setEnteredDU(2.5f);
  ASSERT_TRUE(wc.readParameterValues());
  EXPECT_EQ(wc.getEnteredDN(), 90);
  EXPECT_FLOAT_EQ(wc.getEnteredDU(), 1.8f);
  EXPECT_EQ(wc.getDefaults().dn, 100);
  EXPECT_DOUBLE_EQ(wc.getDefaults().du, 2.0);

  AwStrangeingang inlet(inletId);
  ASSERT_TRUE(inlet.readParameterValues());
  // The drawing's DN 100 becomes the minimum only where one is already set, as for the second
  // inlet, whose 70 turns into 100.
  EXPECT_EQ(inlet.minDn, 0);  // no minimum set: the shown size
  EXPECT_EQ(inlet.getShownDN(), 100);
  EXPECT_DOUBLE_EQ(inlet.du, 4.0);
  EXPECT_DOUBLE_EQ(inlet.duMax, 2.0);
  EXPECT_DOUBLE_EQ(inlet.qr, 3.0);
  EXPECT_DOUBLE_EQ(inlet.c, 1.0);
  AwStrangeingang sized(inletId);
  sized.minDn = 70;
  ASSERT_TRUE(sized.readParameterValues());
  EXPECT_EQ(sized.minDn, 100);

  Verbraucher bare(bareId);
  // False means that no parameter counted; the appliance keeps its unentered DU.
  EXPECT_FALSE(bare.readParameterValues());
  EXPECT_FALSE(AwStrangeingang(bareId).readParameterValues());
  EXPECT_FLOAT_EQ(bare.getEnteredDU(), -1.0f);
}
