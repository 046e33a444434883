// The connection search over drinking-water components: links written back
// into the connection records, consumers by their type, marks and box.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <netframework/model/ConnectionSearch.h>

#include "netmodel/TwBauteile.h"

namespace {

template <class T>
T* With(std::vector<std::unique_ptr<vxNetBauteil>>& owner, const wchar_t* id,
        std::initializer_list<vxBasePoint3d> points) {
  auto* component = new T(id);
  for (const vxBasePoint3d& p : points) {
    auto* connection = new vxNetAnschluss;
    connection->position = p;
    component->addAnschluss(connection);
  }
  owner.emplace_back(component);
  return component;
}

TEST(FindBauteilConnectionsTest, LinksComeBackIntoTheConnectionRecords) {
  std::vector<std::unique_ptr<vxNetBauteil>> owner;
  // A pipe between a tee and a consumer; a second consumer at the pipe's
  // consumer end; the tee's other end linked before the search.
  TwTStueck* tee = With<TwTStueck>(owner, L"1A", {{0, 0, 0}, {0, 5, 0}});
  TwRohr* pipe = With<TwRohr>(owner, L"1B", {{0.5, 0, 0}, {1000, 0, 0}});
  TwVerbraucher* tap = With<TwVerbraucher>(owner, L"1C", {{1000, 0, 0}});
  TwVerbraucher* shower = With<TwVerbraucher>(owner, L"1D", {{1000, 0, 0}});
  TwRohr* other = With<TwRohr>(owner, L"1E", {{0, 5, 0}, {0, 900, 0}});
  tee->getAnschlussAt(1)->connected = other;
  vxNetBauteilArray list;
  for (auto& c : owner) list.Add(c.get());

  vxBaseExtents box;
  ASSERT_TRUE(FindBauteilConnections(list, 1.0, 1.0, box));
  EXPECT_EQ(tee->getAnschlussAt(0)->connected, pipe);
  EXPECT_EQ(pipe->getAnschlussAt(0)->connected, tee);
  EXPECT_EQ(tee->getAnschlussAt(1)->connected, other);
  EXPECT_EQ(other->getAnschlussAt(0)->connected, nullptr);  // linked before on the tee's side only
  // Cell order is the list backwards: the shower comes before the tap; the
  // two consumers are never linked to each other.
  EXPECT_EQ(pipe->getAnschlussAt(1)->connected, shower);
  EXPECT_EQ(shower->getAnschlussAt(0)->connected, pipe);
  EXPECT_EQ(tap->getAnschlussAt(0)->connected, nullptr);
  EXPECT_TRUE(tee->isVisited());
  EXPECT_TRUE(pipe->isVisited());
  EXPECT_FALSE(tap->isVisited());
  EXPECT_FALSE(other->isVisited());
  // The box of all points widened by 1000 × radius.
  EXPECT_EQ(box.minPoint, vxBasePoint3d(-1000, -1000, -1000));
  EXPECT_EQ(box.maxPoint, vxBasePoint3d(2000, 1900, 1000));

  vxNetBauteilArray none;
  EXPECT_FALSE(FindBauteilConnections(none, 1.0, 1.0, box));
}

}  // namespace
