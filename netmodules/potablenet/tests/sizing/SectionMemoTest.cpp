// A full pass over the sections leaves alone a section whose kept calculation still holds: on the
// sized tall sound building (fixturegen --sound-building 2 4 5 1) each change of what a section's
// calculation reads makes that pass leave every section, component and handed-over zeta exactly as
// a pass that calculates every section does.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <typeinfo>
#include <vector>

#include "SizedDrawingFixture.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwTStueck.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// What a section's calculation writes, bit for bit, of every section and component.
struct Values {
  // One flat list in walking order, so two passes compare equal only if the same fields come in
  // the same order with identical bit patterns. No tolerance applies: 0.0 and -0.0 differ.
  std::vector<uint64_t> bits;
  void add(double v) { bits.push_back(std::bit_cast<uint64_t>(v)); }
  // The 32-bit pattern is widened to 64 bits, so 1.0f is kept as 0x3F800000, not as the pattern of
  // the double 1.0.
  void add(float v) { bits.push_back(std::bit_cast<uint32_t>(v)); }
  void add(const CDruckverlust& d) {
    for (float v : {d.velocity, d.zeta, d.apparatusLoss1, d.apparatusLoss2, d.zetaLoss, d.frictionLoss, d.pumpPressure})
      add(v);
    add(d.flow);
  }
  void add(const CRohrDimension& d) {
    bits.push_back(static_cast<uint64_t>(d.DN));
    add(d.innerDiameter);
    add(d.outerDiameter);
  }
  void add(const CZetaWert& z) {
    add(z.entered);
    add(z.determined);
    bits.push_back(static_cast<uint64_t>(z.source));
  }
};

// The fields a pass writes, kept to be put back.
struct Saved {
  struct Section {
    CDruckverlust losses;
    CRohrDimension dimension;
    float extraZeta;
    double geodetic;
    uint32_t medium;
  };
  // One entry per component, whatever its type; `zetas` stays value-initialised for a component
  // that is not a tee, and restore does not read it there.
  struct Component {
    CDruckverlust losses;
    CRohrDimension dimension;
    std::array<CZetaWert, 6> zetas;
  };
  std::vector<Section> sections;
  std::vector<Component> components;
};

// Pointers into the tee itself, so one list serves reading in values() and save() and writing back
// in restore(). The order fixes which zeta belongs to which index of Saved::Component::zetas.
std::array<CZetaWert*, 6> Zetas(TwTStueck& t) {
  return {&t.zetaDisjunctBranch,  &t.zetaDisjunctTransit,     &t.zetaConjunctBranch,
          &t.zetaConjunctTransit, &t.zetaDisjunctCounterflow, &t.zetaConjunctCounterflow};
}

class SectionMemoTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return "sound_building_tall.dxf"; }

  vxNetAnlage& installation() { return *net->getAnlagen()[0]; }

  // Visits the ordinary sections, then the ring sections, each list from its last entry to its
  // first, passing over null entries. save() and restore() pair their entries by this order alone.
  template <class F>
  void forEachSection(F f) {
    // The index is signed: an empty list starts at -1 and the loop ends at once.
    for (vxNetTeilstreckeArray* list : {&installation().getTeilstrecken(), &installation().getRingTeilstrecken()})
      for (INT_PTR i = list->GetSize() - 1; i >= 0; --i)
        if ((*list)[i]) f(*(*list)[i]);
  }

  Values values() {
    Values v;
    forEachSection([&v](vxNetTeilstrecke& s) {
      v.add(s.getDruckverlust());
      v.add(s.getDimension());
      v.add(s.getExtraZeta());
      v.add(s.getGeodaetischerDruck());
      v.bits.push_back(s.getMedium());
      for (INT_PTR k = 0; k < s.getBauteilCount(); ++k) {
        vxNetBauteil* c = s.getBauteilAt(k);
        v.add(c->getDruckverlust());
        v.add(c->getDimension());
        if (auto* tee = dynamic_cast<TwTStueck*>(c))
          for (CZetaWert* z : Zetas(*tee)) v.add(*z);
      }
    });
    return v;
  }

  // Components of all sections go into one flat list without section boundaries; restore() finds
  // them again by counting.
  Saved save() {
    Saved saved;
    forEachSection([&saved](vxNetTeilstrecke& s) {
      saved.sections.push_back(
          {s.getDruckverlust(), s.getDimension(), s.getExtraZeta(), s.getGeodaetischerDruck(), s.getMedium()});
      for (INT_PTR k = 0; k < s.getBauteilCount(); ++k) {
        vxNetBauteil* c = s.getBauteilAt(k);
        Saved::Component kept{c->getDruckverlust(), c->getDimension(), {}};
        if (auto* tee = dynamic_cast<TwTStueck*>(c))
          for (size_t z = 0; z < 6; ++z) kept.zetas[z] = *Zetas(*tee)[z];
        saved.components.push_back(kept);
      }
    });
    return saved;
  }

  // Needs the same sections with the same components in the same order as at save(), since nothing
  // but the position ties a kept entry to its object.
  void restore(const Saved& saved) {
    // `component` runs on across sections: after a first section of 3 components, the second one
    // starts at entry 3.
    size_t section = 0, component = 0;
    forEachSection([&](vxNetTeilstrecke& s) {
      const Saved::Section& kept = saved.sections[section++];
      s.getDruckverlust() = kept.losses;
      s.getDimension().assign(kept.dimension);
      s.setExtraZeta(kept.extraZeta);
      s.setGeodaetischerDruck(kept.geodetic);
      s.setMedium(kept.medium);
      for (INT_PTR k = 0; k < s.getBauteilCount(); ++k) {
        vxNetBauteil* c = s.getBauteilAt(k);
        const Saved::Component& own = saved.components[component++];
        c->getDruckverlust() = own.losses;
        c->getDimension().assign(own.dimension);
        if (auto* tee = dynamic_cast<TwTStueck*>(c))
          for (size_t z = 0; z < 6; ++z) *Zetas(*tee)[z] = own.zetas[z];
      }
    });
  }

  // Every section calculated, in the order calculateSections walks them.
  void calculateEverySection() {
    // Calls each section directly instead of through calculateSections(), which may reuse a kept
    // calculation.
    forEachSection([](vxNetTeilstrecke& s) { s.calculateComponents(); });
  }

  // A section of two pipes and a tee outside the circulation, not the first one walked.
  vxNetTeilstrecke* sectionWithTee() {
    vxNetTeilstrecke* found = nullptr;
    int seen = 0;
    forEachSection([&](vxNetTeilstrecke& s) {
      // The walk cannot be broken off, so once a section is found the remaining ones return here.
      if (found || s.getBauteilCount() != 3 || !dynamic_cast<TwTStueck*>(s.getBauteilAt(2))) return;
      // A section with circulation results is calculated at every pass, so a change to it would
      // not raise the count the test looks at.
      if (s.getZirkErgebnis()) return;
      // Takes the fifth match; with fewer than five the result stays null and the test stops at
      // its assertion.
      if (++seen == 5) found = &s;
    });
    return found;
  }
};

