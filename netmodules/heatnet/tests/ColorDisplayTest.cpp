// The heating colour display: the entries offered with and without the pipe heat-loss
// calculation, and the value one pipe of a hand-made section shows for each key (worked by hand
// from the section's values), with the grey mark where the key has no value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/BetaCode.h>
#include <netframework/ColorRamp.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/model/DisplayColor.h>

#include "HzEntryFixture.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzClassification.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "heatnet/HzColorDisplay.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzRohr.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr COLORREF kColourGrey = RGB(160, 160, 160);

// The display's object lists emptied and its entries built again when the test ends.
struct HzColourDisplayScope {
  ~HzColourDisplayScope() {
    SetHzNetKind(0);
    GetDisplayColor().clearObjectData();
    GetDisplayColor().initColorData();
  }
};

// What the display holds for the one pipe after a fill: a value on the scale, a class or the
// mark of no value.
struct HzColourShown {
  enum Kind { None, Scale, Class, Grey } kind = None;
  double value = 0.0;
  CString text;
  COLORREF colour = 0;
};

HzColourShown ShownFor(vxHzColorDataDlg& dialog, const wchar_t* key, vxNetTeilstrecke& section, vxNetBauteil& pipe) {
  vxDisplayColor& display = GetDisplayColor();
  display.clearObjectData();
  SColorData entry;
  entry.dataKey = key;
  dialog.fillColorDataEntries(&entry, &section, &pipe);
  HzColourShown shown;
  double low = 0.0, high = 0.0;
  display.getValueRange(low, high);
  CArray<CDiskreteData*, CDiskreteData*> classes;
  display.getDistinctDiskreteData(classes);
  if (display.getDoubleDataCount() == 1) {
    shown.kind = HzColourShown::Scale;
    shown.value = low;
  } else if (classes.GetSize() == 1) {
    shown.kind = HzColourShown::Class;
    shown.text = classes[0]->text;
    shown.value = classes[0]->value;
    shown.colour = classes[0]->color;
  } else if (display.hasNonUsedData()) {
    shown.kind = HzColourShown::Grey;
    shown.colour = display.firstNonUsedColor();
  }
  return shown;
}

class HzColourDisplayInHost : public HzEntryFixture {
 protected:
  void TearDown() override {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
  }
  void openTwoCircuits() {
    openTwoCircuitDrawing();
    ASSERT_TRUE(CaptureHzNetwork());
  }
  // The drawing colour of each pipe of the network, by element.
  static std::map<CString, int> PipeColours() {
    std::map<CString, int> colours;
    for (vxNetTeilstrecke* s : GetHzNetwork()->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile())
        if (c->getTypeCode() == HZ_ROHR) {
          int colour = -1;
          c->getColorIndex(colour);
          colours[c->getId()] = colour;
        }
    return colours;
  }
};

}  // namespace

