// Small drainage networks for the sizing tests and benchmarks: a pipe of a test table that takes
// the first offered size at or above the one asked for, a discharge point, and a builder of
// sections of one pipe each, flow paths and one installation.
#pragma once

#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "PipeTab/DimTab.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// A pipe of a table that takes the first offered size (flag 4) at or above the size asked for (so
// DN + 1 is the next larger size), with a length and a height difference of its own.
class SizedPipe : public AwBauteilFrame {
 public:
  SizedPipe(DimTabClass& table, double length, double height = 0.0)
      : AwBauteilFrame(CString(), AW_ROHR), m_table(table), m_length(length), m_height(height) {}
  double getLength() const override { return m_length; }
  double getHeightDifference() const override { return m_height; }
  int16_t setDimension(int16_t dn) override {
    for (SDim* e = m_table.AnfangDim(); e; e = m_table.NextDim())
      if ((e->flags & 4) && e->DN >= dn) {
        m_size = e;
        return static_cast<int16_t>(e->DN);
      }
    return kDimTooLarge;
  }
  int16_t assignDimension() override {
    if (!m_size) return kDimNoPipe;
    getTsDaten().setFromDimensionRecord(m_size);
    return static_cast<int16_t>(m_size->DN);
  }

 private:
  DimTabClass& m_table;
  double m_length, m_height;
  const SDim* m_size = nullptr;
};

class DischargePoint : public AwBauteilFrame {
 public:
  DischargePoint() : AwBauteilFrame(CString(), AW_VERBRAUCHER) {}
};

// A pipe table authored for the tests: DN = inner diameter, every size offered.
inline constexpr int kSizingSizes[] = {50, 60, 70, 80, 90, 100, 125, 150};

struct SizingNet {
  vxNetContainer container;
  DimTabClass table;
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  vxNetAnlage* installation = nullptr;
  int numbers = 0;

  explicit SizingNet(std::initializer_list<int> sizes = {}) {
    for (const int dn :
         sizes.size() ? std::vector<int>(sizes) : std::vector<int>(std::begin(kSizingSizes), std::end(kSizingSizes))) {
      auto* e = new SDim;
      e->DN = dn;
      e->di = dn;
      e->flags = 4;
      table.Add(e);
    }
    installation = container.createAnlage();
  }
  // A section of one pipe; the flow is its design flow and Qtot.
  vxNetTeilstrecke* section(int type, int medium, double flow, double length = 2.0, double height = 0.0) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    parts.push_back(std::make_unique<SizedPipe>(table, length, height));
    s->addBauteil(parts.back().get());
    s->setDimTab(&table);
    s->setLeitungstyp(static_cast<int16_t>(type));
    s->setMedium(static_cast<int16_t>(medium | AW_MED_ABWASSERLEITUNG));
    s->getTsDaten().qCombined = s->getTsDaten().qtot = static_cast<float>(flow);
    s->setNumber(++numbers);
    return s;
  }
  // A flow path, outlet first; each section keeps the first flow path it is put on.
  template <class Sections>
  vxNetFliessweg* path(const Sections& sections) {
    vxNetFliessweg* p = container.createFliessweg();
    for (vxNetTeilstrecke* s : sections) {
      p->addTeilstrecke(s);
      if (!s->getFliessweg()) s->setFliessweg(p);
    }
    p->setAnlage(installation);
    installation->addFliessweg(p);
    return p;
  }
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> sections) {
    return path<std::initializer_list<vxNetTeilstrecke*>>(sections);
  }
  // A section that already carries a size (DN = inner diameter).
  vxNetTeilstrecke* sized(int type, int medium, int dn, double flow = 0.0, double length = 2.0, double height = 0.0) {
    vxNetTeilstrecke* s = section(type, medium, flow, length, height);
    s->getTsDaten().setDimension(dn, dn);
    return s;
  }
  // A ventilation section of the kind, with a size when one is given.
  vxNetTeilstrecke* vent(int type, int kind, int dn = 0) {
    vxNetTeilstrecke* s = section(type, AW_MED_LUEFTUNG, 0.0);
    s->setMedium(AW_MED_LUEFTUNG);
    s->setLueftungsart(static_cast<int16_t>(kind));
    if (dn > 0) s->getTsDaten().setDimension(dn, dn);
    return s;
  }
  // A ventilation flow path, the end toward the roof first.
  vxNetFliessweg* ventPath(std::initializer_list<vxNetTeilstrecke*> sections) {
    vxNetFliessweg* p = container.createLuFliessweg();
    for (vxNetTeilstrecke* s : sections) {
      p->addTeilstrecke(s);
      if (!s->getFliessweg()) s->setFliessweg(p);
    }
    p->setAnlage(installation);
    installation->addLuFliessweg(p);
    return p;
  }
};