TEST_F(SectionMemoTest, APassLeavesWhatEveryCalculationWouldLeave) {
  recalculate();
  const FixedGeometryScope geometry;
  installation().calculateSections();
  installation().calculateSections();  // the tees' hand-overs of the pass before have arrived

  vxNetTeilstrecke* section = sectionWithTee();
  ASSERT_NE(section, nullptr);
  auto* pipe = dynamic_cast<TwRohr*>(section->getBauteilAt(0));
  auto* tee = dynamic_cast<TwTStueck*>(section->getBauteilAt(2));
  ASSERT_NE(pipe, nullptr);
  ASSERT_NE(tee, nullptr);
  vxNetTeilstrecke* consumerSection = nullptr;
  forEachSection([&](vxNetTeilstrecke& s) {
    if (!consumerSection && s.getBauteilCount() == 1 && dynamic_cast<TwVerbraucher*>(s.getBauteilAt(0)))
      consumerSection = &s;
  });
  ASSERT_NE(consumerSection, nullptr);
  const INT_PTR all = installation().getTeilstrecken().GetSize() + installation().getRingTeilstrecken().GetSize();
  // Sections with other components (the house connection and meter, the water heater) and the
  // circulated hot-water sections, whose components carry circulation results, are calculated at
  // every pass.
  uint64_t unkept = 0, circulated = 0;
  // Counts the sections that no pass may reuse, as the baseline for the expected counts below.
  forEachSection([&](vxNetTeilstrecke& s) {
    bool other = false, results = false;
    for (INT_PTR k = 0; k < s.getBauteilCount(); ++k) {
      // typeid compares the exact type, so a class derived from one of the three counts as another
      // component, which a dynamic_cast would not show.
      const std::type_info& type = typeid(*s.getBauteilAt(k));
      other = other || (type != typeid(TwRohr) && type != typeid(TwTStueck) && type != typeid(TwVerbraucher));
      results = results || s.getBauteilAt(k)->getZirkErgebnis() != nullptr;
    }
    // The flags add 0 or 1. A section with both another component and circulation results adds 1
    // here and 0 to `circulated`, so the difference counts the sections with other components.
    unkept += other || results;
    circulated += results && !other;
  });
  EXPECT_EQ(unkept - circulated, 2u);
  EXPECT_GT(circulated, 0u);

  // The changes build up: no case undoes its own, and each starts from the state the previous full
  // calculation left.
  const struct {
    const char* change;
    std::function<void()> apply;
    int calculated;  // sections calculated besides those never kept: -1 all, 1 some
  } kCases[] = {
      {"nothing", [] {}, 0},
      {"a consumer's dimension", [&] { consumerSection->getBauteilAt(0)->getDimension().DN += 5; }, 0},
      {"a pipe's flow", [&] { pipe->getDruckverlust().flow *= 2.0; }, 1},
      {"a pipe's inner diameter",
       [&] {
         pipe->getDimension().DN += 5;
         pipe->getDimension().innerDiameter *= 1.2;
       },
       1},
      {"the zeta handed to the section", [&] { section->setExtraZeta(section->getExtraZeta() + 2.5f); }, 1},
      {"a tee's branch dimension", [&] { tee->connectionDims[1].DN += 5; }, 1},
      {"the hot-water temperature", [&] { settings().hotWaterTemperature += 10.0; }, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.change);
    c.apply();
    // Saved after the change, so that restore() gives the full calculation the same changed input
    // the pass had; saved earlier, it would take back changes to the fields it holds.
    const Saved before = save();
    // The counters are running totals, so the pass is measured by the difference.
    const uint64_t calculated = installation().getCalculatedSections();
    const uint64_t reused = installation().getReusedSections();
    installation().calculateSections();
    // Read before restore() and the full calculation overwrite what the pass left.
    const Values kept = values();
    const uint64_t calculatedNow = installation().getCalculatedSections() - calculated;
    EXPECT_EQ(calculatedNow + installation().getReusedSections() - reused, static_cast<uint64_t>(all));
    // A local change is tested with "more than", not "one more", which leaves room for it to reach
    // further sections in the same pass.
    if (c.calculated < 0)
      EXPECT_EQ(calculatedNow, static_cast<uint64_t>(all));
    else if (c.calculated == 0)
      EXPECT_EQ(calculatedNow, unkept);
    else
      EXPECT_GT(calculatedNow, unkept);

    // Without this, the full calculation would start from the results of the pass and not from the
    // state the pass itself started from.
    restore(before);
    calculateEverySection();
    EXPECT_EQ(kept.bits, values().bits);
  }
}

}  // namespace
