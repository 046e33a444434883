// The section walk, the successor links and the flow-path expansion of the
// network capture, against direct implementations of their rules (linear
// lists, recursion, repeated passes) on small random trees and meshes, plus
// the walk's own cases as a table and a long network.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <afx/tchar.h>

#include "NetworkParts.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "capture/CaptureSteps.h"

namespace {

// A part whose drawing kind (line or polyline) the test sets.
class WalkPart : public TestPart {
 public:
  using TestPart::TestPart;
  // The walk cuts a section between two pipes whose answers here differ, so the base part's answer
  // is replaced by a field. Left at false it lets pipes run on into each other; set on one of two
  // neighbours it forces a cut.
  bool isPolyline() const override { return polyline; }
  bool polyline = false;
};

// A network of parts joined connection by connection.
struct Graph {
  // The graph owns the parts, and connections hold plain pointers to them. Because each part is
  // allocated on its own, those pointers stay valid when the vector grows. A part's position here
  // is the index that the expected sections are written in.
  std::vector<std::unique_ptr<WalkPart>> parts;

  WalkPart* add(int32_t type, uint16_t medium = MEDIUM_KALT) {
    // The id is the size before the insertion, so it equals the part's index: the first part is
    // "0", the next "1".
    parts.push_back(std::make_unique<WalkPart>(type, CString(std::to_wstring(parts.size()).c_str())));
    parts.back()->setMedium(medium);
    return parts.back().get();
  }
  // A new connection on each, joined to the other.
  static void join(vxNetBauteil* a, vxNetBauteil* b) {
    // Each new connection goes to the end of its part's list, so the order of the join calls is
    // the order in which the walk meets the neighbours. Expected section orders depend on it.
    auto* ca = new vxNetAnschluss;
    auto* cb = new vxNetAnschluss;
    ca->connected = b;
    cb->connected = a;
    a->addAnschluss(ca);
    b->addAnschluss(cb);
  }
  // A linear search by address. A part that is not in this graph, or a null pointer, gives -1.
  int index(const vxNetBauteil* c) const {
    for (size_t i = 0; i < parts.size(); ++i)
      if (parts[i].get() == c) return static_cast<int>(i);
    return -1;
  }
  // Main list and start queue as the capture fills them.
  void lists(smallbuffer& mainList, smallbuffer& queue) const {
    for (auto& p : parts) {
      mainList.insert(p.get());
      // A start that is also an end of the network goes into the main list but not into the queue,
      // so no section begins from it directly; the walk has to reach it from another part.
      if (!p->isNetEnd() && p->isNetStart()) queue.insert(p.get());
    }
  }
};

// The result starts as null, so a connection that leads nowhere and leaves the out-parameter alone
// reads as "no neighbour". Callers test for null before they use it.
vxNetBauteil* Next(const vxNetBauteil* c, int i) {
  vxNetBauteil* n = nullptr;
  c->getConnectedBauteil(i, n);
  return n;
}

// ---- direct implementations of the rules, for comparison

template <class T>
bool Has(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Reference for the section walk, kept simple by linear lists. `main` holds the parts no section
// has taken yet, `queue` the parts where a section may begin, and `current` the section being
// gathered. A part leaves `main` when it is taken, which ends the walk on meshes as well as on
// trees.
struct RefWalk {
  std::vector<vxNetBauteil*> main, queue, current;
  std::vector<std::vector<vxNetBauteil*>> sections;
  std::vector<vxNetBauteil*> branches;
  bool groups = false;

  void take(vxNetBauteil* c) {
    // Taking a part twice keeps it once in the section. This happens when a branch part comes from
    // the queue: run() takes it first as the start and again when it closes the section.
    if (!Has(current, c)) current.push_back(c);
    main.erase(std::remove(main.begin(), main.end(), c), main.end());
  }
  void store() {
    if (!current.empty()) sections.push_back(current);
    current.clear();
  }
  // Duplicates are dropped only while the part is still waiting. A part can also be taken by
  // another section while it waits, which is why run() asks `main` again when it takes a part from
  // the queue.
  void enqueue(vxNetBauteil* c) {
    if (!Has(queue, c)) queue.push_back(c);
  }
  // Queues the neighbours no section has yet, in connection order, so the sections behind a branch
  // come out in the order of its connections.
  void enqueueNeighbours(vxNetBauteil* c) {
    for (int i = 0; i < c->getAnschlussCount(); ++i)
      if (vxNetBauteil* n = Next(c, i); n && Has(main, n)) enqueue(n);
  }
  static bool branch(vxNetBauteil* c, bool withCross) {
    // Type 124 counts only if asked for. run() asks for it on the part it stands on but not on the
    // next part, so a cross is first taken like any other part and closes the section one step
    // later, without entering `branches`. Type 113 is a branch only from three connections on.
    const int t = c->getTypeCode();
    return t == 105 || t == 106 || t == 123 || (withCross && t == 124) || (t == 113 && c->getAnschlussCount() > 2);
  }
  static bool group(vxNetBauteil* c) { return c->hasProjektNumber(); }
  // Reads the number without checking that there are project properties, so callers ask group()
  // for the same part first. The text is turned into a number, and numbers, not texts, are
  // compared.
  static int groupNo(vxNetBauteil* c) { return _wtoi(c->getProjektProperties(false)->number); }

  // The outer loop opens one section for each queued part still in `main`; the inner loop extends
  // it until a rule closes it. The order of the rules is part of the result, because a part can
  // meet several of them and the first one decides whether it ends this section or begins the
  // next.
  void run() {
    for (;;) {
      if (main.empty() || queue.empty()) return;
      vxNetBauteil* c = queue.front();
      queue.erase(queue.begin());
      if (!Has(main, c)) continue;
      take(c);
      bool lookAtType = true;
      for (;;) {
        if (lookAtType) {
          // A branch reached from the queue, or a cross taken in the last step, closes the section
          // here. Its free neighbours each become a possible start.
          if (branch(c, true)) {
            take(c);
            store();
            enqueueNeighbours(c);
            break;
          }
          // A consumer taken from the queue is a section by itself, and nothing behind it is
          // queued. This gives the single sections "7", "8" and "9" behind the cross in the tee
          // test.
          if (c->getTypeCode() == 107) {
            store();
            break;
          }
          // From a part of type 117 the section goes on to its first neighbour of medium 3,
          // whichever connection that is on; without one it ends with this part alone. The
          // neighbour's own type is not examined, as the search for the next part follows at once.
          if (c->getTypeCode() == 117) {
            vxNetBauteil* m = nullptr;
            for (int i = 0; i < c->getAnschlussCount(); ++i)
              if (vxNetBauteil* n = Next(c, i); n && n->getMedium() == 3) {
                m = n;
                break;
              }
            if (!m) {
              store();
              break;
            }
            take(m);
            c = m;
          }
        }
        vxNetBauteil* n = nullptr;
        // The first neighbour still in `main` wins, so connection order decides the way. If none
        // is left the section ends, which is also how a ring closes on itself.
        for (int i = 0; i < c->getAnschlussCount() && !n; ++i)
          if (vxNetBauteil* x = Next(c, i); x && Has(main, x)) n = x;
        if (!n) {
          store();
          break;
        }
        const int t = n->getTypeCode();
        // The branch belongs to the section that reaches it, as its last part. These are the
        // branches the walk hands to its callback, so they are recorded for comparison; those
        // closed at the top of the loop are not.
        if (branch(n, false)) {
          take(n);
          store();
          enqueueNeighbours(n);
          branches.push_back(n);
          break;
        }
        // A dead end joins the section. This must come before the consumer rule: a consumer at the
        // end of a chain stays with its pipe ("0 1 2 3"), while one with a second connection gets
        // a section of its own ("0 1", "2").
        if (n->getAnschlussCount() == 1) {
          take(n);
          store();
          break;
        }
        // These types end the section that reaches them, and the walk begins anew behind them. In
        // the chain 100, 1, 101, 1, 107 this gives "0 1 2" and then "3 4".
        if (t == 101 || t == 103 || t == 109 || t == 110) {
          take(n);
          store();
          enqueueNeighbours(n);
          break;
        }
        // The first store closes the section before the consumer, the second makes the consumer a
        // section. Nothing is queued, so parts behind it stay in `main` unless another way leads
        // to them.
        if (t == 107) {
          store();
          take(n);
          store();
          break;
        }
        // Here the next part opens the new section instead of ending the old one: it is queued but
        // not taken. Its diameter flag is asked only when it is the next part, never when it is
        // the start, so the cut is not repeated when it comes from the queue.
        if (t == 117 || n->hasDiameterChange() || (c->isRohr() && n->isRohr() && c->isPolyline() != n->isPolyline())) {
          store();
          enqueue(n);
          break;
        }
        // Going from a part without a group to one with a group cuts; the other way round does
        // not. With the groups 0, 1, 0, 2, 2 both cuts are made here, before part 1 and before
        // part 3, since the fitting between the two pipes has no number.
        if (groups && !group(c) && group(n)) {
          store();
          enqueue(n);
          break;
        }
        if (groups && c->isRohr() && group(c) && group(n)) {
          // A fitting with a number of its own needs a look past it. Once the walk stood on it, no
          // group rule would cut before the next pipe, since one rule needs a part without a group
          // and the other needs a pipe. So the fitting ends this section and the pipe of the other
          // group is queued.
          if (!n->isRohr()) {
            vxNetBauteil* other = nullptr;
            n->getOtherConnected(c, other);
            if (other && other->isRohr() && group(other) && groupNo(other) != groupNo(c)) {
              take(n);
              store();
              enqueue(other);
              break;
            }
          } else if (groupNo(n) != groupNo(c)) {
            store();
            enqueue(n);
            break;
          }
        }
        take(n);
        c = n;
        lookAtType = true;
      }
    }
  }
};

// Null for an empty section, which the linking functions use to skip it.
vxNetBauteil* LastOf(vxNetTeilstrecke* s) {
  return s->getBauteilCount() ? s->getBauteilAt(s->getBauteilCount() - 1) : nullptr;
}

// Links depth first from a start section, with `p` as the section it came from, null at the start.
// It finds the next sections through each part's owner, so Own() must have run for the same
// sections.
void RefLink(vxNetTeilstrecke* p, vxNetTeilstrecke* s) {
  vxNetBauteil* last = LastOf(s);
  if (!last || last->isNetEnd()) return;
  // If the last part borders the last part of the section before, the walk does not go on from
  // here. Sections of one part are exempt: their only part is both first and last and borders the
  // section before anyway, so the test would stop each of them.
  if (p && s->getBauteilCount() > 1 && last->findAnschlussIndex(LastOf(p)) >= 0) return;
  // Marked before the loop, so a ring leading back here adds no successor and the recursion ends.
  // A section that returned above stays unmarked, so several sections can have it as their
  // successor.
  s->setVisited(true);
  for (int i = 0; i < last->getAnschlussCount(); ++i) {
    vxNetBauteil* n = Next(last, i);
    vxNetTeilstrecke* t = n ? n->getTeilstrecke() : nullptr;
    if (t && !t->isSectionVisited() && t != s) {
      s->addNachfolger(t);
      RefLink(s, t);
    }
  }
}

// Takes the direction from the positions in the list instead of a walk. A section follows if it
// holds a neighbour of the last part and stands later in the list; an earlier one follows only if
// that neighbour is of type 117. The list must therefore be in its final order before the call.
void RefMixerLink(const std::vector<vxNetTeilstrecke*>& sections) {
  for (size_t k = 0; k < sections.size(); ++k) {
    vxNetTeilstrecke* section = sections[k];
    vxNetBauteil* last = LastOf(section);
    if (section->findNetEndBauteil() || !last || last->isNetStart()) continue;
    for (int i = 0; i < last->getAnschlussCount(); ++i) {
      vxNetBauteil* d = Next(last, i);
      if (!d || d->isNetStart() || section->containsBauteil(d)) continue;
      for (size_t j = 0; j < sections.size(); ++j)
        if (sections[j]->containsBauteil(d) && (j > k || (d->getTypeCode() == 117 && j != k)))
          section->addNachfolger(sections[j]);
    }
  }
}

// The expansion by passes; false when a flow path would take a section twice
// (the passes would not end) or the paths grow beyond `limit`.
bool RefExpand(const std::vector<vxNetTeilstrecke*>& sections, std::vector<std::vector<vxNetTeilstrecke*>>& paths,
               size_t limit = 20000) {
  // Flow paths begin at the sections that are nobody's successor. If each section follows another,
  // as in a closed ring, there is no beginning and the result is true with no paths.
  for (vxNetTeilstrecke* s : sections) {
    bool follows = false;
    for (vxNetTeilstrecke* t : sections)
      for (INT_PTR j = 0; j < t->getNachfolger().GetSize(); ++j)
        if (t->getNachfolger()[j] == s) follows = true;
    if (!follows) paths.push_back({s});
  }
  for (;;) {
    bool extended = false;
    for (size_t i = 0; i < paths.size(); ++i) {
      const vxNetTeilstreckeArray& next = paths[i].back()->getNachfolger();
      if (next.GetSize() == 0) continue;
      extended = true;
      // Copied before the path is extended, since each further successor needs the path as it was.
      // All successors are checked against it first, so a refusal leaves this path unchanged.
      const std::vector<vxNetTeilstrecke*> prefix = paths[i];
      for (INT_PTR j = 0; j < next.GetSize(); ++j)
        if (Has(prefix, next[j])) return false;
      paths[i].push_back(next[0]);
      for (INT_PTR j = 1; j < next.GetSize(); ++j) {
        paths.push_back(prefix);
        paths.back().push_back(next[j]);
      }
      // The caller tells this refusal from a cycle by the number of paths, which is above the
      // limit only here. CompareOn therefore has to test against the same number as the default
      // limit.
      if (paths.size() > limit) return false;
      // The loop's increment makes this index 1, so after a split the pass goes on from the second
      // path while path 0 waits for the next pass. This fixes the order of the result: r -> a, b
      // with a -> c, d and b -> f, g gives r a c, r b f, r b g, r a d.
      if (next.GetSize() >= 2) i = 0;
    }
    if (!extended) return true;
  }
}

// ---- random networks

// A random connected network: a spanning tree from a house connection, plus
// `extra` links between inner parts for meshes. Types follow the degree.
std::unique_ptr<Graph> RandomNetwork(std::mt19937& rng, int size, int extra, bool mixers) {
  std::vector<std::vector<int>> adjacent(size);
  adjacent[0].push_back(1);
  adjacent[1].push_back(0);
  for (int i = 2; i < size; ++i) {
    // Part i joins one of the parts 1 to i - 1: for i = 2 only part 1, for i = 5 one of 1 to 4. So
    // all parts are connected and the house connection keeps its single link.
    const int j = 1 + static_cast<int>(rng() % (i - 1));
    adjacent[i].push_back(j);
    adjacent[j].push_back(i);
  }
  for (int k = 0; k < extra; ++k) {
    const int a = 1 + static_cast<int>(rng() % (size - 1));
    const int b = 1 + static_cast<int>(rng() % (size - 1));
    // A part is not linked to itself, so there may be fewer links than `extra`. The same two parts
    // may be linked twice, and both links count towards their degree.
    if (a == b) continue;
    adjacent[a].push_back(b);
    adjacent[b].push_back(a);
  }
  auto graph = std::make_unique<Graph>();
  // Repeated entries act as weights: at a dead end 107 is chosen in 3 of 7 cases on average.
  auto pick = [&rng](std::initializer_list<int> types) { return *(types.begin() + rng() % types.size()); };
  for (int i = 0; i < size; ++i) {
    const size_t degree = adjacent[i].size();
    int type = 0;
    if (i == 0)
      type = 100;
    else if (degree == 1)
      type = pick({107, 107, 107, 111, 109, 108, 1});
    else if (degree == 2)
      type = mixers ? pick({1, 1, 1, 104, 101, 103, 110, 107, 113, 117, 117})
                    : pick({1, 1, 1, 1, 104, 104, 101, 103, 109, 110, 107, 113});
    else if (degree == 3)
      type = pick({105, 105, 113, 123, 1});
    else
      type = pick({124, 106});
    WalkPart* part = graph->add(type, static_cast<uint16_t>(1 + rng() % 3));
    part->polyline = rng() % 4 == 0;
    // A number is drawn for the flag only if the type is 104. Adding, removing or reordering draws
    // changes the rest of this network and all networks of the later rounds.
    part->setDiameterChange(type == 104 && rng() % 3 == 0);
    if (rng() % 3 == 0) part->getProjektProperties(true)->number = CString(std::to_wstring(1 + rng() % 2).c_str());
  }
  // Connections are made after all parts exist, since they point to later parts too. Graph::join
  // is not used because each part gets its own shuffled order of neighbours, while join would tie
  // the orders of both ends to the order of the calls.
  for (int i = 0; i < size; ++i) {
    std::vector<int> order = adjacent[i];
    std::shuffle(order.begin(), order.end(), rng);
    for (int j : order) {
      auto* c = new vxNetAnschluss;
      c->connected = graph->parts[j].get();
      graph->parts[i]->addAnschluss(c);
    }
  }
  return graph;
}

using Sections = std::vector<std::unique_ptr<vxNetTeilstrecke>>;

// Turns sections into part indexes, because the two ways build separate section objects that can
// be compared only by their content.
std::vector<std::vector<int>> Members(const Graph& g, const std::vector<vxNetTeilstrecke*>& sections) {
  std::vector<std::vector<int>> out;
  for (vxNetTeilstrecke* s : sections) {
    out.emplace_back();
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) out.back().push_back(g.index(s->getBauteilAt(i)));
  }
  return out;
}

std::vector<std::vector<int>> Successors(const std::vector<vxNetTeilstrecke*>& sections) {
  std::map<const vxNetTeilstrecke*, int> index;
  // A section is named by its position in the given list. A successor outside the list makes at()
  // throw instead of passing as a match.
  for (size_t i = 0; i < sections.size(); ++i) index[sections[i]] = static_cast<int>(i);
  std::vector<std::vector<int>> out;
  for (vxNetTeilstrecke* s : sections) {
    out.emplace_back();
    for (INT_PTR j = 0; j < s->getNachfolger().GetSize(); ++j) out.back().push_back(index.at(s->getNachfolger()[j]));
  }
  return out;
}

std::vector<std::vector<int>> PathIndexes(const std::vector<vxNetTeilstrecke*>& sections,
                                          const std::vector<std::vector<vxNetTeilstrecke*>>& paths) {
  std::map<const vxNetTeilstrecke*, int> index;
  for (size_t i = 0; i < sections.size(); ++i) index[sections[i]] = static_cast<int>(i);
  std::vector<std::vector<int>> out;
  for (auto& path : paths) {
    out.emplace_back();
    for (vxNetTeilstrecke* s : path) out.back().push_back(index.at(s));
  }
  return out;
}

// Both ways use the same parts, and a part has one owner at a time. So this must be called again
// for each set of sections right before that set is linked.
void Own(const std::vector<vxNetTeilstrecke*>& sections) {
  for (vxNetTeilstrecke* s : sections)
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) s->getBauteilAt(i)->setOwner(s);
}

