// Checking a filled attribute value before it is written to a label: units
// of display, unit settings of the value's quantity or another one, display
// precision, values that are not finite, attributes without a value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "corebase/DataTree.h"
#include "corebase/Units.h"
#include "corebase/vxAttribute.h"

namespace {

vxAttribute Number(double value, int unit, int precision, int displayUnit, int displayPrecision) {
  vxAttribute a;
  a.setDouble(value, unit, precision);
  a.displayUnit = displayUnit;
  a.displayPrecision = displayPrecision;
  return a;
}

// Without a unit setting: the display unit of the same quantity and the
// display precision decide what the label shows.
TEST(AttributeCheck, NumbersTakeTheirDisplayUnitAndPrecision) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    vxAttribute a;
    int unit;
    const wchar_t* text;
  } cases[] = {
      // 0.00123 m³/s = 1.23 l/s
      {"m³/s shown in l/s", Number(0.00123, 15002, 2, 15003, -1), 15003, L"1.23 l/s"},
      // 2.5e-4 m³/s · 3.6e6 = 900 l/h
      {"m³/s shown in l/h", Number(2.5e-4, 15002, 0, 15005, -1), 15005, L"900 l/h"},
      {"display precision 3 of a plain number", Number(0.12345, 22003, 1, 22003, 3), 22003, L"0.123 -"},
      {"no display precision: its own", Number(0.12345, 22003, 1, 22003, -1), 22003, L"0.1 -"},
      {"display unit of another quantity", Number(0.002, 15002, 3, 19001, -1), 15002, L"0.002 m³/s"},
      {"special codes stay", Number(1.5, 1000000, 2, 15003, -1), 1000000, L"1.50"},
      {"not a number becomes 0", Number(nan, 19001, 0, 19001, -1), 19001, L"0 Pa"},
      {"infinity becomes 0", Number(HUGE_VAL, 7001, 1, 7001, -1), 7001, L"0.0 W"},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.a.checkAttribute());
    EXPECT_EQ(c.a.unit, c.unit);
    EXPECT_STREQ(c.a.getText(true).GetString(), c.text);
  }
}

// With a unit setting: a value of its quantity in another unit is brought
// into the setting's base unit; a value of another quantity keeps its own
// unit and loses the setting, so it is not converted as the wrong quantity.
TEST(AttributeCheck, UnitSettingsShowOnlyTheirOwnQuantity) {
  vxUnitSetting flow(L"t_Check_m3s", L"Strom", 15002, 15003, 0, 2);
  vxUnitSetting pressure(L"t_Check_Pa", L"Druck", 19001, 19002, 0, 1);

  vxAttribute kv = Number(3.6, 15001, 3, 15001, -1);  // 3.6 m³/h = 0.001 m³/s = 1.00 l/s
  kv.unitSetting = &flow;
  EXPECT_TRUE(kv.checkAttribute());
  EXPECT_EQ(kv.unit, 15002);
  EXPECT_NEAR(kv.dblValue, 0.001, 1e-15);
  EXPECT_EQ(kv.unitSetting, &flow);
  EXPECT_STREQ(kv.getText(true).GetString(), L"1.00 l/s");

  vxAttribute temperature = Number(300.0, 5001, 1, 5001, -1);
  temperature.unitSetting = &pressure;
  EXPECT_TRUE(temperature.checkAttribute());
  EXPECT_EQ(temperature.unitSetting, nullptr);
  EXPECT_STREQ(temperature.getText(true).GetString(), L"300.0 K");

  vxAttribute sameUnit = Number(12346.0, 19001, 0, 19001, 3);  // 123.46 hPa; the setting's precision wins
  sameUnit.unitSetting = &pressure;
  EXPECT_TRUE(sameUnit.checkAttribute());
  EXPECT_STREQ(sameUnit.getText(true).GetString(), L"123.5 hPa");
}

TEST(AttributeCheck, TextsAndIntegersPassAndAnEmptyAttributeFails) {
  vxAttribute text;
  text.setText(L"Nr.12");
  EXPECT_EQ(text.displayPrecision, -1);
  EXPECT_TRUE(text.checkAttribute());
  EXPECT_STREQ(text.getText(true).GetString(), L"Nr.12");
  vxAttribute integer;
  integer.setInt(25);
  integer.displayPrecision = 2;
  EXPECT_TRUE(integer.checkAttribute());
  EXPECT_STREQ(integer.getText(false).GetString(), L"25");
  vxAttribute none;
  EXPECT_FALSE(none.checkAttribute());
}

// The shown text: prefix (a blank after it unless it ends in one), value, unit, postfix. An
// empty value shows nothing, not even its prefix; showUnit adds the unit also without withUnit.
TEST(AttributeCheck, ShownTextBetweenPrefixAndPostfix) {
  vxUnitSetting flow(L"t_Shown_m3s", L"Strom", 15002, 15003, 0, 2);
  const auto make = [&](int kind, const wchar_t* prefix, const wchar_t* postfix, bool showUnit) {
    vxAttribute a;
    if (kind == 0) a.setText(L"Bad");
    if (kind == 1) {
      a.setDouble(0.00025, 15002, 2);  // 0.25 l/s
      a.unitSetting = &flow;
    }
    if (kind == 2) a.setInt(7);
    if (kind == 3) a.setText(L"");
    if (kind == 4) a.setInt(-12);
    a.prefix = prefix;
    a.postfix = postfix;
    a.showUnit = showUnit;
    return a;
  };
  const struct {
    vxAttribute a;
    bool withUnit;
    const wchar_t* text;
  } cases[] = {
      {make(1, L"Q(PWC),D", L"", false), false, L"Q(PWC),D 0.25"},
      {make(1, L"Q(PWC),D", L"", true), false, L"Q(PWC),D 0.25 l/s"},
      {make(1, L"Q ", L"!", false), true, L"Q 0.25 l/s!"},
      {make(0, L"Raum", L"", false), false, L"Raum Bad"},
      {make(2, L"", L" St.", true), false, L"7 St."},
      {make(4, L"Nr", L"", false), false, L"Nr -12"},
      {make(3, L"Raum", L"x", false), false, L""},
      {make(-1, L"Q", L"x", false), false, L""},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.a.getText(c.withUnit).GetString(), c.text);
}

}  // namespace

