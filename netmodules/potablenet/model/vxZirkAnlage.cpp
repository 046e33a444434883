// The circulation installation: its generator's names and temperatures, the
// lowered-operation settings, its lookups and its recalculation.
#include "netmodel/vxZirkAnlage.h"

#include <netframework/TextHelpers.h>
#include <netframework/UnitFactors.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "netmodel/CalculationCodes.h"

// Answers questions about a drinking-water circulation installation: what its generator supplies,
// which temperatures apply in a calculation case, and which part, section or flow path carries a
// number or id. The generator decides the temperatures: a heater, a cooler and a missing generator
// each take their own branch. Lowered operation adds two stages kept in the heater's data, picked
// by the active stage or the calculation case. Parts and sections are held in two groups,
// circulation and draw-off, and most lookups cover both. Recalculation works through the sections
// of both groups first and then lets the partner flow paths sum them.
IMPLEMENT_DYNCREATE(vxZirkAnlage, vxNetAnlage)

namespace {

// The type code is compared before the cast, so a null generator or one of another kind gives
// null, and callers need one null test.
TwWassererwaermer* Heater(vxNetBauteil* generator) {
  return generator && generator->getTypeCode() == BT_WASSERERWAERMER ? dynamic_cast<TwWassererwaermer*>(generator)
                                                                     : nullptr;
}

TwWasserkuehler* Cooler(vxNetBauteil* generator) {
  return generator && generator->getTypeCode() == BT_WASSERKUEHLER ? dynamic_cast<TwWasserkuehler*>(generator)
                                                                   : nullptr;
}

// A heater with lowered operation; null otherwise.
TwWassererwaermer* LoweredHeater(vxNetBauteil* generator) {
  TwWassererwaermer* heater = Heater(generator);
  return heater && heater->hasAbsenkbetrieb() ? heater : nullptr;
}

// The stage a calculation case uses: 1, 2 or 0 for none.
int StageOf(const TwWassererwaermer& heater, int32_t calculationCase) {
  // Stage 1 is tested first and wins whenever either source names it: active 1 with case 2 gives
  // 1, and so does active 2 with case 1. A cleared active stage (-1) leaves the choice to the
  // calculation case.
  const int32_t active = heater.getUFCData().activeStage;
  if (active == 1 || calculationCase == 1) return 1;
  if (active == 2 || calculationCase == 2) return 2;
  return 0;
}

// Takes anything but 1 as stage 2, so callers must rule out stage 0 beforehand.
TwWassererwaermer::UFCStufe StageValues(const TwWassererwaermer& heater, int stage) {
  return stage == 1 ? heater.getUFCData().getStufe1() : heater.getUFCData().getStufe2();
}

}  // namespace

vxZirkAnlage::vxZirkAnlage() = default;

// Empties the pointer lists without a delete for the parts, sections or flow paths they name.
vxZirkAnlage::~vxZirkAnlage() {
  for (vxNetBauteilArray* items : {&m_strangventile, &m_pumpen, &m_venturiDuesen, &m_zirkBauteile, &m_entnahmeBauteile})
    items->RemoveAll();
  m_zirkTeilstrecken.RemoveAll();
  m_entnahmeTeilstrecken.RemoveAll();
  m_zirkFliesswege.RemoveAll();
}

bool vxZirkAnlage::hasUfcData() const { return LoweredHeater(m_generator) != nullptr; }

bool vxZirkAnlage::isUfcFlagSet() const {
  const TwWassererwaermer* heater = LoweredHeater(m_generator);
  return heater && heater->getUFCData().enabled;
}

// 0 means no heater with lowered operation, 2 that both stages are switched on, 1 anything else,
// including both switched off.
int vxZirkAnlage::getUfcMode() const {
  const TwWassererwaermer* heater = LoweredHeater(m_generator);
  if (!heater) return 0;
  return heater->getUFCData().stufe1.on && heater->getUFCData().stufe2.on ? 2 : 1;
}

