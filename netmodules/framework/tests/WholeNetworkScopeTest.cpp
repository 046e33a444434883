// The whole-network scope: no current installation inside, the one before restored after.
#include <gtest/gtest.h>
#include <netframework/WholeNetworkScope.h>

namespace {

struct Installation {};

// A medium's container as far as the scope uses it; it counts the changes of its current one.
struct Network {
  Installation* current = nullptr;
  int changes = 0;
  Installation* getCurrentAnlage() const { return current; }
  void setCurrentAnlage(Installation* installation) {
    current = installation;
    ++changes;
  }
};

TEST(WholeNetworkScope, NoCurrentInstallationInsideAndTheOneBeforeAfter) {
  Installation first;
  for (Installation* before : {&first, static_cast<Installation*>(nullptr)}) {
    Network network;
    network.current = before;
    {
      vxWholeNetworkScope<Network, Installation> scope(&network);
      EXPECT_EQ(network.current, nullptr);
    }
    EXPECT_EQ(network.current, before);
    EXPECT_EQ(network.changes, 2);
  }
  // Without a network the scope does nothing.
  { vxWholeNetworkScope<Network, Installation> scope(nullptr); }
}

}  // namespace