namespace {

// A node made compressed at once is the node made and then compressed: the same stored text, a
// text's separator and escape character escaped, a number with the unit and precision in force.
TEST(AttributeNodes, MadeCompressedAsCompressingWouldFoldIt) {
  vxAttribute text, colon, number, shown, whole, none;
  text.key = L"NAME";
  text.setText(L"Bad");
  colon.key = L"ROOM";
  colon.setText(L"Strang 1: Bad \\ Nord");
  number.key = L"LENGTH";
  number.setDouble(2.75, 1001, 2);
  shown.key = L"FLOW";
  shown.setDouble(0.1 + 0.2, 15001, 1);
  shown.displayPrecision = 3;
  whole.key = L"DN";
  whole.setInt(-25);
  vxAttribute least;
  least.key = L"LEAST";
  least.setInt(std::numeric_limits<int>::min());
  none.key = L"EMPTY";
  const struct {
    const vxAttribute* attribute;
    const wchar_t* raw;  // by hand; null: no node
  } cases[] = {{&text, L"Bad:0"}, {&colon, nullptr},  {&number, L"2.75:1:1001:2"},
               {&shown, nullptr}, {&whole, L"-25:2"}, {&least, L"-2147483648:2"},
               {&none, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute->key.GetString());
    CNode longWay(L""), atOnce(L"");
    longWay.AddChild(vxAttrHelper::createNode(*c.attribute));
    vxAttrHelper::compressRootNode(&longWay);
    CNode* made = vxAttrHelper::createCompressedNode(*c.attribute);
    EXPECT_EQ(made == nullptr, c.attribute->valueType < 0 || c.attribute->valueType > 2);
    atOnce.AddChild(made);
    CString a, b;
    longWay.WriteToString(a, false, false, false, 0, L':');
    atOnce.WriteToString(b, false, false, false, 0, L':');
    EXPECT_EQ(b, a);
    if (c.raw) {
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->FindLeaf(L"value")->GetRawData(), CString(c.raw));
      EXPECT_EQ(made->NrOfLeaves(), 1);
    }
  }
}

// The stored form of attribute nodes: compressing puts value, type, unit and precision into the
// value leaf ("value:type[:unit][:prec]", a separator in a text escaped); decompressing gives the
// leaves back.
TEST(AttributeNodes, CompressedIntoTheValueLeafAndBack) {
  CNode root(L"");
  root.AddChild(vxAttrHelper::createNode(L"NAME", L"Strang 1: Bad"));
  root.AddChild(vxAttrHelper::createNode(L"LENGTH", 2.75, 1001, 2));
  root.AddChild(vxAttrHelper::createNode(L"DN", 25));
  CNode* precisionOnly = new CNode(L"ZETA");
  precisionOnly->AddLeaf(new CLeaf(L"value", L"1.5"));
  precisionOnly->AddLeaf(new CLeaf(L"type", L"1"));
  precisionOnly->AddLeaf(new CLeaf(L"prec", L"3"));
  root.AddChild(precisionOnly);
  CNode* withoutType = new CNode(L"OLD");
  withoutType->AddLeaf(new CLeaf(L"value", L"7"));
  root.AddChild(withoutType);
  vxAttrHelper::compressRootNode(&root);
  const struct {
    const wchar_t* key;
    const wchar_t* raw;
  } kStored[] = {{L"NAME", L"Strang 1\\: Bad:0"},
                 {L"LENGTH", L"2.75:1:1001:2"},
                 {L"DN", L"25:2"},
                 {L"ZETA", L"1.5:1::3"},
                 {L"OLD", L"7"}};
  for (const auto& s : kStored) {
    const CNode* node = root.FindChild(s.key);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->FindLeaf(L"value"), nullptr);
    EXPECT_EQ(node->FindLeaf(L"value")->GetRawData(), CString(s.raw)) << static_cast<int>(&s - kStored);
    // The value leaf alone is left of a compressed node.
    EXPECT_EQ(node->NrOfLeaves(), 1);
  }
  vxAttrHelper::deCompressRootNode(&root);
  const CNode* name = root.FindChild(L"NAME");
  EXPECT_EQ(name->FindLeaf(L"value")->GetOnlyValue(), CString(L"Strang 1: Bad"));
  EXPECT_EQ(name->FindLeaf(L"type")->GetOnlyValue(), CString(L"0"));
  EXPECT_EQ(name->FindLeaf(L"unit"), nullptr);
  const CNode* length = root.FindChild(L"LENGTH");
  EXPECT_EQ(length->FindLeaf(L"value")->GetOnlyValue(), CString(L"2.75"));
  EXPECT_EQ(length->FindLeaf(L"unit")->GetOnlyValue(), CString(L"1001"));
  EXPECT_EQ(length->FindLeaf(L"prec")->GetOnlyValue(), CString(L"2"));
  const CNode* zeta = root.FindChild(L"ZETA");
  EXPECT_EQ(zeta->FindLeaf(L"unit"), nullptr);
  EXPECT_EQ(zeta->FindLeaf(L"prec")->GetOnlyValue(), CString(L"3"));
}

}  // namespace
