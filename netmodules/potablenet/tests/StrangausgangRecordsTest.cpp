// The sub-network outlet's record, old blocks of both lengths and of others, the label element,
// and the US values it takes from a linked start.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ApparatusTestHelpers.h"
#include "PotableHostFixture.h"
#include "corebase/vxAttribute.h"
#include "netframework/LabelInfo.h"
#include "netframework/vxDbXDataFiler.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwStrangausgang.h"
#include "potablenet/LabelInfoList.h"
#include "netmodel/TwStrangeingang.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"

using apparatus_test::AppendLine;

namespace {

std::unique_ptr<TwStrangausgang> MakeOutlet(const CString& id = CString()) {
  auto made = std::unique_ptr<TwStrangausgang>(
      dynamic_cast<TwStrangausgang*>(FindBauteilClassInfo(BT_STRANGAUSGANG)->create(id)));
  made->setDefaults();
  return made;
}

void AppendBytes(std::vector<unsigned char>& bytes, const void* value, size_t n) {
  const auto* p = static_cast<const unsigned char*>(value);
  bytes.insert(bytes.end(), p, p + n);
}

class StrangausgangRecordsTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    m_standard = settings().calculationStandard;
  }
  void TearDown() override {
    if (GetModuleSettings()) settings().calculationStandard = m_standard;
    EmptyDrawingFixture::TearDown();
  }

 private:
  int m_standard = 0;
};

// Every value of the record written and read back, the link text as a handle; a height mode of 2
// reads as 0.
TEST_F(StrangausgangRecordsTest, RecordRoundTrip) {
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_TW_BT");
  auto out = MakeOutlet();
  out->mindestfliessdruck = 150000.0f;
  out->durchflussKalt = 0.0012f;
  out->durchflussWarm = 0.0007f;
  out->dauerdurchflussKalt = 0.0001f;
  out->dauerdurchflussWarm = 0.0002f;
  out->hoehendifferenz = 2.5f;
  out->maxEinzeldurchfluss = 0.0003f;
  out->hoehendifferenzModus = 2;
  out->spitzendurchflussBeruecksichtigen = 0;
  out->setVerknuepfungsId(L"1A2B");
  out->anzahlKalt = 4;
  out->anzahlWarm = 3;
  out->fixtureCodeAktiv = 1;
  out->fixtureCode = 7;
  out->fuData.coldUnits = 2.5;
  vxDbXDataFiler writer(Vexaro::ftBauteil, &list);
  ASSERT_TRUE(out->writeBauteilXData(writer));
  vxDbXDataFiler reader(Vexaro::ftBauteil, &list);
  auto back = MakeOutlet();
  ASSERT_TRUE(back->readXData(reader));
  EXPECT_FLOAT_EQ(back->mindestfliessdruck, 150000.0f);
  EXPECT_FLOAT_EQ(back->durchflussKalt, 0.0012f);
  EXPECT_FLOAT_EQ(back->durchflussWarm, 0.0007f);
  EXPECT_FLOAT_EQ(back->dauerdurchflussKalt, 0.0001f);
  EXPECT_FLOAT_EQ(back->dauerdurchflussWarm, 0.0002f);
  EXPECT_FLOAT_EQ(back->hoehendifferenz, 2.5f);
  EXPECT_FLOAT_EQ(back->maxEinzeldurchfluss, 0.0003f);
  EXPECT_EQ(back->hoehendifferenzModus, 0);
  EXPECT_EQ(back->spitzendurchflussBeruecksichtigen, 0);
  EXPECT_EQ(back->getVerknuepfungsId(), CString(L"1A2B"));
  EXPECT_EQ(back->anzahlKalt, 4);
  EXPECT_EQ(back->anzahlWarm, 3);
  EXPECT_EQ(back->fixtureCodeAktiv, 1);
  EXPECT_EQ(back->fixtureCode, 7);
  EXPECT_DOUBLE_EQ(back->fuData.coldUnits, 2.5);
}

