// The electro-fusion sockets at the joints of selected components of a welded plastic system, and
// the command that places them as blocks on the fixing layer.
#include <cmath>
#include <vector>

#include <corebase/vxBaseGeometry.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxResbufList.h>

#include "drainnet/AutoBefestigung.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using P = vxBasePoint3d;

constexpr const wchar_t* kDefaultCatalogue = L"AKAT";
constexpr const wchar_t* kDefaultSystem = L"akatherm PE";

P Connection(const vxNetBauteil* c, int i) {
  const vxNetAnschluss* a = c ? c->getAnschlussAt(i) : nullptr;
  return a ? a->position : P{0, 0, 0};
}
P Unit(const P& a, const P& b) {
  const P d{b.x - a.x, b.y - a.y, b.z - a.z};
  const double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return l > 1e-12 ? P{d.x / l, d.y / l, d.z / l} : P{0, 0, 1};
}
P Along(const P& p, const P& d, double f) { return P{p.x + d.x * f, p.y + d.y * f, p.z + d.z * f}; }
P Perpendicular(const P& d) {
  const P p = std::fabs(d.x) + std::fabs(d.y) > 1e-9 ? P{-d.y, d.x, 0.0} : P{1.0, 0.0, 0.0};
  const double l = std::sqrt(p.x * p.x + p.y * p.y);
  return l > 1e-12 ? P{p.x / l, p.y / l, 0.0} : p;
}
P Cross(const P& a, const P& b) { return P{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

int Dn(const vxNetBauteil* c) { return c && c->getTeilstrecke() ? c->getTeilstrecke()->getNennweite() : 0; }
vxNetBauteil* At(const vxNetBauteil* c, int i) {
  vxNetBauteil* n = nullptr;
  return c && c->getConnectedBauteil(i, n) ? n : nullptr;
}

class Collector {
 public:
  Collector(std::vector<ElektromuffenPunkt>& out, double u, const CString& catalogue)
      : m_out(out), m_u(u), m_catalogue(catalogue) {}

  void component(const vxNetBauteil& c) {
    // The pipe system is taken per component, never from the one selected before.
    m_system = kDefaultSystem;
    m_start.Empty();
    if (const vxNetTeilstrecke* s = c.getTeilstrecke())
      if (const vxNetAnlage* a = GetNetContainer()->findAnlageOfTeilstrecke(s))
        if (const vxNetBauteil* z = a->getZentralBauteil()) m_start = z->getId();
    switch (c.getTypeCode()) {
      case AW_DRUCKABLAUF: drain(c); break;
      case AW_BOGEN: elbow(c); break;
      case AW_ABZWEIG:
      case AW_DOPPELABZWEIG: branch(c); break;
      case AW_APPARAT: apparatus(c); break;
      default: break;
    }
  }

 private:
  void take(const vxNetBauteil* c) {
    if (const CRodeVuzeSystem* s = c ? c->getRohrsystem() : nullptr)
      if (!s->GetName().IsEmpty()) m_system = s->GetName();
  }
  void add(const P& at, const P& d, int dn, const vxNetBauteil* owner, bool swapped = false) {
    const P p = Perpendicular(d), q = Cross(d, p);
    ElektromuffenPunkt s;
    s.origin = at;
    s.xAxis = swapped ? q : p;
    s.yAxis = swapped ? p : q;
    s.dn = dn;
    s.startElement = m_start;
    s.element = owner ? owner->getId() : CString();
    s.catalogue = m_catalogue;
    s.system = m_system;
    m_out.push_back(s);
  }
  bool shortPipeBetweenFittings(const vxNetBauteil* b) const {
    const C12056Config* c = GetAwConfig();
    if (!b || b->getTypeCode() != AW_ROHR || !c || c->faseOhneRohr <= 0.0) return false;
    if (b->getLength() >= c->faseOhneRohr * 0.001) return false;
    const vxNetBauteil* n = At(b, 0);
    return n && n->getTypeCode() >= AW_BOGEN && n->getTypeCode() <= AW_DOPPELABZWEIG;
  }

  void drain(const vxNetBauteil& c) {
    const vxNetBauteil* n = At(&c, 0);
    if (!n || !n->getTeilstrecke()) return;
    take(n);
    const P at = Connection(&c, 0);
    const P d = Unit(at, Connection(n, 0));
    add(at, d, Dn(&c), &c);
    if (Dn(n) != Dn(&c)) add(Along(at, d, Dn(n) * m_u), d, Dn(n), n);
  }
  void elbow(const vxNetBauteil& c) {
    const vxNetBauteil* b = At(&c, 0);
    const vxNetBauteil* a = At(&c, 1);
    if (!c.getTeilstrecke() || !b || !a || !b->getTeilstrecke() || !a->getTeilstrecke()) return;
    const int e = Dn(&c);
    take(b);
    const P pos = c.getPosition();
    const P d1 = Unit(Connection(b, 1), Connection(b, 0));
    P in = Along(pos, d1, e * 0.4 * m_u);
    if (!shortPipeBetweenFittings(b)) add(in, d1, e, &c);
    if (Dn(b) != e) add(Along(in, d1, Dn(b) * 0.4 * m_u), d1, Dn(b), b);
    const P d2 = Unit(Connection(a, 0), Connection(a, 1));
    const P out = Along(pos, d2, e * 0.4 * m_u);
    add(out, d2, e, &c);
    if (Dn(a) != e) add(Along(out, d2, Dn(a) * 0.4 * m_u), d2, Dn(a), a);
  }
  void branch(const vxNetBauteil& c) {
    const P pos = c.getPosition();
    for (int i = 0; i < c.getAnschlussCount(); ++i) {
      const vxNetBauteil* n = At(&c, i);
      if (!n) break;
      // The size the joined component has at the branch: its section's.
      const int dn = Dn(n);
      const P d = Unit(pos, Connection(&c, i));
      add(Along(pos, d, dn * 0.5 * m_u), d, dn, n, true);
    }
  }
  void apparatus(const vxNetBauteil& c) {
    const int t = c.getSubType();
    if (t != AW_APP_REINIGUNG && t != AW_APP_TRENNUNG && t != AW_APP_DRUCKUEBERGANG && t != AW_APP_ENTSPANNUNG) return;
    const vxNetBauteil* b = At(&c, 0);
    const vxNetBauteil* a = At(&c, 1);
    if (!b || !a || !b->getTeilstrecke() || !a->getTeilstrecke()) return;
    take(b);
    if (b->getAnschlussCount() >= 2) {
      const P d = Unit(Connection(b, 1), Connection(b, 0));
      add(Along(Connection(b, 1), d, Dn(b) * 0.2 * m_u), d, Dn(b), b);
    }
    m_system = kDefaultSystem;
    take(a);
    if (a->getAnschlussCount() >= 2) {
      const P d = Unit(Connection(a, 0), Connection(a, 1));
      add(Along(Connection(a, 0), d, Dn(a) * 0.2 * m_u), d, Dn(a), a);
    }
  }

  std::vector<ElektromuffenPunkt>& m_out;
  double m_u;
  CString m_catalogue, m_system, m_start;
};

}  // namespace

int ComputeElektromuffen(const CStringArray& handles, std::vector<ElektromuffenPunkt>& sockets, CString& message) {
  sockets.clear();
  const C12056Config* c = GetAwConfig();
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!GetNetContainer() || !pool || !c || c->netState < 1) {
    message = ModuleTranslate(L"Netz ist nicht erfasst!");
    return 0;
  }
  CADWrapper* cad = CadInterface::Get();
  const double u = cad && cad->getDrawingUnit(false) > 0.0 ? cad->getDrawingUnit(false) : 1.0;
  Collector collector(sockets, u, c->catalogueKey.IsEmpty() ? CString(kDefaultCatalogue) : c->catalogueKey);
  for (INT_PTR i = 0; i < handles.GetSize(); ++i)
    if (const vxNetBauteil* component = pool->findBauteil(handles[i])) collector.component(*component);
  if (sockets.empty()) {
    message = ModuleTranslate(L"Keine gültigen Bauteile gewählt!");
    return 0;
  }
  return 1;
}

