// A network drawn in parts: a sub-network outlet and a sub-network inlet keep each other's drawing
// element identifier. The link key's reading and the component at the other end of the link, for
// every medium.
#pragma once

#include <memory>
#include <utility>

#include <afx/string.h>

#include "netmodel/vxNetBauteil.h"

// The key as kept: the record's empty handle "0" reads as empty.
CString NormalisedLinkKey(const CString& key);
// Whether the key names an element of the current drawing.
bool LinkKeyNamesElement(const CString& key);

// The component at the other end of a link for the time of a call: the captured network's
// component when there is one, else the one `make` builds from the drawing element (owned here
// and deleted with the partner unless released). Empty when the key names no element.
class LinkPartner {
 public:
  template <class Make>
  LinkPartner(const CString& key, vxNetBauteil* captured, Make&& make) {
    if (!LinkKeyNamesElement(key)) return;
    if (captured) {
      m_component = captured;
      return;
    }
    m_owned.reset(std::forward<Make>(make)(NormalisedLinkKey(key)));
    m_component = m_owned.get();
  }
  LinkPartner(const LinkPartner&) = delete;
  LinkPartner& operator=(const LinkPartner&) = delete;

  vxNetBauteil* get() const { return m_component; }
  template <class T>
  T* as() const {
    return dynamic_cast<T*>(m_component);
  }
  // Whether the component was made for the call.
  bool made() const { return m_owned != nullptr; }
  // The made component handed to the caller; null when it came from the captured network.
  vxNetBauteil* release() { return m_owned.release(); }

 private:
  std::unique_ptr<vxNetBauteil> m_owned;
  vxNetBauteil* m_component = nullptr;
};