void vxZirkAnlage::getUfcSettings(int& stage, double& temperature, double& spread) const {
  // The outputs are cleared first, so an early return leaves defined values. A stage outside 1 and
  // 2, such as the -1 of clearUfcMode, is still handed back, with temperature and spread at 0.
  stage = 0;
  temperature = 0.0;
  spread = 0.0;
  const TwWassererwaermer* heater = Heater(m_generator);
  if (!heater) return;
  stage = heater->getUFCData().activeStage;
  if (stage != 1 && stage != 2) return;
  const TwWassererwaermer::UFCStufe values = StageValues(*heater, stage);
  temperature = values.temperature;
  spread = values.spread;
}

CString vxZirkAnlage::getDisplayName() const {
  if (!m_generator) return L"?";
  const CString stored = m_generator->getName();
  // An empty stored name falls through to a translated text built from the installation's number,
  // hot or cold by its generator.
  if (!stored.IsEmpty()) return stored;
  CString name;
  name.Format(TranslateModuleText(isWarmwasserZirkulation() ? L"Zirkulationsanlage Nr. %d (warm)"
                                                            : L"Zirkulationsanlage Nr. %d (kalt)"),
              getNumber());
  return name;
}

// The name lives on the generator, so without one nothing is stored; it is then written to the
// drawing data for three filer types.
void vxZirkAnlage::setDisplayName(const CString& name) {
  if (!m_generator) return;
  m_generator->setName(name);
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType kind : {Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial}) kinds.Add(kind);
  m_generator->saveXData(kinds);
}

bool vxZirkAnlage::findBauteil(int32_t number, vxNetBauteil*& component) const {
  return findNumberIn(m_zirkBauteile, m_entnahmeBauteile, number, component);
}

bool vxZirkAnlage::findBauteilById(const CString& id, vxNetBauteil*& component) const {
  return findIdIn(m_zirkBauteile, m_entnahmeBauteile, id, component);
}

bool vxZirkAnlage::findTeilstrecke(int32_t number, vxNetTeilstrecke*& section) const {
  return findNumberIn(m_zirkTeilstrecken, m_entnahmeTeilstrecken, number, section);
}

bool vxZirkAnlage::findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const {
  return findHolderIn(m_zirkTeilstrecken, m_entnahmeTeilstrecken, id, section);
}

bool vxZirkAnlage::findFliessweg(int32_t number, vxNetFliessweg*& path) const {
  // Searches from the end, so of two flow paths with the same number the one added later is found.
  // The output stays untouched when nothing matches.
  for (INT_PTR i = m_zirkFliesswege.GetSize() - 1; i >= 0; --i)
    if (m_zirkFliesswege[i] && m_zirkFliesswege[i]->getNumber() == number) {
      path = m_zirkFliesswege[i];
      return true;
    }
  return false;
}

bool vxZirkAnlage::findFliesswegByBauteilId(const CString& id, vxNetFliessweg*& path) const {
  // Needed just to satisfy the section lookup; the part found is not handed back. A part in a
  // section shared by several flow paths yields the first of them in list order.
  vxNetBauteil* component = nullptr;
  for (INT_PTR i = 0; i < m_zirkFliesswege.GetSize(); ++i) {
    vxNetTeilstreckenIterator sections;
    sections.setFliesswegBackward(m_zirkFliesswege[i]);
    for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next())
      if (s->findBauteilById(id, component)) {
        path = m_zirkFliesswege[i];
        return true;
      }
  }
  return false;
}

bool vxZirkAnlage::isWarmwasserZirkulation() const {
  // A missing generator counts as hot water; a cooler alone makes the installation cold.
  return !m_generator || m_generator->getTypeCode() != BT_WASSERKUEHLER;
}

void vxZirkAnlage::getUfcOptionSet(int stage, bool& on, double& temperature, double& spread) const {
  const TwWassererwaermer* heater = Heater(m_generator);
  // Unlike getUfcSettings, this leaves the outputs as the caller set them when there is no heater
  // or the stage is not 1 or 2.
  if (!heater || (stage != 1 && stage != 2)) return;
  const TwWassererwaermer::UFCStufe values = StageValues(*heater, stage);
  on = values.on;
  temperature = values.temperature;
  spread = values.spread;
}