int PlaceCouplings() {
  CADWrapper* cad = CadInterface::Get();
  const C12056Config* c = GetAwConfig();
  if (!ModuleComponentPool() || !c || c->netState < 1) {
    ShowModuleMessageBox(ModuleTranslate(L"Das Rodevuze muss erfasst und berechnet werden!"),
                         MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  if (!cad) return 0;
  const CString prompt = ModuleTranslate(L"Bauteile mit Fenster wählen:");
  cad->printMessage(prompt);
  CStringArray handles;
  if (!cad->selectAnyObjects(CString(), handles, prompt) || handles.GetSize() == 0) return 0;
  std::vector<ElektromuffenPunkt> sockets;
  CString message;
  int placed = 0;
  if (ComputeElektromuffen(handles, sockets, message)) {
    const std::vector<ElektromuffenItem> katalog = BuildElektromuffenKatalog();
    const double u = cad->getDrawingUnit(false) > 0.0 ? cad->getDrawingUnit(false) : 1.0;
    const CString layer = GetFixingLayerName();
    for (const ElektromuffenPunkt& s : sockets) {
      const ElektromuffenItem* item = nullptr;
      for (const ElektromuffenItem& k : katalog)
        if (k.dn == s.dn && k.catalogue == s.catalogue && k.system == s.system) {
          item = &k;
          break;
        }
      if (!item || item->blockFile.IsEmpty()) continue;
      const vxBasePlane3d plane(s.origin, vxBaseVector3d{s.xAxis.x, s.xAxis.y, s.xAxis.z},
                                vxBaseVector3d{s.yAxis.x, s.yAxis.y, s.yAxis.z});
      const CString handle = cad->insertBlockAtPlane(item->blockFile, layer, plane, u);
      if (handle.IsEmpty()) continue;
      vxResbufList data;
      data.AddString(1001, L"Vexaro");
      data.AddString(1005, s.startElement);
      if (!s.element.IsEmpty() && s.dn > 0) {
        data.AddString(1005, s.element);
        data.AddShort(1070, static_cast<int16_t>(s.dn));
      }
      cad->setXData(handle, data);
      ++placed;
    }
  } else if (!message.IsEmpty()) {
    ShowModuleMessageBox(message, MB_OK | MB_ICONINFORMATION);
  }
  cad->updateDisplay();
  return placed;
}
