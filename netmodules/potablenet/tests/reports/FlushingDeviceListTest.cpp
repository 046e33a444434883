// The position list of the hygiene flushing devices on a hand-made installation: consumers with a
// flushing kind by component number, their numbers, the flushing volumes by medium rounded to two
// decimals with their origin, and the position.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../PotableHostFixture.h"
#include "corebase/DataTree.h"
#include "corebase/Units.h"
#include "netcommon/UnitSettings.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "reports/ReportFrame.h"
#include "reports/SamplingValveList.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "netframework/PrintThemes.h"

namespace {

class FlushingDeviceListTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewNetContainer();
    m_state = settings().networkState;
    path.setNumber(9);
    section.setNumber(4);
    section.setOwner(&path);
    path.appendTeilstrecke(&section);
  }
  void TearDown() override {
    if (GetModuleSettings()) settings().networkState = m_state;
    installation.getBauteile().RemoveAll();
    for (auto& c : consumers) c->setOwner(nullptr);
    consumers.clear();
    EmptyDrawingFixture::TearDown();
  }
  TwVerbraucher* consumer(int32_t number, int32_t kind, int cold, int warm) {
    consumers.push_back(std::make_unique<TwVerbraucher>(CString()));
    TwVerbraucher* c = consumers.back().get();
    c->setDefaults();
    c->setNumber(number);
    c->spuelart = kind;
    c->anschluesseKalt = cold;
    c->anschluesseWarm = warm;
    c->setOwner(&section);
    installation.getBauteile().Add(c);
    return c;
  }
  CString line(const wchar_t* medium, const wchar_t* litres, const wchar_t* origin) const {
    return CString(L"Spülvolumen ") + medium + L": " + litres + L" " + vxUnits::getUnitLabel(usSpeicherVolumen_l()) +
           L" (" + origin + L")";
  }

  vxNetAnlage installation;
  vxNetFliessweg path;
  vxNetTeilstrecke section;
  std::vector<std::unique_ptr<TwVerbraucher>> consumers;

 private:
  int m_state = 0;
};

// A flushing station with two cold and one hot connection: the cold volume entered (3.456 l), the
// hot one by design (1.234 l): "PWC" twice (the second with the hot volume), then "PWH". A consumer
// without flushing kind is not listed; the rows follow the component numbers.
TEST_F(FlushingDeviceListTest, RowsVolumesAndOrder) {
  TwVerbraucher* station = consumer(12, 2, 2, 1);
  station->spuelmengeKalt = 3.456f;
  station->spuelmengeWarm = -1.234f;
  consumer(5, 0, 1, 1);
  TwVerbraucher* cistern = consumer(7, 1, 2, 0);
  cistern->spuelmengeKalt = -6.0f;

  CDataTree tree;
  BuildFlushingDeviceList(&installation, &tree, -1);
  CDataTree* list = tree.GetChild(0) ? tree.GetChild(0)->GetChild(0) : nullptr;
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetChildCount(), 2);
  const CString first = list->GetChild(0)->GetValue(L"BEZ");
  const CString second = list->GetChild(1)->GetValue(L"BEZ");
  EXPECT_GE(first.Find(L"Bauteil-Nr. 7, Teilstrecke-Nr. 4, Fließweg-Nr. 9"), 0) << first.ToUtf8();
  // The cistern (kind 1) with two cold connections: one "PWC" line only.
  EXPECT_EQ(first.Find(L"Spülvolumen PWC", first.Find(L"Spülvolumen PWC") + 1), -1) << first.ToUtf8();
  EXPECT_GE(second.Find(L"Bauteil-Nr. 12, Teilstrecke-Nr. 4, Fließweg-Nr. 9"), 0) << second.ToUtf8();
  const CString expected = line(L"PWC", L"3.46", L"manuelle Vorgabe") + L"\n" +
                           line(L"PWC", L"1.23", L"nach Auslegung") + L"\n" + line(L"PWH", L"1.23", L"nach Auslegung") +
                           L"\n" + L"Position: Nicht benannt";
  EXPECT_GE(second.Find(expected), 0) << second.ToUtf8() << "\n--\n" << expected.ToUtf8();
  EXPECT_EQ(second.Left(13), L"Bezeichnung: ");
}

// The list exported as text (UTF-16, read back with iconv) holds the station's lines; the test host
// (kind 1, no editor) does not offer it.
TEST_F(FlushingDeviceListTest, ExportedAsText) {
  if (!pagereaders::haveTool("iconv")) GTEST_SKIP() << "iconv is not installed";
  TwVerbraucher* station = consumer(12, 2, 1, 0);
  station->spuelmengeKalt = 2.5f;
  vxNetContainer* net = GetNetContainer();
  ASSERT_NE(net, nullptr);
  net->getAnlagen().Add(&installation);
  settings().networkState = 2;
  EXPECT_FALSE(IsSpuelkastenAvailable());
  GetPrintThemeRegistry().SelectOutput(L"Textdatei-Export");
  int pages = 0;
  ExportTwReport(TwReport::kSpuelkasten, L"TXT", tempFile("spuel.txt"), pages);
  GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
  CleanUpTwReport(TwReport::kSpuelkasten);
  net->getAnlagen().RemoveAll();
  EXPECT_GE(pages, 1);
  std::string out;
  ASSERT_TRUE(
      pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / "spuel.txt").string()), out));
  std::wstring text;
  afx::DecodeUtf8(out, text);
  const CString expected = line(L"PWC", L"2.50", L"manuelle Vorgabe");
  EXPECT_NE(text.find(expected.GetString()), std::wstring::npos) << out;
  EXPECT_NE(text.find(L"Positionsliste Hygiene-Spüleinrichtungen"), std::wstring::npos) << out;
}

}  // namespace
