// Label items: the setter rules over the current user item, the alignment
// words, table and definition lookups, the position map and the "USERLABEL"
// text and file.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include <corebase/ProNode.h>
#include <corebase/Units.h>

#include "netframework/LabelInfo.h"
#include "netframework/vxNetObject.h"

namespace {

// A module's list of two tables: class type 5 with subtypes 20012 and 20013
// (a number, units 5 and 6, and a name) and the run-time class vxNetObject.
class LabelInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    number.prefix = L"LU";
    number.valueKind = 1;
    number.unitId = 5;
    number.unitList = std::make_unique<LabelUnitArray>();
    number.unitList->Add(LabelUnit{5, 2});
    number.unitList->Add(LabelUnit{6, 1});
    pressure.valueKind = 1;
    pressure.unitSetting = &pressureSetting;
    LabelInfoArmatur* valve = tables().addNew();
    valve->classType = 5;
    valve->subTypes.Add(20012);
    valve->subTypes.Add(20013);
    valve->addItem(LabelInfoItem(1, &number, L"VX_FLOW", L"Durchfluss"));
    valve->addItem(LabelInfoItem(0, nullptr, L"VX_NAME", L"Name"));
    valve->addItem(LabelInfoItem(1, &pressure, L"VX_DP", L"Druckverlust"));
    LabelInfoArmatur* object = tables().addNew();
    object->classType = 9;
    object->runtimeClass = RUNTIME_CLASS(vxNetObject);
    object->addItem(LabelInfoItem(1, nullptr, L"VX_ID", L"Id"));
    m_list.emplace(m_source);
  }
  void TearDown() override {
    m_list.reset();
    tables().removeAll();
  }
  LabelInfoListOf m_source{&tables};
  std::optional<LabelInfoListScope> m_list;
  static CLabelInfoArmaturList& tables() {
    static CLabelInfoArmaturList list;
    return list;
  }
  const LabelInfoArmatur& valve() const { return *tables().GetAt(0); }
  static LabelClassKey valveKey(int sub = 20012) { return LabelClassKey{5, sub, nullptr}; }

  LabelValueFormat number, pressure;
  vxUnitSetting pressureSetting{L"test_Pa", L"Druck", 19001, 19001, 0, 1};
};

TEST_F(LabelInfoTest, SettersStoreMarkersForDefaultsAndKeepEffectiveValues) {
  const LabelInfoItem& flow = valve().items[0];
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<bool(const LabelUserItem&)> stored;
    std::function<bool()> effective;
  } cases[] = {
      {"height 2.5 is the default", [&] { flow.setTextHeight(2.5); }, [](auto& u) { return u.textHeight == -1.0; },
       [&] { return flow.getTextHeight() == 2.5; }},
      {"height 3", [&] { flow.setTextHeight(3.0); }, [](auto& u) { return u.textHeight == 3.0; },
       [&] { return flow.getTextHeight() == 3.0; }},
      {"orientation 3 stores -1", [&] { flow.setOrientation(3); }, [](auto& u) { return u.orientation == -1; },
       [&] { return flow.getOrientation() == 3; }},
      {"orientation left", [&] { flow.setOrientation(1); }, [](auto& u) { return u.orientation == 1; },
       [&] { return flow.getOrientation() == 1; }},
      {"the format's prefix is the default", [&] { flow.setPrefix(L"LU"); },
       [](auto& u) { return u.prefix == LabelUserItem::kNoPrefix; }, [&] { return flow.getPrefix() == L"LU"; }},
      {"an empty prefix is the user's", [&] { flow.setPrefix(L""); }, [](auto& u) { return u.prefix.IsEmpty(); },
       [&] { return flow.getPrefix().IsEmpty(); }},
      {"unit 6", [&] { flow.setUnit(6); }, [](auto& u) { return u.unit == 6; }, [&] { return flow.getUnit() == 6; }},
      {"unit 5 is the default", [&] { flow.setUnit(5); }, [](auto& u) { return u.unit == -1; },
       [&] { return flow.getUnit() == 5 && flow.getPrecision() == 2; }},
      {"precision 2 is the listed one", [&] { flow.setPrecision(2); }, [](auto& u) { return u.precision == -1; },
       [&] { return flow.getPrecision() == 2; }},
      {"show unit off", [&] { flow.setShowUnit(0); }, [](auto& u) { return u.showUnit == 0; },
       [&] { return !flow.getShowUnit(); }},
      {"show unit back on", [&] { flow.setShowUnit(1); }, [](auto& u) { return u.showUnit == -1; },
       [&] { return flow.getShowUnit(); }},
      {"by-block layer clears", [&] { flow.setLayer(L"VONBLOCK"); }, [](auto& u) { return u.layer.IsEmpty(); },
       [&] { return flow.getLayer() == L"VONBLOCK"; }},
      {"own layer", [&] { flow.setLayer(L"TW-Text"); }, [](auto& u) { return u.layer == L"TW-Text"; },
       [&] { return flow.getLayer() == L"TW-Text"; }},
      {"colour 0 is the default", [&] { flow.setTextColor(0); }, [](auto& u) { return u.textColor == -1; },
       [&] { return flow.getTextColor() == 0; }},
      {"hidden", [&] { flow.setShown(0); }, [](auto& u) { return u.shown == 0; }, [&] { return !flow.isShown(); }},
  };
  LabelUserItem user(L"VX_FLOW");
  CCurrentLabelUserItem current(&user);
  for (const Case& c : cases) {
    c.set();
    EXPECT_TRUE(c.stored(user)) << c.what;
    EXPECT_TRUE(c.effective()) << c.what;
  }
  // A value without a numeric unit takes no show-unit setting and shows none.
  const LabelInfoItem& name = valve().items[1];
  LabelUserItem other(L"VX_NAME");
  CCurrentLabelUserItem nameCurrent(&other);
  name.setShowUnit(1);
  EXPECT_EQ(other.showUnit, -1);
  EXPECT_FALSE(name.getShowUnit());
  EXPECT_EQ(name.getUnit(), kLabelUnitDefault);
  EXPECT_EQ(name.getPrecision(), -1);
}