// The old block: 64 bytes give every value, 60 bytes all but the largest single flow (0); a link
// text filling its 33 bytes without terminator stops at 32 characters; "0" is no link; blocks of
// other lengths are not read and leave the defaults.
TEST_F(StrangausgangRecordsTest, OldBlockByItsLength) {
  const auto block = [](int16_t mode, const char* link, size_t length) {
    std::vector<unsigned char> b;
    const float values[6] = {120000.0f, 0.0011f, 0.0006f, 0.0f, 0.0001f, 3.0f};
    AppendBytes(b, values, sizeof values);
    AppendBytes(b, &mode, 2);
    char text[33] = {};
    std::memcpy(text, link, std::min<size_t>(std::strlen(link), 33));
    AppendBytes(b, text, 33);
    b.push_back(0);  // peak flow not considered
    const float single = 0.0004f;
    AppendBytes(b, &single, 4);
    b.resize(length, 0);
    return b;
  };
  const std::string longLink(40, 'A');
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool read;
    int16_t mode;
    const wchar_t* link;
    float single;
  } const cases[] = {
      {"64 bytes", block(1, "2F", 64), true, 1, L"2F", 0.0004f},
      {"60 bytes", block(2, "2F", 60), true, 0, L"2F", 0.0f},
      {"link of 33 characters", block(1, longLink.c_str(), 64), true, 1, L"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", 0.0004f},
      {"link 0", block(1, "0", 64), true, 1, L"", 0.0004f},
      {"62 bytes", block(1, "2F", 62), false, 0, L"", 0.0f},
      {"70 bytes", block(1, "2F", 70), false, 0, L"", 0.0f},
  };
  std::vector<CString> handles;
  for (const Case& c : cases) {
    handles.push_back(AppendLine());
    vxResbufList list;
    list.AddString(kXdAppName, L"Vexaro_1988");
    list.AddBinary(kXdBinary, c.bytes.data(), static_cast<short>(c.bytes.size()));
    ASSERT_TRUE(cad->setXData(handles.back(), list));
  }
  ASSERT_TRUE(saveAndReopen());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    auto outlet = MakeOutlet(handles[i]);
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    outlet->loadXData(kinds);
    EXPECT_EQ(outlet->readLegacyXData(), c.read);
    EXPECT_EQ(outlet->hoehendifferenzModus, c.mode);
    EXPECT_EQ(outlet->getVerknuepfungsId(), CString(c.link));
    EXPECT_FLOAT_EQ(outlet->maxEinzeldurchfluss, c.single);
    EXPECT_FLOAT_EQ(outlet->mindestfliessdruck, c.read ? 120000.0f : 0.0f);
    EXPECT_FLOAT_EQ(outlet->dauerdurchflussWarm, c.read ? 0.0001f : 0.0f);
    EXPECT_FLOAT_EQ(outlet->hoehendifferenz, c.read ? 3.0f : 0.0f);
    EXPECT_EQ(outlet->spitzendurchflussBeruecksichtigen, c.read ? 0 : 1);
  }
}

// The label element by standard; a linked outlet under a US code takes the start's fixture units,
// outlet pressure and design flow as the start keeps it, in m³/s (not a thousand times that).
TEST_F(StrangausgangRecordsTest, LabelKeyAndUsValuesOfTheStart) {
  auto outlet = MakeOutlet();
  settings().calculationStandard = kStdDin1988_300;
  EXPECT_EQ(outlet->getLabelElementKey(), CString(L"VX_PW_OUTLET"));
  settings().calculationStandard = kStdIpc2018;
  EXPECT_EQ(outlet->getLabelElementKey(), CString(L"VX_PW_OUTLET_US"));

  auto start = std::unique_ptr<TwStrangeingang>(
      dynamic_cast<TwStrangeingang*>(FindBauteilClassInfo(BT_STRANGEINGANG)->create(CString())));
  start->setDefaults();
  start->fu.kind = 2;
  start->fu.coldUnits = 12.0;
  start->fu.hotUnits = 8.0;
  start->fu.totalUnits = 16.5;
  start->druckmodus = 0;
  start->versorgungsdruck = 300000.0f;
  // The start's US design flow: its peak flow of 1.9 l/s, held in m³/s.
  start->getDruckverlust().flow = 0.0019;
  outlet->setTeilnetzstart(start.get());
  outlet->calculate();
  EXPECT_EQ(outlet->fuData.kind, 2);
  EXPECT_DOUBLE_EQ(outlet->fuData.totalUnits, 16.5);
  EXPECT_FLOAT_EQ(outlet->mindestfliessdruck, static_cast<float>(start->getOutletPressure()));
  // Without a section the start keeps no design flow of a medium; the outlet's flows stay as they were.
  EXPECT_FLOAT_EQ(outlet->durchflussKalt, 0.0f);
  start->durchflussWarm = 0.0019f;
  outlet->calculate();
  EXPECT_FLOAT_EQ(outlet->durchflussWarm, 0.0019f);  // no section: not cold, so the warm flow
  outlet->setTeilnetzstart(nullptr);
}

