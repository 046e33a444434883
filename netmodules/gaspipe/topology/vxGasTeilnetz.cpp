// The sub-network inlet and outlet: their records, the link by the inlet's identifier, the
// inlet's pressure across the link and the height correction of the link.
#include "netmodel/vxGasTeilnetz.h"

#include <cmath>

#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/model/SubnetLink.h>
#include <netframework/vxDbXDataFiler.h>

#include "netmodel/GasBauteilFamily.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetClassRegistry.h"
#include "netmodel/vxNetContainer.h"

// Both ends hold only an identifier of the other side and resolve it on demand: the outlet keeps
// the inlet's in its target handles, the inlet keeps the outlet's as its source. The outlet's
// lookups go through LinkedInlet, which decides by the network state between a component made for
// the call and the container's own. Pressure travels from outlet to inlet, as the inlet copies the
// residual pressure of the outlet's section into m_pressure. Records run base class, gas part, own
// values, and reader and writer must keep that same order.
IMPLEMENT_DYNCREATE(vxGasEingang, vxNetEingang)
IMPLEMENT_DYNCREATE(vxGasAusgang, vxNetAusgang)

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

vxFilerTypeArray MainKinds() {
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType k : {Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial}) kinds.Add(k);
  return kinds;
}

// The component made from the element's records (kinds 2, 8 and 9); owned by the caller.
vxNetBauteil* CreateFromElement(const CString& id) {
  vxNetContainer* container = GetCurrentNetContainer();
  if (!container) return nullptr;
  return container->createBauteil(id, GetNetClassRegistry().hausanschlussClass, MainKinds(), false);
}

// Both the gas data part and the component's own values of a kind-2 record.
template <class Read>
bool ReadOwn(vxDbXDataFiler& filer, Read&& read) {
  // Records of other kinds carry no own values, so they count as read and the callback never
  // touches the filer.
  return filer.filerType() != Vexaro::ftBauteil || read();
}

// The vertical coordinate of the drawing type: z in a plan or 3D drawing, y in a scheme.
bool VerticalOf(const vxBasePoint3d& p, double& value) {
  const vxGasNetContainer* container = GetGasNetContainer();
  // A drawing type of 0 or more in the container wins; otherwise the CAD side is asked. With -1 in
  // the container and 1 from the CAD side, y is used; with neither, -1 falls to the default branch
  // and value stays untouched.
  const int kind = container && container->getDrawingType() >= 0 ? container->getDrawingType()
                   : Cad()                                       ? Cad()->getDrawingType()
                                                                 : -1;
  switch (kind) {
    case 0:
    case 2: value = p.z; return true;
    case 1: value = p.y; return true;
    default: return false;
  }
}

// The linked inlet of the identifier: made from its element until the network is captured (state
// below 2), else the container's component.
LinkPartner LinkedInlet(const CString& id) {
  vxNetContainer* container = GetCurrentNetContainer();
  const bool captured = container && container->getNetState() >= 2;
  vxNetBauteil* found = nullptr;
  // Whatever a failed search left in found is dropped. In a captured network the maker below
  // yields null too, so an unknown identifier gives no partner instead of a new component outside
  // the container.
  if (captured && !container->findBauteil(id, found)) found = nullptr;
  return LinkPartner(id, found, [&](const CString& key) { return captured ? nullptr : CreateFromElement(key); });
}

// The calculation step of an inlet or outlet: no owner -1; every connection takes the owning
// section's dimension with an empty text; 99.
int32_t CalculateLinkEnd(vxNetBauteil& end) {
  GasStepInput input;
  if (!TakeGasStepInput(end, 0, input)) return -1;
  GiveConnectionsDimension(end, input.dn);
  for (int i = 0; i < end.getAnschlussCount(); ++i)
    if (vxNetAnschluss* c = end.getAnschlussAt(i)) c->text.Empty();
  return 99;
}

}  // namespace

// A null component passes both casts as null and gives an empty name, so callers need no check of
// their own.
CString GetGasSubnetName(const vxNetBauteil* component) {
  if (const auto* inlet = dynamic_cast<const vxGasEingang*>(component)) return inlet->getSubnetName();
  if (const auto* hae = dynamic_cast<const vxGasHAE*>(component)) return hae->getSubnetName();
  return CString();
}

// ---- inlet

int vxGasEingang::setPressure(double value, int unit) { return ConvertPressureToPa(unit, value, m_pressure) ? 0 : 1; }