TEST_F(LabelInfoTest, WithoutACurrentItemSettersDoNothingAndTheScopeRestores) {
  const LabelInfoItem& flow = valve().items[0];
  ASSERT_EQ(GetCurrentLabelUserItem(), nullptr);
  flow.setTextHeight(7.0);
  EXPECT_EQ(flow.getTextHeight(), 2.5);
  EXPECT_EQ(flow.getTextWidth(), 1.0);
  EXPECT_EQ(flow.getOrientation(), 3);
  LabelUserItem a(L"a"), b(L"b");
  {
    CCurrentLabelUserItem outer(&a);
    {
      CCurrentLabelUserItem inner(&b);
      EXPECT_EQ(GetCurrentLabelUserItem(), &b);
    }
    EXPECT_EQ(GetCurrentLabelUserItem(), &a);
  }
  EXPECT_EQ(GetCurrentLabelUserItem(), nullptr);
}

TEST_F(LabelInfoTest, UnitsOfAUnitSettingLiveInTheSetting) {
  const LabelInfoItem& dp = valve().items[2];
  LabelUserItem user(L"VX_DP");
  user.unit = 19006;  // bar, as read from a text
  user.precision = 3;
  CCurrentLabelUserItem current(&user);
  EXPECT_EQ(dp.getUnit(), 19006);
  EXPECT_EQ(pressureSetting.getTargetUnit(), 19006);
  EXPECT_EQ(dp.getPrecision(), 3);
  EXPECT_EQ(user.unit, -1);
  EXPECT_EQ(user.precision, -1);
  dp.setUnit(19001);
  dp.setPrecision(0);
  EXPECT_EQ(user.unit, -1);
  EXPECT_EQ(pressureSetting.getTargetUnit(), 19006);
  EXPECT_TRUE(dp.hasNumericUnit());
  EXPECT_TRUE(dp.getShowUnit());
}

