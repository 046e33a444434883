// A small drinking-water network built in the module's network container for the demand tests: sections,
// flow paths and an installation owned by the container, components owned by the test.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "NetworkParts.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/PotableModule.h"

inline constexpr double kLitre = 0.001;  // m³/s per l/s

struct DemandNetwork {
  DemandNetwork() {
    net = RenewNetContainer();
    anlage = new vxNetAnlage;
    net->getAnlagen().Add(anlage);
  }
  ~DemandNetwork() { DeleteNetContainer(); }
  DemandNetwork(const DemandNetwork&) = delete;
  DemandNetwork& operator=(const DemandNetwork&) = delete;

  TestPart* pipe(double length = 1.0) {
    TestPart* p = own(std::make_unique<TestPart>(BT_ROHR));
    p->length = length;
    return p;
  }
  TestPart* part(int32_t type) { return own(std::make_unique<TestPart>(type)); }
  // A consumer of the fixture type drawing cold and hot water (l/s; 0: no connection of that medium).
  TwVerbraucher* consumer(const wchar_t* id, int32_t fixture, double cold, double hot) {
    auto* c = own(std::make_unique<TwVerbraucher>(CString(id)));
    c->setSubType(fixture);
    c->durchflussKalt = static_cast<float>(cold * kLitre);
    c->durchflussWarm = static_cast<float>(hot * kLitre);
    c->anschluesseKalt = cold > 0.0 ? 1 : 0;
    c->anschluesseWarm = hot > 0.0 ? 1 : 0;
    return c;
  }
  template <class T>
  T* own(std::unique_ptr<T> component) {
    T* raw = component.get();
    components.push_back(std::move(component));
    return raw;
  }

  // A section of the installation; its components keep its values (building type 0: the settings').
  vxNetTeilstrecke* section(uint32_t medium, std::initializer_list<vxNetBauteil*> items, int32_t buildingType = 0) {
    auto* s = new vxNetTeilstrecke;
    s->setMedium(medium);
    s->getSectionValues().buildingType = buildingType;
    for (vxNetBauteil* c : items) {
      s->addBauteil(c);
      c->setSectionValues(&s->getSectionValues());
      c->setOwner(s);  // as the capture sets it: the component's section
    }
    net->getTeilstrecken().Add(s);
    anlage->getTeilstrecken().Add(s);
    return s;
  }
  // A flow path of the kind (1 cold, 2 hot, 3 mixed) ending at the last component of its last section.
  vxNetFliessweg* path(uint32_t kind, std::initializer_list<vxNetTeilstrecke*> items) {
    auto* p = new vxNetFliessweg;
    for (vxNetTeilstrecke* s : items) p->appendTeilstrecke(s);
    vxNetTeilstrecke* last = p->getTeilstreckeAt(p->getTeilstreckenCount() - 1);
    p->setEndBauteil(last->getBauteilAt(last->getBauteilCount() - 1));
    p->setMedium(kind);
    net->addFliessweg(p);
    anlage->getFliesswege().Add(p);
    return p;
  }
  static void link(vxNetTeilstrecke* parent, std::initializer_list<vxNetTeilstrecke*> children) {
    for (vxNetTeilstrecke* c : children) parent->addNachfolger(c);
  }

  std::vector<std::unique_ptr<vxNetBauteil>> components;  // destroyed after the container
  vxNetContainer* net = nullptr;
  vxNetAnlage* anlage = nullptr;
};
