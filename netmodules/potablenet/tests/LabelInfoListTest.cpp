// The module-wide list of label-element tables and the diagram position text of the valve dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <set>

#include "potablenet/UmgebungOrte.h"
#include "PotableHostFixture.h"
#include "netframework/LabelInfo.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/LabelInfoList.h"
#include "potablenet/PrintDiagramBtn.h"
#include "potablenet/Standards.h"

class LabelInfoListTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
  }
};

// Every class table once, sorted by caption; the list only refers to the classes' tables and is
// built again for another standard.
TEST_F(LabelInfoListTest, CollectsTheClassTablesSortedByCaption) {
  settings().calculationStandard = kStdDin1988_300;
  CLabelInfoArmaturList& list = GetLabelInfoList();
  EXPECT_EQ(list.ownsEntries, 0);
  std::set<CString> captions;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    EXPECT_TRUE(captions.insert(list.GetAt(i)->caption).second) << list.GetAt(i)->caption.GetString();
    // The pipe section's table first, the others by caption.
    if (i > 1) {
      EXPECT_LT(list.GetAt(i - 1)->caption.Compare(list.GetAt(i)->caption), 0);
    }
  }
  ASSERT_GT(list.GetSize(), 0);
  EXPECT_EQ(list.GetAt(0), vxNetTeilstrecke::getLabelElementTable().GetAt(0));
  EXPECT_EQ(list.GetAt(0)->classType, 1);
  // Captions as the translation shows them: the text after the key's last "@".
  for (const wchar_t* caption : {L"Rohrtrenner", L"Rückflussverhinderer", L"Filter", L"Armatur, Absperrarmatur",
                                 L"Druckminderer", L"Ausdehnungsgefäß", L"Trinkwassererwärmer", L"Frischwasserstation",
                                 L"Druckerhöhungsanlage", L"Zirkulationspumpe"})
    EXPECT_EQ(
        std::count_if(captions.begin(), captions.end(),
                      [caption](const CString& c) { return c.Right(static_cast<int>(wcslen(caption))) == caption; }),
        1)
        << caption;
  // The separator's entry is its class's own table.
  const LabelInfoArmatur* own = TwSystemTrenner::getLabelElements().GetAt(0);
  bool found = false;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) found = found || list.GetAt(i) == own;
  EXPECT_TRUE(found);
  const INT_PTR size = list.GetSize();
  settings().calculationStandard = kStdSvgwW3;
  EXPECT_EQ(GetLabelInfoList().GetSize(), size);
}

// Meter and cooler always have their tables in the list; the radiator's only under SNiP (outside the
// Russian-speaking regions, as here).
TEST_F(LabelInfoListTest, MeterCoolerAndRadiatorUnderTheirStandards) {
  const auto holds = [](const CLabelInfoArmaturList& tables) {
    const CLabelInfoArmaturList& list = GetLabelInfoList();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
      if (list.GetAt(i) == tables.GetAt(0)) return true;
    return false;
  };
  ASSERT_GT(TwRadiator::getLabelElements().GetSize(), 0);
  for (int standard : {kStdDin1988_300, kStdSnip}) {
    settings().calculationStandard = standard;
    EXPECT_TRUE(holds(TwZaehler::getLabelElements())) << standard;
    EXPECT_TRUE(holds(TwWasserkuehler::getLabelElements())) << standard;
    EXPECT_EQ(holds(TwRadiator::getLabelElements()), standard == kStdSnip) << standard;
  }
}

// "Position des Bauteils: Nicht benannt" outside a section; in a section the display name with the
// section's location names.
TEST_F(LabelInfoListTest, DiagramPositionText) {
  TwRueckflussverhinderer valve{CString()};
  valve.setName(L"RV 1");
  EXPECT_EQ(DiagramPositionText(valve, nullptr), L"Position des Bauteils: Nicht benannt");
  ClearUmgebungOrte();
  AddUmgebungOrtName(*GetUmgebungOrtListe(kOrtGeschosse), L"EG");
  vxNetTeilstrecke section;
  section.getSectionValues().storeyIndex = 1;
  EXPECT_EQ(DiagramPositionText(valve, &section), L"Position des Bauteils: RV 1, EG");
  const CString saved = GetDiagramPositionText();
  SetDiagramPositionText(L"x");
  EXPECT_EQ(GetDiagramPositionText(), L"x");
  SetDiagramPositionText(saved);
  ClearUmgebungOrte();
}