TEST_F(LabelInfoTest, UnitChoicesAndAlignmentWords) {
  const LabelInfoItem& flow = valve().items[0];
  const CString five = vxUnits::getUnitLabel(5), six = vxUnits::getUnitLabel(6);
  EXPECT_EQ(flow.getUnitChoiceList(), L"|" + five + L"|" + six);
  EXPECT_EQ(flow.unitFromLabel(six), 6);
  EXPECT_EQ(flow.unitFromLabel(L"-"), kLabelUnitNone);
  EXPECT_EQ(flow.unitFromLabel(L"no such unit"), kLabelUnitDefault);
  LabelValueFormat none;
  none.unitList = std::make_unique<LabelUnitArray>();
  none.unitList->Add(LabelUnit{kLabelUnitNone, 0});
  none.unitList->Add(LabelUnit{kLabelUnitDefault, 0});
  EXPECT_EQ(LabelInfoItem(1, &none, L"k", L"c").getUnitChoiceList(), L"");
  EXPECT_EQ(flow.getPrecisionText(), L"2");

  struct Word {
    const wchar_t* word;
    int orientation;
  } words[] = {{L"zentriert", 0}, {L"links", 1}, {L"rechts", 2}, {L"auto", 3}, {L"oben", 3}, {L"", 3}};
  for (const Word& w : words) EXPECT_EQ(GetAlignmentFromWord(w.word), w.orientation) << CStringA(w.word).GetString();
  EXPECT_EQ(GetAlignmentWord(0), L"zentriert");
  EXPECT_EQ(GetAlignmentWord(4), L"");
  EXPECT_EQ(GetAlignmentChoiceList(), L"|auto|links|rechts|zentriert");
}

TEST_F(LabelInfoTest, TablesAndDefinitionsByClassKey) {
  // Another library's record of the same class is the same class by its name; another name is not.
  CRuntimeClass twin = *RUNTIME_CLASS(vxNetObject);
  CRuntimeClass other = twin;
  other.m_lpszClassName = "vxNetObjectOther";
  struct Case {
    LabelClassKey key;
    int table;  // index in the module list, -1 none
  } cases[] = {
      {{5, 20012, nullptr}, 0},
      {{5, 20013, nullptr}, 0},
      {{5, 20014, nullptr}, -1},
      {{5, -1, nullptr}, -1},
      {{0, -1, RUNTIME_CLASS(vxNetObject)}, 1},
      {{9, -1, nullptr}, 1},
      {{0, -1, nullptr}, -1},
      // The valve table has no run-time class: the class type decides there.
      {{5, 20012, RUNTIME_CLASS(vxNetObject)}, 0},
      {{0, -1, &twin}, 1},
      {{0, -1, &other}, -1},
  };
  for (const Case& c : cases) {
    const LabelInfoArmatur* t = tables().findByClassKey(c.key);
    EXPECT_EQ(t, c.table < 0 ? nullptr : tables().GetAt(c.table)) << c.key.classType << "/" << c.key.subType;
  }
  EXPECT_EQ(valve().getClassKey().subType, 20012);

  CLabelUserArmaturList users;
  LabelUserArmatur* d = users.findOrAdd(valveKey(20013));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->classType, 5);
  EXPECT_EQ(d->subTypes, (std::vector<int32_t>{20012, 20013}));
  EXPECT_EQ(users.findOrAdd(valveKey(20012)), d);
  EXPECT_EQ(users.findOrAdd(valveKey(20014)), nullptr);
  LabelUserArmatur* o = users.findOrAdd({0, -1, RUNTIME_CLASS(vxNetObject)});
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->className, L"vxNetObject");
  EXPECT_EQ(users.GetSize(), 2);
  LabelUserItem* item = users.findItem(valveKey(), L"VX_FLOW");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(users.findItem(valveKey(), L"VX_FLOW"), item);
  EXPECT_TRUE(item->isDefault());
  EXPECT_EQ(users.findItem(valveKey(20014), L"VX_FLOW"), nullptr);
}