// One part of type 117 in any section decides how the whole network is linked, so both ways are
// switched by the reference's answer.
bool HoldsMixer(const std::vector<vxNetTeilstrecke*>& sections) {
  for (vxNetTeilstrecke* s : sections)
    if (s->findBauteilByType(117)) return true;
  return false;
}

// Both ways through one network: the sections, their successors and the flow
// paths must be the same, in the same order.
void CompareOn(Graph& g, bool groups, const std::string& label) {
  SCOPED_TRACE(label);
  RefWalk ref;
  ref.groups = groups;
  {
    smallbuffer mainList, queue;
    g.lists(mainList, queue);
    // The reference takes its starting order from the buffers, so both ways begin with the same
    // order whatever order a buffer keeps. The walk gets a second pair filled in the same way.
    ref.main.assign(mainList.begin(), mainList.end());
    ref.queue.assign(queue.begin(), queue.end());
  }
  ref.run();
  Sections refOwned;
  std::vector<vxNetTeilstrecke*> refSections;
  for (auto& members : ref.sections) {
    refOwned.push_back(std::make_unique<vxNetTeilstrecke>());
    for (vxNetBauteil* c : members) refOwned.back()->addBauteil(c);
    refSections.push_back(refOwned.back().get());
  }
  // Sections with an end of the network go last and the others keep their order. Only the list of
  // pointers is rearranged, and this comes before linking, which reads positions.
  std::stable_partition(refSections.begin(), refSections.end(),
                        [](vxNetTeilstrecke* s) { return s->findNetEndBauteil() == nullptr; });

  smallbuffer mainList, queue;
  g.lists(mainList, queue);
  std::vector<vxNetBauteil*> branches;
  vxNetTeilstreckeArray walked;
  ASSERT_TRUE(WalkTeilstrecken(
      mainList, queue, groups,
      [&branches](vxNetBauteil* b) {
        branches.push_back(b);
        return true;
      },
      walked));
  // Ownership is taken before the list is rearranged, so the sections are freed even if a later
  // check leaves the function.
  Sections owned;
  for (INT_PTR i = 0; i < walked.GetSize(); ++i) owned.emplace_back(walked[i]);
  MoveNetEndSectionsLast(walked);
  std::vector<vxNetTeilstrecke*> sections(walked.GetData(), walked.GetData() + walked.GetSize());

  // Fatal on failure, since the comparisons below use positions and mean nothing unless both lists
  // hold the same sections.
  ASSERT_EQ(Members(g, sections), Members(g, refSections));
  EXPECT_EQ(branches, ref.branches);

  const bool mixers = HoldsMixer(refSections);
  std::vector<vxNetBauteil*> starts;
  for (auto& p : g.parts)
    if (!p->isNetEnd() && p->isNetStart()) starts.push_back(p.get());
  Own(refSections);
  if (mixers) {
    RefMixerLink(refSections);
  } else {
    for (vxNetBauteil* s : starts)
      if (s->getTeilstrecke()) RefLink(nullptr, s->getTeilstrecke());
  }
  Own(sections);
  if (mixers) {
    LinkMixerTeilstrecken(walked);
  } else {
    for (vxNetBauteil* s : starts)
      if (s->getTeilstrecke()) LinkTeilstrecken(nullptr, s->getTeilstrecke());
  }
  ASSERT_EQ(Successors(sections), Successors(refSections));

  std::vector<std::vector<vxNetTeilstrecke*>> refPaths;
  const bool refOk = RefExpand(refSections, refPaths);
  vxNetFliesswegArray built;
  const bool ok = BuildFliesswege(walked, built);
  std::vector<std::vector<vxNetTeilstrecke*>> paths;
  for (INT_PTR i = 0; i < built.GetSize(); ++i) {
    // The sections are copied into a vector of their own before the flow path is deleted.
    const vxNetFliesswegSections items = built[i]->getTeilstrecken();
    paths.emplace_back(items.begin(), items.end());
    delete built[i];
  }
  if (!refOk && refPaths.size() > 20000) return;  // too many ways to compare
  ASSERT_EQ(ok, refOk);
  if (ok) {
    EXPECT_EQ(PathIndexes(sections, paths), PathIndexes(refSections, refPaths));
  }
}

}  // namespace

