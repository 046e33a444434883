// Network pieces for the tests of the capture's closing steps: linked
// components in a fresh module (settings, pool, container), sections and
// flow paths the container owns, and sub-network ends with a given link.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "NetworkParts.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/PotableModule.h"

// A sub-network end whose link the test gives instead of the drawing.
class LinkedEnd : public TwStrangausgang {
 public:
  explicit LinkedEnd(const CString& id) : TwStrangausgang(id) {}
  void prepareCalculation() override { setTeilnetzstart(target); }
  vxNetBauteil* target = nullptr;
};

class CaptureFixture : public ::testing::Test {
 public:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    net = RenewNetContainer();
    ASSERT_NE(ModuleComponentPool(), nullptr);
  }
  void TearDown() override {
    DeleteNetContainer();
    ReleaseModuleData();
  }

  // A component of the pool (which owns it) with the given medium.
  TestPart* part(int32_t type, uint16_t medium = MEDIUM_KALT) {
    auto* c = new TestPart(type, CString());
    c->setMedium(medium);
    ModuleComponentPool()->addBauteil(c);
    return c;
  }
  template <class T>
  T* add(T* c) {
    ModuleComponentPool()->addBauteil(c);
    return c;
  }
  // Joins two components by a new connection at each.
  static void link(vxNetBauteil* a, vxNetBauteil* b) {
    auto* ab = new vxNetAnschluss;
    ab->connected = b;
    a->addAnschluss(ab);
    auto* ba = new vxNetAnschluss;
    ba->connected = a;
    b->addAnschluss(ba);
  }
  static void chain(std::initializer_list<vxNetBauteil*> components) {
    vxNetBauteil* previous = nullptr;
    for (vxNetBauteil* c : components) {
      if (previous) link(previous, c);
      previous = c;
    }
  }
  // An ordinary section of the container; its components get it as owner.
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> components) {
    auto* s = new vxNetTeilstrecke;
    for (vxNetBauteil* c : components) {
      s->addBauteil(c);
      c->setOwner(s);
    }
    net->getTeilstrecken().Add(s);
    return s;
  }
  // An ordinary flow path of the container from the first section's first to the last section's last component.
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> sections) {
    auto* p = new vxNetFliessweg;
    for (vxNetTeilstrecke* s : sections) p->appendTeilstrecke(s);
    vxNetTeilstrecke* first = p->getTeilstreckeAt(0);
    vxNetTeilstrecke* last = p->lastTeilstrecke();
    p->setStartBauteil(first->getBauteilAt(0));
    p->setEndBauteil(last->getBauteilAt(last->getBauteilCount() - 1));
    net->addFliessweg(p);
    return p;
  }
  // The titles of the reports, in order.
  std::vector<CString> titles() const {
    std::vector<CString> out;
    vxReportUtil& reports = net->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) out.push_back(reports[i]->title);
    return out;
  }

  vxNetContainer* net = nullptr;
};
