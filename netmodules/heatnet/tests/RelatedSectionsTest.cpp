// The sections related to a section by its leg level: the same level on its flow path, with the
// flag the levels towards the heat source and the connection lines of several generators.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "netmodel/HzRelatedSections.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Two flow paths of one installation: the main supply A and return D (2 paths each), the first
// consumer's supply B1 and return C1 (1 each), the second's B2 and C2, a branch line E on the
// first path (of the consumer's level, so it goes with B1 and C1, though it takes over nothing
// itself) and a generator's connection line G on the second.
struct TwoPaths {
  TwoPaths() {
    for (auto [s, kind, count] : {std::tuple{&A, kHzLineMain, 2},
                                  {&D, kHzLineMain, 2},
                                  {&B1, kHzLineMain, 1},
                                  {&C1, kHzLineMain, 1},
                                  {&B2, kHzLineMain, 1},
                                  {&C2, kHzLineMain, 1},
                                  {&E, kHzLineBranch, 1},
                                  {&G, kHzLineGenerator, 1},
                                  {&alone, kHzLineMain, 1}}) {
      s->setKind(kind);
      s->setFlowCount(count);
    }
    auto* first = new vxNetFliessweg;
    for (vxNetTeilstrecke* s : {&A, &B1, &E, &C1, &D}) first->addTeilstrecke(s);
    auto* second = new vxNetFliessweg;
    for (vxNetTeilstrecke* s : {&G, &A, &B2, &C2, &D}) second->addTeilstrecke(s);
    installation->addFliessweg(first);
    installation->addFliessweg(second);
  }
  std::set<vxNetTeilstrecke*> related(vxNetTeilstrecke& s, bool towards, bool* answer = nullptr) {
    vxNetTeilstreckeArray out;
    const bool ok = GetRelatedSections(installation.get(), &s, out, towards);
    if (answer) *answer = ok;
    return std::set<vxNetTeilstrecke*>(out.begin(), out.end());
  }
  vxNetTeilstrecke A, D, B1, C1, B2, C2, E, G, alone;
  // Declared last: its flow paths go first (they hold the sections, not own them).
  std::unique_ptr<vxNetAnlage> installation = std::make_unique<vxNetAnlage>();
};

}  // namespace

TEST(HzRelatedSections, LegLevelAndTowardsTheSource) {
  TwoPaths n;
  bool answer = false;
  EXPECT_EQ(n.related(n.B1, false, &answer), (std::set<vxNetTeilstrecke*>{&n.E, &n.C1}));
  EXPECT_TRUE(answer);
  EXPECT_EQ(n.related(n.B1, true), (std::set<vxNetTeilstrecke*>{&n.E, &n.C1, &n.A, &n.D, &n.G}));
  EXPECT_EQ(n.related(n.A, false), (std::set<vxNetTeilstrecke*>{&n.D}));
  EXPECT_EQ(n.related(n.C2, false), (std::set<vxNetTeilstrecke*>{&n.B2, &n.G}));
  // A branch, a generator line and a section of no flow path: false, nothing.
  for (vxNetTeilstrecke* s : {&n.E, &n.G, &n.alone}) {
    EXPECT_TRUE(n.related(*s, true, &answer).empty());
    EXPECT_FALSE(answer);
  }
}