TEST_F(LabelInfoTest, PositionMapAndApplyToAll) {
  LabelUserArmatur d;
  EXPECT_EQ(valve().getItemInUserOrder(1, &d)->key, L"VX_NAME");  // no map: table order
  EXPECT_EQ(valve().getItemInUserOrder(3, &d), nullptr);
  valve().moveItemToPosition(L"VX_DP", 0, d);
  EXPECT_EQ(valve().getItemInUserOrder(0, &d)->key, L"VX_DP");
  EXPECT_EQ(valve().getItemInUserOrder(1, &d)->key, L"VX_NAME");
  EXPECT_EQ(valve().getItemInUserOrder(2, &d)->key, L"VX_FLOW");  // swapped into the freed place
  d.positions[1] = L"VX_GONE";                                    // a key the table no longer has
  EXPECT_EQ(valve().getItemInUserOrder(1, &d)->key, L"VX_NAME");
  EXPECT_EQ(d.positions.count(1), 0u);
  d.positions.erase(2);  // unmapped position: the first unmapped item takes it
  EXPECT_EQ(valve().getItemInUserOrder(2, &d)->key, L"VX_FLOW");
  EXPECT_EQ(d.positions.at(2), L"VX_FLOW");

  CLabelUserArmaturList users;
  LabelUserItem* before = GetCurrentLabelUserItem();
  tables().setUserColorAll(users, 3);
  tables().setLayerForAll(users, L"VONBLOCK");
  tables().setUserTextHeightAll(users, 2.5);
  valve().setUserAlignmentAll(users, 2);
  EXPECT_EQ(GetCurrentLabelUserItem(), before);
  for (const wchar_t* key : {L"VX_FLOW", L"VX_NAME", L"VX_DP"}) {
    const LabelUserItem* u = users.findItem(valveKey(), key);
    EXPECT_EQ(u->textColor, 3);
    EXPECT_EQ(u->orientation, 2);
    EXPECT_EQ(u->textHeight, -1.0);
    EXPECT_TRUE(u->layer.IsEmpty());
  }
  EXPECT_EQ(users.findItem({0, -1, RUNTIME_CLASS(vxNetObject)}, L"VX_ID")->textColor, 3);
}

TEST_F(LabelInfoTest, UserLabelTextWritesOnlyChangesAndReadsBack) {
  CLabelUserArmaturList users;
  {
    CCurrentLabelUserItem current(users.findItem(valveKey(), L"VX_FLOW"));
    valve().items[0].setTextHeight(2.5);  // the default: stores -1
  }
  EXPECT_EQ(users.save(L""), L"");  // default definitions are not written

  {
    CCurrentLabelUserItem current(users.findItem(valveKey(), L"VX_FLOW"));
    valve().items[0].setTextHeight(3.5);
    valve().items[0].setPrefix(L"V:");  // the separator inside a text
  }
  LabelUserArmatur* d = users.findOrAdd(valveKey());
  d->leftName = L"Links";
  d->leftSource = 1;
  valve().moveItemToPosition(L"VX_NAME", 0, *d);
  users.findOrAdd({0, -1, RUNTIME_CLASS(vxNetObject)})->rightSource = 3;
  const CString text = users.save(L"");
  ASSERT_FALSE(text.IsEmpty());
  std::unique_ptr<CProNodeBase> tree(CProNodeBase::ReadFromString(text.GetString(), 1));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->GetName(), L"USERLABEL");
  ASSERT_EQ(tree->NrOfChildren(), 2);
  const CProNodeBase* valveNode = tree->GetChild(0);
  const wchar_t* order[] = {L"CLASSTYPE", L"SUBCLASSTYPE", L"LABEL_L_AND_R", L"LABELSRC_L_AND_R"};
  ASSERT_EQ(valveNode->NrOfAttrs(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(valveNode->GetAttr(i)->GetName(), order[i]);
  EXPECT_TRUE(tree->GetChild(1)->findAttr(L"CLASSNAME"));
  EXPECT_FALSE(tree->GetChild(1)->findAttr(L"CLASSTYPE") == nullptr);  // 9 is above 0
  // With a position map every item of the definition is written, SEQ first.
  const CProNodeBase* flow = valveNode->findChild(L"VX_FLOW");
  ASSERT_TRUE(flow);
  EXPECT_EQ(flow->GetAttr(0)->GetName(), L"SEQ");
  EXPECT_TRUE(flow->findAttr(L"TEXTHEIGHT"));
  EXPECT_FALSE(flow->findAttr(L"TEXTWIDTH"));

  CLabelUserArmaturList back;
  ASSERT_TRUE(back.readFromString(text)) << CStringA(text).GetString();
  EXPECT_EQ(back.save(L""), text) << CStringA(text).GetString();
  LabelUserArmatur* rd = back.findOrAdd(valveKey());
  EXPECT_EQ(rd->leftName, L"Links");
  EXPECT_EQ(rd->leftSource, 1);
  EXPECT_EQ(rd->positions.at(0), L"VX_NAME");
  EXPECT_EQ(rd->findItem(L"VX_FLOW")->textHeight, 3.5);
  EXPECT_EQ(rd->findItem(L"VX_FLOW")->prefix, L"V:");

  // The file form holds the same tree.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vx_userlabel_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const CString file = CString((dir / "labels.labx").wstring().c_str());
  EXPECT_EQ(users.save(file), L"OK");
  std::unique_ptr<CProNodeBase> fromFile(CProNodeBase::ReadFromFile(file.GetString(), 1));
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->WriteToString(), tree->WriteToString());
  EXPECT_EQ(users.save(CString((dir / "no-such-dir" / "x.labx").wstring().c_str())), L"");
  std::filesystem::remove_all(dir);
}