TEST(CaptureWalkTest, RandomTreesAndMeshesMatchTheDirectRules) {
  std::mt19937 rng(20261217);
  for (int round = 0; round < 300; ++round) {
    // 3 to 42 parts. Every third round is a pure tree, the others get up to three extra links,
    // every fifth has parts of type 117 to choose from, and every second uses groups.
    const int size = 3 + static_cast<int>(rng() % 40);
    const int extra = round % 3 == 0 ? 0 : static_cast<int>(rng() % 4);
    const bool mixers = round % 5 == 4;
    auto g = RandomNetwork(rng, size, extra, mixers);
    CompareOn(*g, round % 2 == 1,
              "round " + std::to_string(round) + ", " + std::to_string(size) + " parts, " + std::to_string(extra) +
                  " extra links" + (mixers ? ", mixers" : ""));
    // A fatal check leaves only CompareOn, so the test has to stop here by itself; the label names
    // the failing round.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

namespace {

// One case of the walk: a chain from a house connection, given as the parts
// after it, and the expected sections as strings of part indexes.
struct ChainCase {
  const char* name;
  std::vector<int> types;  // after the house connection (index 0)
  std::vector<std::string> sections;
  bool polylineSecond = false;     // part 2 drawn as a polyline
  bool diameterChangeAt2 = false;  // part 2 has the diameter-change flag
  // An empty list also switches group dimensioning off. It must not be longer than the chain has
  // parts, the house connection included.
  std::vector<int> groupsOf = {};  // group numbers per part (0 none), with group dimensioning on
};

// {0, 1, 2} becomes "0 1 2"; no members give an empty text.
std::string Text(const std::vector<int>& members) {
  std::string out;
  for (int m : members) out += (out.empty() ? "" : " ") + std::to_string(m);
  return out;
}

}  // namespace

TEST(CaptureWalkTest, ChainsAreCutAtTheRightParts) {
  const ChainCase cases[] = {
      {"pipe run to a consumer is one section", {1, 1, 107}, {"0 1 2 3"}},
      {"line then polyline pipe", {1, 1, 107}, {"0 1", "2 3"}, true},
      {"fitting with diameter change starts a section", {1, 104, 1, 107}, {"0 1", "2 3 4"}, false, true},
      {"pressure reducer ends the section", {1, 101, 1, 107}, {"0 1 2", "3 4"}},
      // The walk does not go on behind it: a consumer ends every flow path.
      {"flow-through consumer is a section of its own", {1, 107, 1, 107}, {"0 1", "2"}},
      {"pipe groups 1 then fitting then group 2", {1, 104, 1, 107}, {"0", "1 2", "3 4"}, false, false, {0, 1, 0, 2, 2}},
      {"same groups stay one section", {1, 104, 1, 107}, {"0", "1 2 3 4"}, false, false, {0, 1, 1, 1, 1}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    Graph g;
    vxNetBauteil* previous = g.add(100);
    for (int type : c.types) {
      vxNetBauteil* part = g.add(type);
      Graph::join(previous, part);
      previous = part;
    }
    // Part 2 is touched in each case, so a chain needs at least two types after the house
    // connection.
    g.parts[2]->polyline = c.polylineSecond;
    g.parts[2]->setDiameterChange(c.diameterChangeAt2);
    for (size_t i = 0; i < c.groupsOf.size(); ++i) {
      if (c.groupsOf[i])
        g.parts[i]->getProjektProperties(true)->number = CString(std::to_wstring(c.groupsOf[i]).c_str());
    }
    smallbuffer mainList, queue;
    g.lists(mainList, queue);
    vxNetTeilstreckeArray walked;
    // The chains hold no branch parts, so no callback is given.
    ASSERT_TRUE(WalkTeilstrecken(mainList, queue, !c.groupsOf.empty(), nullptr, walked));
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < walked.GetSize(); ++i) {
      std::vector<int> members;
      for (INT_PTR j = 0; j < walked[i]->getBauteilCount(); ++j) members.push_back(g.index(walked[i]->getBauteilAt(j)));
      got.push_back(Text(members));
      delete walked[i];
    }
    EXPECT_EQ(got, c.sections);
  }
}

TEST(CaptureWalkTest, TeeSplitsAndCrossIsClosedWithoutMediumCheck) {
  // house - pipe - tee - (pipe - consumer, pipe - cross - (consumer, consumer, consumer))
  Graph g;
  vxNetBauteil* house = g.add(100);
  vxNetBauteil* pipe = g.add(1);
  vxNetBauteil* tee = g.add(105);
  Graph::join(house, pipe);
  Graph::join(pipe, tee);
  vxNetBauteil* a = g.add(1);
  vxNetBauteil* consumerA = g.add(107);
  Graph::join(tee, a);
  Graph::join(a, consumerA);
  vxNetBauteil* b = g.add(1);
  vxNetBauteil* cross = g.add(124);
  Graph::join(tee, b);
  Graph::join(b, cross);
  for (int i = 0; i < 3; ++i) Graph::join(cross, g.add(107));
  smallbuffer mainList, queue;
  g.lists(mainList, queue);
  std::vector<vxNetBauteil*> checked;
  vxNetTeilstreckeArray walked;
  ASSERT_TRUE(WalkTeilstrecken(
      mainList, queue, false,
      [&checked](vxNetBauteil* branch) {
        checked.push_back(branch);
        return true;
      },
      walked));
  std::vector<std::string> got;
  for (INT_PTR i = 0; i < walked.GetSize(); ++i) {
    std::vector<int> members;
    for (INT_PTR j = 0; j < walked[i]->getBauteilCount(); ++j) members.push_back(g.index(walked[i]->getBauteilAt(j)));
    got.push_back(Text(members));
    delete walked[i];
  }
  // The indexes follow the calls of add: house 0, pipe 1, tee 2, then 3 and 4 on one side, 5 and
  // the cross 6 on the other, and its consumers 7 to 9. The tee queues 3 and 5, the cross queues
  // 7, 8 and 9.
  EXPECT_EQ(got, (std::vector<std::string>{"0 1 2", "3 4", "5 6", "7", "8", "9"}));
  EXPECT_EQ(checked, std::vector<vxNetBauteil*>{tee});
}

TEST(CaptureWalkTest, CancelledBranchCheckStopsTheWalk) {
  Graph g;
  vxNetBauteil* house = g.add(100);
  vxNetBauteil* tee = g.add(105);
  Graph::join(house, tee);
  Graph::join(tee, g.add(107));
  Graph::join(tee, g.add(107));
  smallbuffer mainList, queue;
  g.lists(mainList, queue);
  vxNetTeilstreckeArray walked;
  EXPECT_FALSE(WalkTeilstrecken(
      mainList, queue, false, [](vxNetBauteil*) { return false; }, walked));
  // The section that ends at the tee is already in the list when the callback refuses, so the
  // caller has to free it even after a failed walk.
  EXPECT_EQ(walked.GetSize(), 1);
  for (INT_PTR i = 0; i < walked.GetSize(); ++i) delete walked[i];
}

TEST(CaptureWalkTest, ExpansionCopiesInSuccessorOrderAndRefusesCycles) {
  TestNet net;
  vxNetTeilstrecke* root = net.section({net.part(1)});
  vxNetTeilstrecke* a = net.section({net.part(1)});
  vxNetTeilstrecke* b = net.section({net.part(1)});
  vxNetTeilstrecke* c = net.section({net.part(1)});
  vxNetTeilstrecke* d = net.section({net.part(1)});
  root->addNachfolger(a);
  root->addNachfolger(b);
  root->addNachfolger(c);
  a->addNachfolger(d);
  vxNetTeilstreckeArray sections;
  for (vxNetTeilstrecke* s : {root, a, b, c, d}) sections.Add(s);
  vxNetFliesswegArray paths;
  ASSERT_TRUE(BuildFliesswege(sections, paths));
  std::vector<std::vector<vxNetTeilstrecke*>> got;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliesswegSections items = paths[i]->getTeilstrecken();
    got.emplace_back(items.begin(), items.end());
    delete paths[i];
  }
  using Path = std::vector<vxNetTeilstrecke*>;
  // The first successor extends the path in place and the others become copies behind it, so the
  // way over a stays first although it gets d a pass later.
  EXPECT_EQ(got, (std::vector<Path>{{root, a, d}, {root, b}, {root, c}}));

  d->addNachfolger(a);  // a cycle behind the root
  vxNetFliesswegArray none;
  EXPECT_FALSE(BuildFliesswege(sections, none));
  EXPECT_EQ(none.GetSize(), 0);
}

TEST(CaptureWalkTest, FlowPathsWhoseSectionsPassTheLimitAreNotBuilt) {
  // Paths {root, a, d}, {root, b}, {root, c}: stored once in the tree of their ways, root a d, b
  // and c, 5 sections; the paths hold 3 + 2 + 2 = 7 sections together.
  TestNet net;
  vxNetTeilstrecke* root = net.section({net.part(1)});
  vxNetTeilstrecke* a = net.section({net.part(1)});
  vxNetTeilstrecke* b = net.section({net.part(1)});
  vxNetTeilstrecke* c = net.section({net.part(1)});
  vxNetTeilstrecke* d = net.section({net.part(1)});
  root->addNachfolger(a);
  root->addNachfolger(b);
  root->addNachfolger(c);
  a->addNachfolger(d);
  vxNetTeilstreckeArray sections;
  for (vxNetTeilstrecke* s : {root, a, b, c, d}) sections.Add(s);
  // Checked before any change, since the limits outlast a call and one left over from elsewhere
  // would show here.
  EXPECT_EQ(FlowPathSectionLimit(), kDefaultFlowPathSectionLimit);
  EXPECT_EQ(FlowPathListLimit(), kDefaultFlowPathListLimit);
  struct Case {
    uint64_t stored, listed;  // the limits
    bool built;
    uint64_t paths, held, through;  // what the refusal names
  };
  // The limits are inclusive: 5 stored and 7 listed sections just pass, while 4 or 6 refuse. Zero
  // is a real limit and does not mean unlimited.
  for (const Case& c : {Case{5, 7, true, 0, 0, 0}, Case{100, 100, true, 0, 0, 0}, Case{4, 100, false, 3, 5, 7},
                        Case{100, 6, false, 3, 5, 7}, Case{0, 0, false, 3, 5, 7}}) {
    SCOPED_TRACE(testing::Message() << c.stored << " " << c.listed);
    const uint64_t oldStored = SetFlowPathSectionLimit(c.stored);
    const uint64_t oldListed = SetFlowPathListLimit(c.listed);
    vxNetFliesswegArray paths;
    // Filled with 99 so that the zeros expected after a success show that the call writes them.
    FlowPathSize tooLarge{99, 99, 99};
    EXPECT_EQ(BuildFliesswege(sections, paths, &tooLarge), c.built);
    // Put back before the remaining checks; the check above is not fatal, so this line is reached
    // in each case.
    SetFlowPathSectionLimit(oldStored);
    SetFlowPathListLimit(oldListed);
    EXPECT_EQ(paths.GetSize(), c.built ? 3 : 0);
    EXPECT_EQ(tooLarge.paths, c.paths);
    EXPECT_EQ(tooLarge.sections, c.held);
    EXPECT_EQ(tooLarge.listed, c.through);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) delete paths[i];
  }
  d->addNachfolger(a);  // a cycle is refused as such, whatever the limit
  const uint64_t old = SetFlowPathSectionLimit(0);
  vxNetFliesswegArray none;
  FlowPathSize tooLarge;
  EXPECT_FALSE(BuildFliesswege(sections, none, &tooLarge));
  SetFlowPathSectionLimit(old);
  // Zeros here tell a refusal for a cycle from one for size, even with a limit that any path would
  // exceed.
  EXPECT_EQ(tooLarge.sections, 0u);
  EXPECT_EQ(tooLarge.paths, 0u);
}