// The pipes of the captured two-circuit drawing coloured by one key from the pipe-material
// entries dialog's choice: no pipe length was edited, so all fall into one class and take the
// first class colour; with the reset flag they get their colours back, also the split pipe whose
// pieces share its element; a key the display does not offer is said and colours nothing.
TEST_F(HzColourDisplayInHost, PipesOfTheCapturedNetworkColouredAndRestored) {
  HzColourDisplayScope restore;
  openTwoCircuits();
  const std::map<CString, int> before = PipeColours();
  ASSERT_GE(before.size(), 4u);
  int classColour = -1;
  const COLORREF first = GetIndexedColor(0);
  ASSERT_TRUE(RgbToNearestAci(GetRValue(first), GetGValue(first), GetBValue(first), classColour));
  ShowHzAmbientColorDisplay(nullptr, L"CLR_EDITLAENGE", 0);
  EXPECT_EQ(GetDisplayColor().current.dataKey, CString(L"CLR_EDITLAENGE"));
  for (const auto& [id, colour] : PipeColours()) EXPECT_EQ(colour, classColour) << id.ToUtf8();
  ShowHzAmbientColorDisplay(nullptr, L"CLR_EDITLAENGE", 1);
  EXPECT_EQ(PipeColours(), before);

  driver.Answer(IDOK, L"Keine Daten gefunden!").Answer(IDOK, L"Es sind keine Daten zum Anzeigen vorhanden!");
  ShowHzAmbientColorDisplay(nullptr, L"CLR_NOSUCHKEY", 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(PipeColours(), before);
}

// With the pipe heat-loss calculation on the display offers 29 entries, without it the two
// heat-loss entries are left out; keys are unique, the mass flow comes first on a green-to-orange
// scale with no decimals.
TEST_F(HzColourDisplayInHost, EntriesWithAndWithoutPipeHeatLoss) {
  HzColourDisplayScope restore;
  initialise();
  CHzKonfiguration* c = &configuration();
  const int kept = c->pipeHeatLoss;
  for (const int on : {1, 0}) {
    c->pipeHeatLoss = on;
    vxDisplayColor& d = GetDisplayColor();
    d.initColorData();
    EXPECT_EQ(d.getColorDataCount(), on ? 29 : 27);
    EXPECT_TRUE(d.hasUniqueDataKeys());
    EXPECT_EQ(d.findColorData(L"CLR_WVERLUST") != nullptr, on == 1);
    EXPECT_EQ(d.findColorData(L"CLR_TVERLUST") != nullptr, on == 1);
    const SColorData* first = d.getColorData(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dataKey, CString(L"CLR_MASS"));
    EXPECT_EQ(first->continuous, 1);
    EXPECT_EQ(first->lowColor, RGB(0, 255, 0));
    EXPECT_EQ(first->highColor, RGB(255, 128, 0));
    EXPECT_EQ(first->precision, 0);
    const SColorData* dn = d.findColorData(L"CLR_DN");
    ASSERT_NE(dn, nullptr);
    EXPECT_EQ(dn->continuous, 0);
    EXPECT_EQ(dn->lowColor, 0u);
  }
  c->pipeHeatLoss = kept;
}

// One pipe of a supply section on the worst flow path: 0.1 kg/s and 5000 W simultaneous (of
// 0.125 kg/s and 6250 W at 100 %), 0.8 m/s, R 120 Pa/m, losses 300 + 50 + 25 Pa, water at 70 °C in
// 20 °C air, design 70/55 °C, DN 25, 2 extra 45° and 1 extra 90° bends, own maximum velocity
// 0.7 m/s, pipe 28 x 1.5 mm.
TEST(HzColourDisplay, ValueOfEachKeyForOnePipe) {
  HzColourDisplayScope restore;
  SetHzNetKind(0);
  HzRohr pipe{CString()};
  SDim* dim = pipe.getConnectionDimension(nullptr);
  dim->da = 28.0;
  dim->di = 25.0;
  vxNetTeilstrecke section;
  section.addBauteil(&pipe);
  section.setKind(0);
  section.setMediumSide(1);
  section.setOnWorstPath(true);
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.massFlowGlz = 0.1;
  part.heatFlowGlz = 5000.0;
  part.massFlow100 = 0.125;
  part.heatFlow100 = 6250.0;
  section.getFlux().addPartialFlux(part);
  section.getFlux().waterTemperature = 343.15;
  section.getFlux().designSupplyTemperature = 343.15;
  section.getFlux().designReturnTemperature = 328.15;
  section.getFlux().supplyOutletTemperature = 341.65;
  section.getStoredValues().values[7] = 293.15f;
  section.getStoredValues().values[4] = 0.7f;
  section.setElbowCounts(2, 1);
  CHzDruckverlustDaten& r = section.getDruckverlustDaten();
  r.velocity = 0.8f;
  r.pressureGradient = 120.0f;
  r.pipeFrictionLoss = 300.0f;
  r.componentZetaLoss = 50.0f;
  r.fittingZetaLoss = 25.0f;
  r.DN = 25;
  vxHzColorDataDlg dialog;
  using K = HzColourShown::Kind;
  struct Case {
    const wchar_t* key;
    K kind;
    double value;
    const wchar_t* text;  // null: not compared
    COLORREF colour;
  };
  const Case cases[] = {
      {L"CLR_MASS", K::Scale, 360.0, nullptr, 0},  // 0.1 kg/s x 3600
      {L"CLR_Q", K::Scale, 5.0, nullptr, 0},       // 5000 W in kW
      {L"CLR_GESCHW", K::Scale, 0.8, nullptr, 0},
      {L"CLR_DPGES", K::Scale, 375.0, nullptr, 0},  // 300 + 50 + 25
      {L"CLR_RWERT", K::Scale, 120.0, nullptr, 0},
      {L"CLR_TEMP", K::Scale, 70.0, nullptr, 0},
      {L"CLR_TVERLUST", K::Scale, 1.5, nullptr, 0},              // 70 - 68.5
      {L"CLR_GLEICHZEITIGKEIT_HZ", K::Class, 80.0, L"80 %", 0},  // 5000 / 6250
      {L"CLR_GLEICHZEITIGKEIT_TW", K::Grey, 0.0, nullptr, kColourGrey},
      {L"CLR_GLEICHZEITIGKEIT", K::Class, 100.0, L"100 %", 0},
      {L"CLR_UNG_FLIESSWEG", K::Class, 2.0, L"Vorlauf", RGB(255, 0, 0)},
      {L"CLR_DN", K::Class, 25.0, L"DN 25", 0},
      {L"CLR_ZUSATZBOGEN", K::Class, 0.0, L"2 Stck. 45\u00b0, 1 Stck. 90\u00b0", 0},
      {L"CLR_WMAX", K::Class, 0.7, L"0.7", 0},
      {L"CLR_RMAX", K::Class, 0.0, L"Globale Einstellung", 0},
      {L"CLR_TEMPVR", K::Class, 125.0, L"70/55", 0},
      {L"CLR_UMGTEMP", K::Class, 20.0, L"20.0", 0},
      {L"CLR_DINNEN", K::Class, 0.025, L"25.0", 0},
      {L"CLR_DAxS", K::Class, 28.0, L"28 x 1.5", 0},
      {L"CLR_DNFIX", K::Class, 1.0, nullptr, 0},
      {L"CLR_ISODICKE", K::Class, 0.0, L"Undefiniert", 0},
      {L"CLR_STOREY", K::Grey, 0.0, nullptr, kColourGrey},
      {L"CLR_NOSUCHKEY", K::None, 0.0, nullptr, 0},
  };
  for (const Case& c : cases) {
    const HzColourShown shown = ShownFor(dialog, c.key, section, pipe);
    const std::string what = CString(c.key).ToUtf8();
    EXPECT_EQ(shown.kind, c.kind) << what;
    if (c.kind == K::Scale || c.kind == K::Class) {
      EXPECT_NEAR(shown.value, c.value, 1e-4) << what;
    }
    if (c.text) {
      EXPECT_EQ(shown.text, CString(c.text)) << what;
    }
    EXPECT_EQ(shown.colour, c.colour) << what;
  }

  // A branch line shows no flow values; water at the air's temperature no operating temperature.
  section.setKind(1);
  section.getFlux().waterTemperature = 293.15;
  for (const wchar_t* key : {L"CLR_MASS", L"CLR_Q", L"CLR_GESCHW", L"CLR_DPGES", L"CLR_RWERT", L"CLR_TEMP",
                             L"CLR_WVERLUST", L"CLR_GLEICHZEITIGKEIT", L"CLR_WMAX"})
    EXPECT_EQ(ShownFor(dialog, key, section, pipe).kind, K::Grey) << CString(key).ToUtf8();

  // The worst flow path in cooling: supply blue, return light cyan; off the path grey.
  SetHzNetKind(1);
  EXPECT_EQ(ShownFor(dialog, L"CLR_UNG_FLIESSWEG", section, pipe).colour, RGB(0, 0, 255));
  section.setMediumSide(0);
  const HzColourShown back = ShownFor(dialog, L"CLR_UNG_FLIESSWEG", section, pipe);
  EXPECT_EQ(back.text, CString(L"R\u00fccklauf"));
  EXPECT_EQ(back.colour, RGB(128, 255, 255));
  section.setOnWorstPath(false);
  EXPECT_EQ(ShownFor(dialog, L"CLR_UNG_FLIESSWEG", section, pipe).kind, K::Grey);
  section.removeBauteil(&pipe);
}

// Every key of the continuous values on its scale for one pipe, and grey where the section carries
// none: 0.05 kg/s (x 3600 = 180 kg/h) and 2500 W (2.5 kW) simultaneous, 1.2 m/s, R 250 Pa/m,
// losses 400 + 100 + 0 Pa (500 Pa), water at 60 °C in 20 °C air, 36 W given off over 3 m
// (12 W/m), the supply designed at 60 °C and 59.25 °C at the outlet (0.75 K).
TEST(HzColourDisplay, EveryContinuousKeyOnItsScale) {
  HzColourDisplayScope restore;
  SetHzNetKind(0);
  HzRohr pipe{CString()};
  vxNetTeilstrecke section;
  section.addBauteil(&pipe);
  section.setKind(0);
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.massFlowGlz = 0.05;
  part.heatFlowGlz = 2500.0;
  section.getFlux().addPartialFlux(part);
  section.getFlux().waterTemperature = 333.15;
  section.getFlux().designSupplyTemperature = 333.15;
  section.getFlux().supplyOutletTemperature = 332.4;
  section.getFlux().heatLoss = 36.0;
  section.getStoredValues().values[7] = 293.15f;
  CHzDruckverlustDaten& r = section.getDruckverlustDaten();
  r.velocity = 1.2f;
  r.pressureGradient = 250.0f;
  r.pipeFrictionLoss = 400.0f;
  r.componentZetaLoss = 100.0f;
  r.length = 3.0f;
  vxHzColorDataDlg dialog;
  using K = HzColourShown::Kind;
  const struct {
    const wchar_t* key;
    double value;
  } cases[] = {
      {L"CLR_GESCHW", 1.2},  {L"CLR_MASS", 180.0}, {L"CLR_Q", 2.5},         {L"CLR_DPGES", 500.0},
      {L"CLR_RWERT", 250.0}, {L"CLR_TEMP", 60.0},  {L"CLR_WVERLUST", 12.0}, {L"CLR_TVERLUST", 0.75},
  };
  for (const auto& c : cases) {
    const HzColourShown shown = ShownFor(dialog, c.key, section, pipe);
    EXPECT_EQ(shown.kind, K::Scale) << CString(c.key).ToUtf8();
    EXPECT_NEAR(shown.value, c.value, 1e-4) << CString(c.key).ToUtf8();
  }
  // No outlet temperature: no deviation; water at the air's temperature: no operating
  // temperature and no heat loss shown.
  section.getFlux().supplyOutletTemperature = 0.0;
  EXPECT_EQ(ShownFor(dialog, L"CLR_TVERLUST", section, pipe).kind, K::Grey);
  section.getFlux().waterTemperature = 293.2;  // 0.05 K above the air
  for (const wchar_t* key : {L"CLR_TEMP", L"CLR_WVERLUST"})
    EXPECT_EQ(ShownFor(dialog, key, section, pipe).kind, K::Grey) << CString(key).ToUtf8();
  EXPECT_EQ(ShownFor(dialog, L"CLR_MASS", section, pipe).kind, K::Scale);
  section.removeBauteil(&pipe);
}

// With the feature switch "PLOMIR" the ten diagnostic entries follow the 29, untranslated and
// discrete; the last four run from green to yellow. Without the switch they are not offered.
TEST_F(HzColourDisplayInHost, DiagnosticEntriesBehindTheFeatureSwitch) {
  HzColourDisplayScope restore;
  initialise();
  struct SwitchScope {
    SwitchScope() { BetaCode::Add(L"PLOMIR"); }
    ~SwitchScope() { BetaCode::Remove(L"PLOMIR"); }
  };
  const int kept = configuration().pipeHeatLoss;
  configuration().pipeHeatLoss = 1;
  vxDisplayColor& d = GetDisplayColor();
  {
    SwitchScope on;
    d.initColorData();
    ASSERT_EQ(d.getColorDataCount(), 39);
    EXPECT_TRUE(d.hasUniqueDataKeys());
    const struct {
      const wchar_t* key;
      const wchar_t* caption;
      COLORREF high;
    } rows[] = {{L"CLR_HYDWEICHELEVEL", L"DEBUG Intern: Hydraulisch unabhängige Sektion", 0},
                {L"CLR_PUMPENLEVEL", L"DEBUG Intern: Pumpensektion", 0},
                {L"CLR_ABGLEICHLEVEL", L"DEBUG Intern: Level hydraulischer Abgleich", 0},
                {L"CLR_LEGLEVEL", L"DEBUG Intern: Level der Verbund-Teilstrecken", 0},
                {L"CLR_NUMBEROFSINKS", L"DEBUG Intern: Anzahl der Senken", 0},
                {L"CLR_TSTYP", L"DEBUG Intern: Leitungstyp", 0},
                {L"CLR_MSTROMLEVEL", L"DEBUG Intern: Level der potenziellen Massenstromänderung", RGB(255, 255, 0)},
                {L"CLR_ANLINDEX", L"DEBUG Intern: Anlagen-Index", RGB(255, 255, 0)},
                {L"CLR_ANBINDUNG", L"DEBUG Intern: Anzahl Anbindungen", RGB(255, 255, 0)},
                {L"CLR_MATERIAL_FLAG", L"DEBUG Intern: Stücklisten-Flag", RGB(255, 255, 0)}};
    for (int i = 0; i < 10; ++i) {
      const SColorData* e = d.getColorData(29 + i);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->dataKey, CString(rows[i].key));
      EXPECT_EQ(e->caption, CString(rows[i].caption));
      EXPECT_EQ(e->continuous, 0);
      EXPECT_TRUE(e->unit.IsEmpty());
      EXPECT_EQ(e->highColor, rows[i].high) << CString(rows[i].key).ToUtf8();
      EXPECT_EQ(e->lowColor, rows[i].high ? RGB(0, 255, 0) : 0u);
    }
  }
  d.initColorData();
  EXPECT_EQ(d.getColorDataCount(), 29);
  EXPECT_EQ(d.findColorData(L"CLR_TSTYP"), nullptr);
  configuration().pipeHeatLoss = kept;
}