// Texts written by hand in the tree's text form, from a tree built here.
CString UserLabelText(const std::function<void(CProNodeBase&)>& fill) {
  CProNodeBase root(L"USERLABEL");
  CProNodeBase* a = root.AddChild(L"ARMATUR");
  fill(*a);
  return root.WriteToString();
}

TEST_F(LabelInfoTest, ReadingConvertsOldSubtypesAndUnnamedSources) {
  const CString text = UserLabelText([](CProNodeBase& a) {
    a.AddAttr(L"CLASSTYPE", L"5:");
    a.AddAttr(L"SUBCLASSTYPE", L"2012:0:2013:");
    a.AddAttr(L"LABELSRC_L_AND_R", L"1:1:");
    a.AddAttr(L"FUTURE", L"x:");  // unknown: skipped
    CProNodeBase* item = a.AddChild(L"VX_FLOW");
    item->AddAttr(L"TEXTCOLOR", L"4:");
    item->AddAttr(L"GLOW", L"1:");
  });
  CLabelUserArmaturList users;
  ASSERT_TRUE(users.readFromString(text));
  ASSERT_EQ(users.GetSize(), 1);
  const LabelUserArmatur* d = users.GetAt(0);
  EXPECT_EQ(d->classType, 5);
  EXPECT_EQ(d->subTypes, (std::vector<int32_t>{20012, 20013}));  // the table's, found through 20012
  EXPECT_EQ(d->leftSource, 2);
  EXPECT_EQ(d->rightSource, 2);
  ASSERT_EQ(d->items.size(), 1u);
  EXPECT_EQ(d->items[0].textColor, 4);

  const CString unknownClass = UserLabelText([](CProNodeBase& a) { a.AddAttr(L"CLASSTYPE", L"77:"); });
  EXPECT_TRUE(users.readFromString(unknownClass));
  EXPECT_EQ(users.GetSize(), 0);
}

TEST_F(LabelInfoTest, MalformedOrTruncatedTextsReadAsFalseAndLeaveNothing) {
  const CString good = UserLabelText([](CProNodeBase& a) {
    a.AddAttr(L"CLASSTYPE", L"5:");
    a.AddAttr(L"SUBCLASSTYPE", L"20012:");
    a.AddChild(L"VX_FLOW")->AddAttr(L"TEXTHEIGHT", L"3.5:");
  });
  const CString bad[] = {
      L"",
      good.Left(good.GetLength() / 2),
      L"no tree at all",
      UserLabelText([](CProNodeBase& a) { a.AddAttr(L"CLASSTYPE", L"five:"); }),
      UserLabelText([](CProNodeBase& a) {
        a.AddAttr(L"CLASSTYPE", L"5:");
        a.AddAttr(L"SUBCLASSTYPE", L"20012:");
        a.AddChild(L"VX_FLOW")->AddAttr(L"TEXTHEIGHT", L"nan:");
      }),
      UserLabelText([](CProNodeBase& a) {
        a.AddAttr(L"CLASSTYPE", L"5:");
        a.AddAttr(L"SUBCLASSTYPE", L"20012:");
        a.AddChild(L"VX_FLOW")->AddAttr(L"SEQ", L"1:2:");
      }),
  };
  for (const CString& text : bad) {
    CLabelUserArmaturList users;
    ASSERT_TRUE(users.readFromString(good));
    EXPECT_FALSE(users.readFromString(text)) << CStringA(text).GetString();
    EXPECT_EQ(users.GetSize(), 0);
  }
}

}  // namespace