// The store's order of the flow paths: at each section the subtree of the latest way first, so
// that the flow paths through a section are a range of it. Worked by hand for each network:
// - root -> a, b, c; a -> d: ways 0 {root a d}, 1 {root b}, 2 {root c}; root's children by their
//   latest way: c (2), b (1), a (0), so the order is 2, 1, 0; root [0, 3), c [0, 1), b [1, 2),
//   a and d [2, 3); ways 1 and 2 branch from way 0 after its first section.
// - root -> a, b; a -> m; b -> m: ways 0 {root a m}, 1 {root b m}; order 1, 0; root [0, 2), b and
//   the m of way 1 [0, 1), a and the m of way 0 [1, 2): m at two places of the store.
TEST(CaptureWalkTest, StoreOrdersTheFlowPathsSoThatEachSectionHoldsARange) {
  struct Place {
    int section;  // index into the network's sections
    uint32_t begin, end, earliestWay;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> links;  // successor links between sections by index
    int sections;
    std::vector<uint32_t> ways;     // the order's ways
    std::vector<uint32_t> parents;  // the way each branches from, by the order; kNone for none
    // The number of leading sections a way has in common with the way it branches from. In the
    // tree, ways 2 and 1 share just the root with way 0, hence 1, 1, and 0 for way 0 itself.
    std::vector<uint32_t> shared;
    std::vector<Place> places;
  };
  constexpr uint32_t kNone = vxNetFliesswegOrder::kNone;
  const std::vector<Case> cases = {
      {"tree",
       {{0, 1}, {0, 2}, {0, 3}, {1, 4}},
       5,
       {2, 1, 0},
       {0, 0, kNone},
       {1, 1, 0},
       {{0, 0, 3, 0}, {1, 2, 3, 0}, {4, 2, 3, 0}, {2, 1, 2, 1}, {3, 0, 1, 2}}},
      {"merge",
       {{0, 1}, {0, 2}, {1, 3}, {2, 3}},
       4,
       {1, 0},
       {0, kNone},
       {1, 0},
       {{0, 0, 2, 0}, {1, 1, 2, 0}, {2, 0, 1, 1}, {3, 0, 1, 1}, {3, 1, 2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestNet net;
    std::vector<vxNetTeilstrecke*> items;
    vxNetTeilstreckeArray sections;
    for (int i = 0; i < c.sections; ++i) {
      items.push_back(net.section({net.part(1)}));
      sections.Add(items.back());
    }
    for (auto [from, to] : c.links) items[size_t(from)]->addNachfolger(items[size_t(to)]);
    vxNetFliesswegArray paths;
    ASSERT_TRUE(BuildFliesswege(sections, paths));
    ASSERT_EQ(size_t(paths.GetSize()), c.ways.size());
    const vxNetFliesswegStore* store = paths[0]->getStore();
    ASSERT_NE(store, nullptr);
    const vxNetFliesswegOrder& order = *store->order();
    EXPECT_EQ(order.ways, c.ways);
    std::vector<uint32_t> parents;
    // The store names a parent by its position in the order, the table by its way, so it is
    // translated here. kNone is no position and must not be used as an index.
    for (uint32_t p : order.parents) parents.push_back(p == kNone ? kNone : order.ways[p]);
    EXPECT_EQ(parents, c.parents);
    EXPECT_EQ(order.shared, c.shared);
    EXPECT_FALSE(order.listedShort);
    for (size_t k = 0; k < order.paths.size(); ++k) {
      // Position and way differ: in the tree, position 0 holds way 2, so the first listed path is
      // the third one built.
      EXPECT_EQ(order.paths[k], paths[INT_PTR(order.ways[k])]) << k;
      EXPECT_EQ(order.paths[k]->getListedAt(), k);
    }
    std::vector<std::vector<uint32_t>> got, expected;
    for (size_t k = 0; k < store->size(); ++k) {
      const auto at = std::find(items.begin(), items.end(), store->data()[k]) - items.begin();
      const vxNetFliesswegStore::Through& t = store->through()[k];
      got.push_back({uint32_t(at), t.begin, t.end, order.ways[t.earliest]});
    }
    for (const Place& place : c.places)
      expected.push_back({uint32_t(place.section), place.begin, place.end, place.earliestWay});
    // Both sides are sorted because the places are compared as a set, not by where the store puts
    // them. A section may occur twice, like section 3 of the merge with the ranges [0, 1) and [1,
    // 2).
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) delete paths[i];
  }
}

TEST(CaptureWalkTest, SharedSectionsReadAsTheWholeListOfEachFlowPath) {
  // r -> a, b; a -> c, d; c -> e; b -> f, g; g -> h, i. The expansion, worked by hand: the first
  // pass splits r (copy {r, b}), b (copy {r, b, g}) and g (copy {r, b, g, i}); the second splits
  // a (copy {r, a, d}); the third ends r a c with e.
  TestNet net;
  std::map<char, vxNetTeilstrecke*> s;
  vxNetTeilstreckeArray sections;
  for (char name : std::string("rabcdefghi")) {
    s[name] = net.section({net.part(1)});
    sections.Add(s[name]);
  }
  for (const auto& [from, to] : std::vector<std::pair<char, char>>{
           {'r', 'a'}, {'r', 'b'}, {'a', 'c'}, {'a', 'd'}, {'c', 'e'}, {'b', 'f'}, {'b', 'g'}, {'g', 'h'}, {'g', 'i'}})
    s[from]->addNachfolger(s[to]);
  const std::vector<std::string> whole{"race", "rbf", "rbgh", "rbgi", "rad"};
  // Finds the letter by a search through the map; a pointer that is none of the ten sections gives
  // '?' and so fails the comparison of texts.
  const auto nameOf = [&](const vxNetTeilstrecke* section) {
    for (const auto& [name, held] : s)
      if (held == section) return name;
    return '?';
  };
  const auto names = [&](const vxNetFliessweg& path) {
    std::string got;
    for (vxNetTeilstrecke* section : path.getTeilstrecken()) got += nameOf(section);
    return got;
  };
  // Ten sections are stored (r a c e, b f, g h, i, d): nine refuse them.
  const uint64_t old = SetFlowPathSectionLimit(9);
  vxNetFliesswegArray refused;
  FlowPathSize tooLarge;
  EXPECT_FALSE(BuildFliesswege(sections, refused, &tooLarge));
  SetFlowPathSectionLimit(old);
  EXPECT_EQ(tooLarge.sections, 10u);
  EXPECT_EQ(tooLarge.listed, 18u);  // 4 + 3 + 4 + 4 + 3

  vxNetFliesswegArray paths;
  ASSERT_TRUE(BuildFliesswege(sections, paths));
  ASSERT_EQ(paths.GetSize(), INT_PTR(whole.size()));
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg& path = *paths[p];
    const std::string& expected = whole[size_t(p)];
    SCOPED_TRACE(expected);
    EXPECT_TRUE(path.sharesTeilstrecken());
    EXPECT_EQ(names(path), expected);
    const vxNetFliesswegSections view = path.getTeilstrecken();
    ASSERT_EQ(view.GetSize(), INT_PTR(expected.size()));
    ASSERT_EQ(path.getTeilstreckenCount(), INT_PTR(expected.size()));
    for (INT_PTR i = 0; i < view.GetSize(); ++i) {
      EXPECT_EQ(view[i], s[expected[size_t(i)]]);
      EXPECT_EQ(path.getTeilstreckeAt(i), s[expected[size_t(i)]]);
      EXPECT_TRUE(path.containsTeilstrecke(s[expected[size_t(i)]]));
    }
    // One past the end and a negative index both give null instead of reading on in the shared
    // store.
    EXPECT_EQ(path.getTeilstreckeAt(view.GetSize()), nullptr);
    EXPECT_EQ(path.getTeilstreckeAt(-1), nullptr);
    std::string backward;
    view.eachBackward([&](INT_PTR i, vxNetTeilstrecke* const* slot) {
      EXPECT_EQ(*slot, view[i]);
      backward += expected[size_t(i)];
    });
    EXPECT_EQ(backward, std::string(expected.rbegin(), expected.rend()));
    std::string cursor;
    // The position of this traversal is kept in the flow path itself, so firstTeilstrecke() has to
    // come before the calls of nextTeilstrecke(), and two traversals of one path cannot be nested.
    for (vxNetTeilstrecke* t = path.firstTeilstrecke(); t; t = path.nextTeilstrecke()) cursor += nameOf(t);
    EXPECT_EQ(cursor, expected);
    EXPECT_EQ(path.lastTeilstrecke(), s[expected.back()]);
    vxNetTeilstreckeArray copied;
    view.copyTo(copied);
    ASSERT_EQ(copied.GetSize(), view.GetSize());
    for (INT_PTR i = 0; i < copied.GetSize(); ++i) EXPECT_EQ(copied[i], view[i]);
  }
  // Some flow paths are of more than one piece of the store (a chain of it and the tail beyond).
  size_t most = 0;
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) most = std::max(most, paths[p]->getTeilstrecken().pieceCount());
  EXPECT_GT(most, 1u);
  // An edit copies the flow path's sections out; the others keep the store.
  paths[4]->appendTeilstrecke(s['f']);
  EXPECT_FALSE(paths[4]->sharesTeilstrecken());
  EXPECT_EQ(names(*paths[4]), "radf");
  EXPECT_EQ(paths[4]->removeTeilstrecke(s['a']), 1);
  EXPECT_EQ(names(*paths[4]), "rdf");
  // The first path is the one whose beginning the others share: their r is stored with r a c e.
  // Removing c from it must leave them as they were, which the loop below checks.
  paths[0]->removeTeilstrecke(s['c']);
  EXPECT_EQ(names(*paths[0]), "rae");
  for (INT_PTR p = 1; p < 4; ++p) {
    EXPECT_TRUE(paths[p]->sharesTeilstrecken());
    EXPECT_EQ(names(*paths[p]), whole[size_t(p)]);
  }
  // Removing a section the path does not hold returns 0 and makes no copy, so the path goes on
  // sharing.
  EXPECT_EQ(paths[1]->removeTeilstrecke(s['e']), 0);  // not on it: kept in the store
  EXPECT_TRUE(paths[1]->sharesTeilstrecken());
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) delete paths[p];
}