// An empty source identifier means no link, even if a source pointer is set. The pointer is tried
// before the container search, and the final cast turns a component of another class into null.
vxGasAusgang* vxGasEingang::getLinkedAusgang() const {
  if (getSourceId().IsEmpty()) return nullptr;
  if (auto* cached = dynamic_cast<vxGasAusgang*>(getSource())) return cached;
  vxNetBauteil* found = nullptr;
  const vxNetContainer* container = GetCurrentNetContainer();
  if (!container || !container->findBauteil(getSourceId(), found)) return nullptr;
  return dynamic_cast<vxGasAusgang*>(found);
}

// Refreshes m_pressure as a side effect, and writeBauteilXData later stores that value. Without a
// linked outlet, or with an outlet outside a gas section, the last known pressure stays in force.
double vxGasEingang::getInletPressure() {
  const vxGasAusgang* outlet = getLinkedAusgang();
  if (!outlet) return m_pressure;
  if (const auto* section = dynamic_cast<const vxGasTeilstrecke*>(outlet->getOwnerTeilstrecke()))
    m_pressure = section->getResidualPressure(nullptr, 0);
  return m_pressure;
}

bool vxGasEingang::getStartPressure(double& pascal) const {
  // The query is const to its callers but may still update m_pressure through getInletPressure.
  pascal = const_cast<vxGasEingang*>(this)->getInletPressure();
  return true;
}

bool vxGasEingang::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  // The extensions are applied after setDefaults so that a #PBE value has the last word on the
  // pressure.
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    if (tag == L"#PBE") TakeTecNumber(value, m_pressure);
  });
  return true;
}

int32_t vxGasEingang::calculate() { return CalculateLinkEnd(*this); }

bool vxGasEingang::readXData(vxDbXDataFiler& filer) {
  if (!vxNetEingang::readXData(filer) || !readGasXData(filer)) return false;
  return ReadOwn(filer, [&] {
    double pressure = 0.0;
    CString name;
    // Both values go into locals first, so a record that breaks off after the pressure leaves the
    // members as they were. A pressure that is not finite becomes 0.
    if (!filer.readDouble(pressure) || !filer.readString(name)) return false;
    m_pressure = std::isfinite(pressure) ? pressure : 0.0;
    m_subnetName = name;
    return true;
  });
}

bool vxGasEingang::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetEingang::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  return filer.writeDouble(m_pressure) && filer.writeString(m_subnetName);
}

bool vxGasEingang::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_GS_ELEMENT_NUMBER" || key == L"NUM")
    attribute.setInt(getNumber());
  else if (key == L"VX_GS_ELEMENT_NAME" || key == L"KBZ")
    attribute.setText(getDisplayName());
  else if (key == L"VX_GS_PRESSURE_INITIAL")
    attribute.setDouble(getAnschlussCount() == 1 ? m_pressure : 0.0, 19001, 0);
  else
    return false;
  return true;
}

CString vxGasEingang::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_INLET"); }

// ---- outlet

bool vxGasAusgang::isLinked() const { return !const_cast<vxGasAusgang*>(this)->getTargetHandles().IsEmpty(); }

CString vxGasAusgang::getLinkedId() const {
  const CStringArray& ids = const_cast<vxGasAusgang*>(this)->getTargetHandles();
  // Only the first handle counts, and it must pass LinkKeyNamesElement. isLinked tests just for a
  // non-empty list, so it can be true while this returns an empty identifier.
  return !ids.IsEmpty() && LinkKeyNamesElement(ids[0]) ? ids[0] : CString();
}

vxNetBauteil* vxGasAusgang::getLinkedEingang() const {
  LinkPartner inlet = LinkedInlet(getLinkedId());
  // Ownership depends on the network state: a component made for this call passes to the caller,
  // while one from the container stays the container's and must not be deleted.
  return inlet.made() ? inlet.release() : inlet.get();
}

CString vxGasAusgang::getLinkedName() const {
  const LinkPartner inlet = LinkedInlet(getLinkedId());
  if (!inlet.get()) return CString();
  CString name = GetGasSubnetName(inlet.get());
  // An inlet without a sub-network name is shown by its display name, so an empty result means
  // either no resolved inlet or an inlet with neither name.
  if (name.IsEmpty()) name = inlet.get()->getDisplayName();
  return name;
}

