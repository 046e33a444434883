// The drainage pipe section: construction, codes and accessors, components, the settings block
// stored at the components.
#include "netmodel/vxNetTeilstrecke.h"

#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/TypeCodes.h"

vxNetTeilstrecke::vxNetTeilstrecke() : m_flux(std::make_unique<FluxContainer>()) {}

// Only empties the pointer list; the components themselves are not deleted here.
vxNetTeilstrecke::~vxNetTeilstrecke() { m_bauteile.RemoveAll(); }

vxBauteilTypeKey vxNetTeilstrecke::getTypeKey() const { return {1, -1, 0}; }

int vxNetTeilstrecke::getLeitungstyp() const {
  // A type fixed in the settings takes precedence over the one in m_daten.
  return hasFixedLeitungstyp() ? m_settings.leitungstyp : m_daten.leitungstyp;
}

bool vxNetTeilstrecke::matchesLeitungstypFilter(int filter) const {
  const int type = getLeitungstyp();
  const bool belowGround = (getLage() & 2) != 0;
  switch (filter) {
    case 3: return type == 3 || type == 7;
    case 4: return type == 4 && !belowGround;
    // Type 4 belongs to filter 4 or filter 5 depending on bit 2 of the position: with a position
    // of 3 the bit is set, so it matches 5 and not 4. An unknown filter matches nothing.
    case 5: return type == 5 || (type == 4 && belowGround);
    case 8: return type == 1 || type == 2;
    case 9: return (getMedium() & AW_MED_LUEFTUNG) != 0;
    default: return false;
  }
}

int vxNetTeilstrecke::getGebaeudetyp() const {
  // Zero means the section has no building type of its own. The configuration then decides, or
  // type 1 if there is none.
  if (m_settings.buildingType != 0) return m_settings.buildingType;
  const C12056Config* c = GetAwConfig();
  return c ? c->gebaeude : 1;
}

float vxNetTeilstrecke::getAbflusskennzahl() const {
  const int type = getGebaeudetyp();
  // Only type 12 may use the section's own value, and only if it is above 0.00001. Otherwise the
  // configuration supplies the value for the type, or 1.0 applies without a configuration.
  if (type == 12 && m_settings.abflusskennzahl > 0.00001f) return m_settings.abflusskennzahl;
  const C12056Config* c = GetAwConfig();
  return static_cast<float>(c ? c->getAbflusskennzahl(type) : 1.0);
}

bool vxNetTeilstrecke::setGebaeudetyp(int16_t type, float k) {
  m_settings.buildingType = type;
  // Any type other than 12 clears the stored value, so an old one cannot return when type 12 comes
  // from the configuration later.
  m_settings.abflusskennzahl = type == 12 ? k : 0.0f;
  return saveToBauteile();
}

bool vxNetTeilstrecke::addBauteil(vxNetBauteil* component) {
  if (!component) return false;
  if (!containsBauteil(component)) {
    m_bauteile.Add(component);
    // The cached id list no longer matches the components, so getElementIds must rebuild it.
    m_elementIds.reset();
  }
  return true;
}

bool vxNetTeilstrecke::containsBauteil(const vxNetBauteil* component) const {
  if (!component) return false;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i] == component) return true;
  return false;
}

vxNetBauteil* vxNetTeilstrecke::firstBauteil() {
  m_cursor = 0;
  return m_bauteile.IsEmpty() ? nullptr : m_bauteile[0];
}

vxNetBauteil* vxNetTeilstrecke::lastBauteil() {
  // On an empty section the cursor becomes -1 and the result is null.
  m_cursor = static_cast<int32_t>(m_bauteile.GetSize()) - 1;
  return m_bauteile.IsEmpty() ? nullptr : m_bauteile[m_cursor];
}

vxNetBauteil* vxNetTeilstrecke::findBauteilByType(int32_t type) const {
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i)
    if (m_bauteile[i]->getTypeCode() == type) return m_bauteile[i];
  return nullptr;
}

bool vxNetTeilstrecke::holdsVentOutlet() const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->getTypeCode() == AW_ENTLUEFTER || m_bauteile[i]->hasOpenVentEnd()) return true;
  return false;
}

void vxNetTeilstrecke::getBauteilIds(CStringArray& ids) const {
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) ids.Add(m_bauteile[i]->getId());
}

const std::shared_ptr<const CStringArray>& vxNetTeilstrecke::getElementIds() const {
  // Built on first use and then shared. A reset in addBauteil only drops this section's reference,
  // so holders of the earlier list keep it unchanged.
  if (!m_elementIds) {
    auto ids = std::make_shared<CStringArray>();
    getBauteilIds(*ids);
    m_elementIds = std::move(ids);
  }
  return m_elementIds;
}

vxNetBauteil* vxNetTeilstrecke::getRohrOrFormteil() const {
  // Two passes let any pipe win over any fitting, wherever they lie. Within each kind the
  // component nearest the end is taken.
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i)
    if (m_bauteile[i]->isRohr()) return m_bauteile[i];
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i)
    if (m_bauteile[i]->isFormteil()) return m_bauteile[i];
  return nullptr;
}

bool vxNetTeilstrecke::saveToBauteile(CString* failed) {
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftTeilstrecke);
  kinds.Add(Vexaro::ftAnschluss);
  bool ok = true;
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* c = m_bauteile[i];
    // The settings are lent to the component only for the save. The pointer is cleared afterwards
    // so that no component keeps an address inside this section.
    c->setSectionSettings(&m_settings);
    // A component with nothing to store (no pipe, no technical data) is no failure.
    if (!c->saveXData(kinds) && (c->isRohr() || c->getTecData())) {
      // ok is still true only at the first failure, so failed names that component. The loop
      // continues and the remaining components are still saved.
      if (ok && failed) *failed = c->getId();
      ok = false;
    }
    c->setSectionSettings(nullptr);
  }
  return ok;
}

bool vxNetTeilstrecke::setLeitungstyp(const CString& text) {
  int type = 0;
  int position = 0;
  // Text that cannot be decoded leaves the section unchanged. On success only the members change;
  // unlike setGebaeudetyp, nothing is written to the components here.
  if (!DecodeLeitungstypText(text, type, position)) return false;
  m_settings.leitungstyp = static_cast<uint16_t>(type);
  m_settings.lage = static_cast<decltype(m_settings.lage)>(position);
  // Type 0 leaves the medium as it was.
  if (type == 9)
    m_daten.medium = AW_MED_LUEFTUNG;
  else if (type > 0)
    m_daten.medium = AW_MED_ABWASSERLEITUNG;
  return true;
}