// The diagnostic values of one pipe: hydraulic section 2, control level 1, balancing pair 3
// ("Level 4"), branch level 0, 4 sinks (number 1/4), a bypass section, circuit level 2,
// installation 5, 3 links; without pair, branch level, sinks or circuit level they are grey.
TEST(HzColourDisplay, DiagnosticValuesOfOnePipe) {
  HzColourDisplayScope restore;
  SetHzNetKind(0);
  HzRohr pipe{CString()};
  pipe.setAnlagenNummer(5);
  vxNetTeilstrecke section;
  section.addBauteil(&pipe);
  section.setHydraulicSectionIndex(2);
  section.setControlLevel(1);
  HzAbgleich pair;
  pair.index = 3;
  section.setAbgleich(&pair);
  section.setBranchLevel(0);
  section.setFlowCount(4);
  section.setKind(3);
  section.setCircuitLevel(2);
  section.setReferenceCount(3);
  vxHzColorDataDlg dialog;
  using K = HzColourShown::Kind;
  CString bypass;
  GetHzLineKindName(bypass, 3, false);
  const struct {
    const wchar_t* key;
    double value;
    CString text;
  } cases[] = {{L"CLR_HYDWEICHELEVEL", 0.0, L"Level 2"},
               {L"CLR_PUMPENLEVEL", 0.0, L"Level 1"},
               {L"CLR_ABGLEICHLEVEL", 3.0, L"Level 4"},
               {L"CLR_LEGLEVEL", 0.0, L"Level 0"},
               {L"CLR_NUMBEROFSINKS", 0.25, L"4"},
               {L"CLR_TSTYP", 0.0, bypass},
               {L"CLR_MSTROMLEVEL", 2.0, L"2"},
               {L"CLR_ANLINDEX", 5.0, L"5"},
               {L"CLR_ANBINDUNG", 3.0, L"3"}};
  EXPECT_FALSE(bypass.IsEmpty());
  for (const auto& c : cases) {
    const HzColourShown shown = ShownFor(dialog, c.key, section, pipe);
    const std::string what = CString(c.key).ToUtf8();
    ASSERT_EQ(shown.kind, K::Class) << what;
    EXPECT_NEAR(shown.value, c.value, 1e-9) << what;
    EXPECT_EQ(shown.text, c.text) << what;
  }
  const HzColourShown flag = ShownFor(dialog, L"CLR_MATERIAL_FLAG", section, pipe);
  ASSERT_EQ(flag.kind, K::Class);
  EXPECT_EQ(flag.text, pipe.hasOwnBillOfMaterials() ? CString(L"1") : CString(L"0"));
  section.setAbgleich(nullptr);
  section.setBranchLevel(-1);
  section.setFlowCount(0);
  section.setCircuitLevel(-1);
  for (const wchar_t* key : {L"CLR_ABGLEICHLEVEL", L"CLR_LEGLEVEL", L"CLR_NUMBEROFSINKS", L"CLR_MSTROMLEVEL"})
    EXPECT_EQ(ShownFor(dialog, key, section, pipe).kind, K::Grey) << CString(key).ToUtf8();
  section.removeBauteil(&pipe);
}

