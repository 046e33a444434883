// The whole network for what runs while a scope lives: the network's current installation set to
// none (as the print dialog's installation choice "all" gives it) and the one before restored at the
// end. Network is a medium's container with getCurrentAnlage and setCurrentAnlage; null is allowed.
#pragma once

class vxNetAnlage;

template <class Network, class Installation = vxNetAnlage>
class vxWholeNetworkScope {
 public:
  explicit vxWholeNetworkScope(Network* network)
      : m_network(network), m_current(network ? network->getCurrentAnlage() : nullptr) {
    if (m_network) m_network->setCurrentAnlage(nullptr);
  }
  ~vxWholeNetworkScope() {
    if (m_network) m_network->setCurrentAnlage(m_current);
  }
  vxWholeNetworkScope(const vxWholeNetworkScope&) = delete;
  vxWholeNetworkScope& operator=(const vxWholeNetworkScope&) = delete;

 private:
  Network* m_network;
  Installation* m_current;
};