void vxGasAusgang::setLink(const CString& id) {
  CStringArray& ids = getTargetHandles();
  // The old identifiers go before the lookup, so an identifier that resolves to nothing leaves the
  // outlet without one.
  ids.RemoveAll();
  const LinkPartner inlet = LinkedInlet(id);
  if (!inlet.get()) return;
  ids.Add(id);
  // A made inlet belongs to this call only, so it is saved to its element's records and no pointer
  // to it is kept. The container's inlet lives on and can be listed as a target.
  if (inlet.made())
    inlet.get()->saveXData(MainKinds());
  else
    getTargets().Add(inlet.get());
}

void vxGasAusgang::clearLinks() {
  getTargets().RemoveAll();
  getTargetHandles().RemoveAll();
}

// Gives the outlet's height minus the inlet's, positive when the outlet lies higher. The early
// returns of 0 also leave out m_givenHeight, which is added only once both heights are known.
double vxGasAusgang::getLinkHeightCorrection() const {
  if (m_heightMode == kDrawnHeight) return 0.0;
  const LinkPartner linked = LinkedInlet(getLinkedId());
  vxNetBauteil* inlet = linked.get();
  if (!inlet) return 0.0;
  // The preferred connections are mirrored: index 1 at the inlet and index 0 at the outlet, each
  // falling back to the other index if that one is missing.
  const vxNetAnschluss* at = inlet->getAnschlussAt(1);
  if (!at) at = inlet->getAnschlussAt(0);
  const vxNetAnschluss* from = getAnschlussAt(0);
  if (!from) from = getAnschlussAt(1);
  double start = 0.0, end = 0.0;
  const double unit = Cad() ? Cad()->getDrawingUnit(false) : 0.0;
  // Without a CAD side the unit is 0, and this test keeps it out of the division below.
  if (!at || !from || !std::isfinite(unit) || unit == 0.0 || !VerticalOf(at->position, start) ||
      !VerticalOf(from->position, end))
    return 0.0;
  // With a unit of 1, an outlet at 5000 and an inlet at 2000 give 3000 * 0.001 / 1 = 3; in mode
  // kGivenHeight a given height of 0.5 makes it 3.5.
  const double delta = (end - start) * 0.001 / unit;
  return m_heightMode == kGivenHeight ? delta + m_givenHeight : delta;
}

bool vxGasAusgang::getLinkedInletHeight(double& metres) const {
  // False means no handle at all. A handle whose inlet cannot be resolved still returns true, with
  // 0 metres.
  if (!isLinked()) return false;
  metres = getLinkHeightCorrection();
  return true;
}

bool vxGasAusgang::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  return true;
}

int32_t vxGasAusgang::calculate() { return CalculateLinkEnd(*this); }

bool vxGasAusgang::readXData(vxDbXDataFiler& filer) {
  if (!vxNetAusgang::readXData(filer) || !readGasXData(filer)) return false;
  return ReadOwn(filer, [&] {
    int32_t mode = 0;
    double height = 0.0;
    if (!filer.readInt32(mode) || !filer.readDouble(height)) return false;
    // A mode outside kSameHeight to kGivenHeight falls back to kSameHeight, so the rest of the
    // class meets only known modes from a record.
    m_heightMode = mode >= kSameHeight && mode <= kGivenHeight ? mode : kSameHeight;
    m_givenHeight = std::isfinite(height) ? height : 0.0;
    return true;
  });
}

bool vxGasAusgang::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetAusgang::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  return filer.writeInt32(m_heightMode) && filer.writeDouble(m_givenHeight);
}

bool vxGasAusgang::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_GS_ELEMENT_NUMBER" || key == L"NUM") {
    attribute.setInt(getNumber());
  } else if (key == L"VX_GS_ELEMENT_NAME" || key == L"KBZ") {
    attribute.setText(getDisplayName());
  } else if (key == L"VX_GS_LINKAGE_NAME") {
    if (getLinkedId().IsEmpty()) {
      attribute.setText(ModuleTranslate(L"Nicht verknüpft"));
    } else {
      CString name = getLinkedName();
      // This text also appears when the identifier is set but its inlet cannot be found, because
      // getLinkedName is empty then as well.
      if (name.IsEmpty()) name = ModuleTranslate(L"Unbenannt");
      attribute.setText(ModuleTranslate(L"Verknüpft mit") + L": " + name);
    }
  } else {
    return false;
  }
  return true;
}

CString vxGasAusgang::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_OUTLET"); }