// The material class of a pipe: the name of its pipe system; with the pipe-colour switch on and a
// material entry on the pipe, the colour of the pipe table the entry gives it (index 1, red), else
// none; an index outside the palette gives none either.
TEST(HzColourDisplay, MaterialClassTakesTheEntrysTableColour) {
  HzColourDisplayScope restore;
  SetHzNetKind(0);
  DimTabClass table;
  table.m_sName = L"Stahl.Heizung";
  table.m_nFarbe = 1;
  HzRohr drawn{CString()};
  drawn.useRohrsystem(&table);
  HzRohr pipe{CString()};
  pipe.setCopySource(&drawn);  // the virtual piece takes the drawn pipe's table
  vxNetTeilstrecke section;
  section.addBauteil(&pipe);
  vxHzColorDataDlg dialog;
  struct Case {
    bool switchOn;
    int32_t entry;
    int colourIndex;
    COLORREF colour;
  } const cases[] = {
      {false, 3, 1, 0}, {true, -1, 1, 0}, {true, 3, 1, RGB(255, 0, 0)}, {true, 3, 300, 0}, {true, 3, 0, 0}};
  for (const Case& c : cases) {
    dialog.m_pipeColours = c.switchOn;
    pipe.setMaterialEintragId(c.entry);
    table.m_nFarbe = c.colourIndex;
    const HzColourShown shown = ShownFor(dialog, L"CLR_MATERIAL", section, pipe);
    ASSERT_EQ(shown.kind, HzColourShown::Class) << c.switchOn << " " << c.entry << " " << c.colourIndex;
    EXPECT_EQ(shown.text, pipe.getRohrsystemName());
    EXPECT_EQ(shown.colour, c.colour) << c.switchOn << " " << c.entry << " " << c.colourIndex;
  }
  section.removeBauteil(&pipe);
}
