// The connection search in the network listing: the elements' points go into
// the search grid of the network framework, the links come out as lines.

#include "ConnectionListing.h"

#include <afx/formatappend.h>
#include <netframework/SubcellGrid.h>

#include <string>
#include <string_view>

namespace vxbatch {

void SearchNetwork::reserve(size_t elements, size_t points, size_t handleCharacters) {
  m_handles.reserve(handleCharacters);
  m_handleAt.reserve(elements + 1);
  m_pointAt.reserve(elements + 1);
  m_consumer.reserve(elements);
  m_points.reserve(points);
}

void SearchNetwork::add(const CString& handle, bool consumer, const vxBasePoint3d* points, size_t count) {
  m_handles.append(handle.GetString(), static_cast<size_t>(handle.GetLength()));
  m_handleAt.push_back(m_handles.size());
  m_consumer.push_back(consumer ? 1 : 0);
  m_points.insert(m_points.end(), points, points + count);
  m_pointAt.push_back(m_points.size());
}

void AppendConnectionListing(const SearchNetwork& elements, double radius, double factor, LineSink& lines) {
  CConnectionNet net;
  for (size_t e = 0; e < elements.size(); ++e) {
    net.addComponent(elements.consumer(e));
    for (size_t k = 0; k < elements.pointCount(e); ++k) net.addConnection(elements.points(e)[k]);
  }
  // It runs beside other work: one thread.
  CSubcellGrid grid;
  grid.findConnections(false, net, radius, factor);

  CString head;
  head.Format(L"Verbindungen (Suchabstand %.3f Zeichnungseinheiten)", radius * factor);
  lines.Add(L"");
  lines.Add(head);
  lines.Add(L"Handle\tverbunden mit");
  int linked = 0, open = 0;
  // Each line is made in one buffer.
  std::wstring line;
  for (int c = 0; c < net.getComponentCount(); ++c) {
    line.assign(elements.handle(static_cast<size_t>(c)));
    line += L'\t';
    for (int j = 0; j < net.getConnectionCount(c); ++j) {
      const int partner = net.getPartner(c, j);
      if (j) line += L' ';
      line += L'P';
      afx::AppendInt(line, j + 1);
      line += L' ';
      if (partner >= 0) {
        // The handle as "%s" writes it: up to a NUL.
        const std::wstring_view handle = elements.handle(static_cast<size_t>(partner));
        line.append(handle.substr(0, handle.find(L'\0')));
      } else {
        line += L'-';
      }
      ++(partner >= 0 ? linked : open);
    }
    lines.AddText(line);
  }
  CString sums;
  sums.Format(L"Verbindungen\tgesamt\t%d", linked / 2);
  lines.Add(sums);
  sums.Format(L"Anschlüsse\toffen\t%d", open);
  lines.Add(sums);
}

}  // namespace vxbatch
