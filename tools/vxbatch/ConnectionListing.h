// The connection search in the network listing: per pipe and component, the
// components linked at each of its connection points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

#include "LineFile.h"

namespace vxbatch {

// The network as the search sees it, in a few blocks of its own: per element
// its handle, whether it is a consumer, and its points (a pipe's two ends, a
// component's connection points). `reserve` sizes the blocks for the
// elements and points to come.
class SearchNetwork {
 public:
  void reserve(size_t elements, size_t points, size_t handleCharacters);
  void add(const CString& handle, bool consumer, const vxBasePoint3d* points, size_t count);
  size_t size() const { return m_consumer.size(); }
  // The handle whole (it may hold a NUL).
  std::wstring_view handle(size_t i) const {
    return std::wstring_view(m_handles).substr(m_handleAt[i], m_handleAt[i + 1] - m_handleAt[i]);
  }
  bool consumer(size_t i) const { return m_consumer[i] != 0; }
  const vxBasePoint3d* points(size_t i) const { return m_points.data() + m_pointAt[i]; }
  size_t pointCount(size_t i) const { return m_pointAt[i + 1] - m_pointAt[i]; }

 private:
  std::wstring m_handles;
  std::vector<size_t> m_handleAt{0}, m_pointAt{0};
  std::vector<std::uint8_t> m_consumer;
  std::vector<vxBasePoint3d> m_points;
};

// Runs the connection search (radius the drawing unit, factor the search
// radius setting) on the calling thread alone and adds the section
// "Verbindungen" to `lines`: per element in order, each connection point
// with the handle of its partner, "-" when it stayed open; then the number
// of links and of open points. Of the elements alone: nothing else is read.
void AppendConnectionListing(const SearchNetwork& elements, double radius, double factor, LineSink& lines);

}  // namespace vxbatch
