// Installations built in memory for the topology tests and the topology benchmark: components
// with a given number of connections, joined one connection after the other.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <netframework/vxNetAnschluss.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzAnlagenGraph.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/vxNetAnlage.h"

namespace topotest {

// A configuration of the test's own, the former one put back.
class ConfigScope {
 public:
  ConfigScope() : m_before(GetHzKonfiguration()) { SetHzKonfiguration(&config); }
  ~ConfigScope() { SetHzKonfiguration(m_before); }
  CHzKonfiguration config;

 private:
  CHzKonfiguration* m_before;
};

// The network of a test or a run, whose report list takes the reports.
class NetworkScope {
 public:
  NetworkScope() { SetHzNetwork(std::make_unique<CHzRodevuze>()); }
  ~NetworkScope() { SetHzNetwork(nullptr); }
  NetworkScope(const NetworkScope&) = delete;
  NetworkScope& operator=(const NetworkScope&) = delete;
  vxReportUtil& reports() { return *GetHzNetwork()->getReports(); }
  // "level:text up to the first line break" of every report, in order.
  std::vector<std::string> list() {
    std::vector<std::string> out;
    for (auto* r : reports()) {
      CString text = r->text;
      text.Remove(L'\r');
      const int cut = text.Find(L'\n');
      if (cut >= 0) text = text.Left(cut);
      out.push_back(std::to_string(r->level) + ":" + text.ToUtf8());
    }
    return out;
  }
};

class Part : public HzBauteilFrame {
 public:
  Part(int32_t type, const CString& id) : HzBauteilFrame(id, type) {}
  double calculateDrawnLength() override { return length; }
  double getLength() const override { return length; }
  HzBypass* getSchaltungsKnoten() const override { return knoten; }
  void setSchaltungsKnoten(HzBypass* node) override { knoten = node; }
  CString getLinkedHandle() const override { return linked; }
  bool hasDiffPressureControl() const override { return diffControl; }
  bool hasDiffPressureInfo() const override { return diffInfo; }
  bool actsAsPumpFor(const vxNetTeilstrecke*) const override { return pump; }
  // Takes the next larger size of the list; -1 (nothing done) when there is none.
  int16_t increaseDimension() override {
    if (larger.empty()) return -1;
    getOwnDruckverlustDaten().DN = larger.front();
    larger.erase(larger.begin());
    return 0;
  }
  bool isHeatExchanger() const override { return heatExchanger; }
  bool isHydraulicDecoupler() const override { return decoupler; }
  bool hasCopySource() const override { return copySource; }
  CString getDisplayName() const override { return displayName; }

  double length = 0.0;
  bool heatExchanger = false;
  bool decoupler = false;
  bool copySource = false;
  CString displayName;
  HzBypass* knoten = nullptr;
  CString linked;
  bool diffControl = false;
  bool diffInfo = false;
  bool pump = false;
  std::vector<int16_t> larger;
};

// The installation is declared after the parts: it goes first.
struct Net {
  std::vector<std::unique_ptr<Part>> parts;
  std::unique_ptr<vxNetAnlage> anlage = std::make_unique<vxNetAnlage>();

  // A component of the type with `connections` open connections; side 1 supply, 0 return.
  Part* add(int32_t type, int connections, const wchar_t* name, int side = -1, double length = 0.0) {
    CString id;
    id.Format(L"%X", static_cast<unsigned>(parts.size() + 0x100));
    auto p = std::make_unique<Part>(type, id);
    for (int k = 0; k < connections; ++k) p->addAnschluss(new vxNetAnschluss);
    p->setMediumSide(side);
    p->length = length;
    p->displayName = name;
    p->pump = type == HZ_PUMPE;
    anlage->getBauteile().Add(p.get());
    if (type == HZ_ERZEUGER) anlage->getSources().Add(p.get());
    parts.push_back(std::move(p));
    return parts.back().get();
  }
  Part* pipe(int side, double length = 1.0, const wchar_t* name = L"Rohr") {
    return add(HZ_ROHR, 2, name, side, length);
  }