TEST(CaptureWalkTest, LongNetworkIsLinkedAndExpandedWithoutDeepRecursion) {
  // Pipes joined by fittings that each start a section: a chain of 25,000
  // sections, deeper than a recursive walk may go, on one flow path.
  constexpr int kSections = 25000;
  Graph g;
  // One house connection and two parts for each section, 50,001 in all, fit without the vector
  // growing.
  g.parts.reserve(2 * kSections + 2);
  vxNetBauteil* previous = g.add(100);
  for (int i = 0; i < kSections; ++i) {
    vxNetBauteil* pipe = g.add(1);
    Graph::join(previous, pipe);
    vxNetBauteil* fitting = g.add(i + 1 < kSections ? 104 : 107);
    // The consumer at the end gets the flag too, but a dead end joins its section before the flag
    // counts. The sections are thus "0 1", "2 3" and so on, the last with three parts, which makes
    // 25,000 and not one more.
    fitting->setDiameterChange(true);
    Graph::join(pipe, fitting);
    previous = fitting;
  }
  smallbuffer mainList, queue;
  g.lists(mainList, queue);
  vxNetTeilstreckeArray walked;
  ASSERT_TRUE(WalkTeilstrecken(mainList, queue, false, nullptr, walked));
  // Owned from here on, so the sections are freed even if one of the fatal checks below ends the
  // test.
  Sections owned;
  for (INT_PTR i = 0; i < walked.GetSize(); ++i) owned.emplace_back(walked[i]);
  ASSERT_EQ(walked.GetSize(), kSections);
  Own(std::vector<vxNetTeilstrecke*>(walked.GetData(), walked.GetData() + walked.GetSize()));
  LinkTeilstrecken(nullptr, g.parts[0]->getTeilstrecke());
  vxNetFliesswegArray paths;
  ASSERT_TRUE(BuildFliesswege(walked, paths));
  ASSERT_EQ(paths.GetSize(), 1);
  EXPECT_EQ(paths[0]->getTeilstreckenCount(), kSections);
  // In a chain the walk meets the sections in flow order, so the last one walked must also be the
  // last of the path.
  EXPECT_EQ(paths[0]->getTeilstreckeAt(kSections - 1), walked[kSections - 1]);
  delete paths[0];
}