void vxZirkAnlage::setUfcMode(int mode) {
  if (TwWassererwaermer* heater = LoweredHeater(m_generator)) heater->getUFCData().activeStage = mode;
}

// -1 matches neither stage, so StageOf then goes by the calculation case alone.
void vxZirkAnlage::clearUfcMode() { setUfcMode(-1); }

double vxZirkAnlage::getVorlauftemperatur(int32_t calculationCase) const {
  if (const TwWasserkuehler* cooler = Cooler(m_generator)) return cooler->getKaltwassertemperatur();
  const TwWassererwaermer* heater = Heater(m_generator);
  if (!heater) return 0.0;
  // The heater's plain temperature holds without lowered operation, and with it in the design case
  // as long as no stage is asked for. This condition is the exact opposite of the one in
  // getGrenztemperatur; change both together.
  if (!heater->hasAbsenkbetrieb() || (GetCalculationCase() == kCalcDesign && calculationCase < 1))
    return heater->getWarmwassertemperatur();
  const int stage = StageOf(*heater, calculationCase);
  if (stage == 0) return 0.0;
  const TwWassererwaermer::UFCStufe values = StageValues(*heater, stage);
  // Stage values are in degrees Celsius while the other branches return kelvin, hence the offset.
  // A stage of 55 °C with a spread of 5 K gives 60 °C, converted to kelvin.
  return values.temperature + values.spread + units::kKelvinAtZeroCelsius;
}

double vxZirkAnlage::getGrenztemperatur(int32_t calculationCase) const {
  // Without module settings the permitted drop counts as 0, and the limit equals the supply
  // temperature.
  const C1988Config* settings = GetModuleSettings();
  if (const TwWasserkuehler* cooler = Cooler(m_generator))
    return cooler->getKaltwassertemperatur() + (settings ? settings->coldCirculationDrop : 0.0);
  const TwWassererwaermer* heater = Heater(m_generator);
  if (!heater) return 0.0;
  // In a stage the limit is the stage temperature without its spread, so supply minus limit is
  // just that spread: 60 °C against 55 °C for a spread of 5 K.
  if (heater->hasAbsenkbetrieb() && (GetCalculationCase() != kCalcDesign || calculationCase > 0)) {
    const int stage = StageOf(*heater, calculationCase);
    return stage == 0 ? 0.0 : StageValues(*heater, stage).temperature + units::kKelvinAtZeroCelsius;
  }
  return heater->getWarmwassertemperatur() - (settings ? settings->circulationDropThermal : 0.0);
}

double vxZirkAnlage::getGeneratorTemperatur() const {
  const C1988Config* settings = GetModuleSettings();
  // For a heater this is the configured thermal temperature, not the value stored on the heater; a
  // cooler gives its own, with negative values turned into 0.
  if (Heater(m_generator)) return settings ? settings->hotWaterTemperatureThermal : 0.0;
  if (const TwWasserkuehler* cooler = Cooler(m_generator)) {
    const double temperature = cooler->getKaltwassertemperatur(true);
    return temperature >= 0.0 ? temperature : 0.0;
  }
  return 0.0;
}

double vxZirkAnlage::getGrenztemperaturEinstellung() const {
  const C1988Config* settings = GetModuleSettings();
  if (!settings) return 0.0;
  // Hot water may cool down to the limit and cold water may warm up to it, so the drop is
  // subtracted for a heater and added for a cooler.
  if (Heater(m_generator)) return settings->hotWaterTemperatureThermal - settings->circulationDropThermal;
  if (Cooler(m_generator)) return getGeneratorTemperatur() + settings->coldCirculationDropThermal;
  return 0.0;
}

int vxZirkAnlage::countZirkulationspumpen() const {
  int count = 0;
  for (INT_PTR i = 0; i < m_pumpen.GetSize(); ++i)
    if (m_pumpen[i] && m_pumpen[i]->isCirculationPump()) ++count;
  return count;
}

// The three add methods ignore null but do not look for duplicates, and they fill the circulation
// lists, not the draw-off ones.
void vxZirkAnlage::addBauteil(vxNetBauteil* component) {
  if (component) m_zirkBauteile.Add(component);
}