  // Joins the next open connection of each.
  static void join(vxNetBauteil* a, vxNetBauteil* b) {
    joinOne(a, b);
    joinOne(b, a);
  }
  // a, then each of the list in turn, then b.
  static void chain(vxNetBauteil* a, std::initializer_list<vxNetBauteil*> between, vxNetBauteil* b) {
    vxNetBauteil* last = a;
    for (vxNetBauteil* c : between) {
      join(last, c);
      last = c;
    }
    join(last, b);
  }

 private:
  static void joinOne(vxNetBauteil* a, vxNetBauteil* b) {
    for (int k = 0; k < a->getAnschlussCount(); ++k)
      if (!a->getAnschlussAt(k)->connected) {
        a->getAnschlussAt(k)->connected = b;
        return;
      }
  }
};

// The steps of an installation's build from its graph up to the section kinds, with its
// component statistics counted; false at the first step that fails.
inline bool BuildTopology(vxNetAnlage& anlage) {
  CHzAnlagenGraph& g = anlage.getGraph();
  if (!g.build() || !g.markBranchLines() || !g.checkTopology() || !g.buildSections()) return false;
  g.createFliesswege();
  g.collectTeilstrecken();
  g.setSectionKinds();
  anlage.getStatistik().reset();
  for (vxNetBauteil* c : anlage.getBauteile()) anlage.getStatistik().count(c);
  return true;
}

// A generator and a manifold feeding `risers` supply and return risers of `storeys` storeys; on
// each storey a floor tee feeds two radiators between the risers; each riser ends in a pipe to
// an end part. 2 x risers x storeys radiators. With `pump` a pump sits behind the generator.
inline void BuildRiserNet(Net& net, int risers, int storeys, bool pump = false) {
  Part* gen = net.add(HZ_ERZEUGER, 2, L"Erzeuger");
  Part* hs = net.add(HZ_ANBINDEVERTEILER, risers + 1, L"Verteiler VL");
  Part* hr = net.add(HZ_ANBINDEVERTEILER, risers + 1, L"Verteiler RL");
  if (pump)
    Net::chain(gen, {net.add(HZ_PUMPE, 2, L"Pumpe", 1), net.pipe(1, 2.0)}, hs);
  else
    Net::chain(gen, {net.pipe(1, 2.0)}, hs);
  Net::chain(hr, {net.pipe(0, 2.0)}, gen);
  for (int r = 0; r < risers; ++r) {
    vxNetBauteil* belowS = hs;
    vxNetBauteil* belowR = hr;
    for (int s = 0; s < storeys; ++s) {
      Part* ts = net.add(HZ_TSTUECK, 3, L"T VL");
      Part* tr = net.add(HZ_TSTUECK, 3, L"T RL");
      Net::chain(belowS, {net.pipe(1, 3.0)}, ts);
      Net::chain(tr, {net.pipe(0, 3.0)}, belowR);
      Part* fs = net.add(HZ_TSTUECK, 3, L"T Etage VL");
      Part* fr = net.add(HZ_TSTUECK, 3, L"T Etage RL");
      Net::chain(ts, {net.pipe(1, 1.0)}, fs);
      Net::chain(fr, {net.pipe(0, 1.0)}, tr);
      for (int k = 0; k < 2; ++k) {
        Part* rad = net.add(HZ_HEIZKOERPER, 2, L"Heizk\u00f6rper");
        rad->setLinked(true);
        Net::chain(fs, {net.pipe(1, 2.0 + k), rad, net.pipe(0, 2.0 + k)}, fr);
      }
      belowS = ts;
      belowR = tr;
    }
    Net::chain(belowS, {net.pipe(1, 0.5)}, net.add(HZ_ENDBAUTEIL, 1, L"Entl\u00fcfter"));
    Net::chain(belowR, {net.pipe(0, 0.5)}, net.add(HZ_ENDBAUTEIL, 1, L"Entleerung"));
  }
}

}  // namespace topotest