// The label table (the US rows only under a US code, whichever code asked first, also for the
// sub-network start and the fittings) and the values: the link names the start by its display
// name when it has no name of its own; the design flows read 0 under SNiP.
TEST_F(StrangausgangRecordsTest, LabelTableAndValues) {
  const auto hasKey = [](CLabelInfoArmaturList& tables, const wchar_t* key) {
    bool found = false;
    for (INT_PTR t = 0; t < tables.GetSize(); ++t)
      for (INT_PTR i = 0; i < tables.GetAt(t)->items.GetSize(); ++i)
        found = found || tables.GetAt(t)->items[i].key == key;
    return found;
  };
  for (const int standard : {kStdUpc2015, kStdDin1988_300, kStdIpc2018}) {
    SCOPED_TRACE(standard);
    settings().calculationStandard = standard;
    const bool us = standard != kStdDin1988_300;
    EXPECT_EQ(hasKey(TwStrangausgang::getLabelElements(), L"VX_PW_US_WSFU_TOTAL"), us);
    CLabelInfoArmaturList& all = GetLabelInfoList();
    EXPECT_EQ(hasKey(all, L"VX_PW_US_WSFU_TOTAL"), us);
  }
  settings().calculationStandard = kStdDin1988_300;
  CLabelInfoArmaturList& tables = TwStrangausgang::getLabelElements();
  ASSERT_EQ(tables.GetSize(), 1);
  const LabelInfoArmatur* table = tables.GetAt(0);
  EXPECT_EQ(table->classType, BT_STRANGAUSGANG);
  bool linkage = false, us = false;
  for (INT_PTR i = 0; i < table->items.GetSize(); ++i) {
    linkage = linkage || table->items[i].key == L"VX_PW_LINKAGE_NAME";
    us = us || table->items[i].key == L"VX_PW_US_WSFU_TOTAL";
  }
  EXPECT_TRUE(linkage);
  EXPECT_FALSE(us);

  auto outlet = MakeOutlet();
  outlet->durchflussKalt = 0.0015f;
  vxAttribute a;
  a.key = L"BEZ";
  ASSERT_TRUE(outlet->fillLabelAttribute(a));
  EXPECT_EQ(a.text, CString());
  auto start = std::unique_ptr<TwStrangeingang>(
      dynamic_cast<TwStrangeingang*>(FindBauteilClassInfo(BT_STRANGEINGANG)->create(CString())));
  start->setDefaults();
  outlet->setTeilnetzstart(start.get());
  a = vxAttribute();
  a.key = L"BEZ";
  ASSERT_TRUE(outlet->fillLabelAttribute(a));
  EXPECT_EQ(a.text, L"Verknüpft mit: " + start->getDisplayName());
  outlet->setTeilnetzstart(nullptr);
  struct Case {
    int standard;
    double flow;
  } cases[] = {{kStdDin1988_300, static_cast<double>(0.0015f)}, {kStdSnip, 0.0}};
  for (const Case& c : cases) {
    settings().calculationStandard = c.standard;
    a = vxAttribute();
    a.key = L"QKW";
    ASSERT_TRUE(outlet->fillLabelAttribute(a));
    EXPECT_DOUBLE_EQ(a.dblValue, c.flow) << c.standard;
  }
}

}  // namespace