void vxZirkAnlage::addTeilstrecke(vxNetTeilstrecke* section) {
  if (section) m_zirkTeilstrecken.Add(section);
}

void vxZirkAnlage::addFliessweg(vxNetFliessweg* path) {
  if (path) m_zirkFliesswege.Add(path);
}

// The sections recompute their parts and take the circulation step (flows, losses and
// temperatures of the calculation case); the draw-off flow paths sum them.
void vxZirkAnlage::recalculate() {
  for (const vxNetTeilstreckeArray* sections : {&m_zirkTeilstrecken, &m_entnahmeTeilstrecken})
    for (INT_PTR i = sections->GetSize() - 1; i >= 0; --i)
      if (vxNetTeilstrecke* s = (*sections)[i]; s && s->getZirkErgebnis()) {
        // The parts come before the circulation step of the same section; sections without a
        // circulation result are skipped.
        s->calculateComponents();
        s->calculateCirculationDesign();
      }
  // Must follow the section loop, since the partner flow paths sum the results just computed
  // there.
  for (INT_PTR i = m_zirkFliesswege.GetSize() - 1; i >= 0; --i)
    if (m_zirkFliesswege[i] && m_zirkFliesswege[i]->getZirkPartner())
      m_zirkFliesswege[i]->getZirkPartner()->accumulateSectionResults();
}

// For every flow divider in order, the sections of its ring flow path in flow order.
void vxZirkAnlage::collectTeilstrecken(vxNetTeilstreckeArray& sections) const {
  // Appends to the caller's array without clearing it, and a section lying in two rings is added
  // twice. A divider without a ring flow path adds nothing.
  for (INT_PTR i = 0; i < m_venturiDuesen.GetSize(); ++i) {
    const vxNetFliessweg* ring = FindFliesswegByVenturiDuese(nullptr, m_venturiDuesen[i]);
    for (INT_PTR s = 0; ring && s < ring->getTeilstreckenCount(); ++s) sections.Add(ring->getTeilstreckeAt(s));
  }
}

namespace {

template <class Array>
auto At(const Array& items, INT_PTR index) {
  // A bad index throws instead of returning null; a null stored in the list is still returned as
  // it is.
  if (index < 0 || index >= items.GetSize()) AfxThrowInvalidArgException();
  return items[index];
}

}  // namespace

vxNetFliessweg* vxZirkAnlage::getFliessweg(INT_PTR index) const { return At(m_zirkFliesswege, index); }
vxNetTeilstrecke* vxZirkAnlage::getTeilstrecke(INT_PTR index) const { return At(m_zirkTeilstrecken, index); }
vxNetTeilstrecke* vxZirkAnlage::getTeilstrecke2(INT_PTR index) const { return At(m_entnahmeTeilstrecken, index); }
vxNetBauteil* vxZirkAnlage::getZusatzBauteil(INT_PTR index) const { return At(m_entnahmeBauteile, index); }

// The installation's own data, separate from the heater data the methods above read. It is created
// on the first call with create set; before that the result is null. The installation keeps
// ownership.
vxZirkAnlage::UFCData* vxZirkAnlage::getUFCData(bool create) {
  if (!m_ufcData && create) m_ufcData = std::make_unique<UFCData>();
  return m_ufcData.get();
}

vxZirkAnlage* FindZirkAnlageOfBauteil(const vxNetBauteil& component) {
  vxNetContainer* net = GetNetContainer();
  // The part is found through its section, compared by address in the circulation and draw-off
  // lists. The first installation holding that section wins; a part without a section belongs to
  // none.
  const vxNetTeilstrecke* section = component.getTeilstrecke();
  if (!net || !section) return nullptr;
  const vxZirkAnlageArray& installations = net->getZirkAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    vxZirkAnlage* installation = installations[i];
    if (!installation) continue;
    for (const vxNetTeilstreckeArray* sections :
         {&installation->getZirkTeilstrecken(), &installation->getEntnahmeTeilstrecken()})
      for (INT_PTR j = 0; j < sections->GetSize(); ++j)
        if ((*sections)[j] == section) return installation;
  }
  return nullptr;
}
