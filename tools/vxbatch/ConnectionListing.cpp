// The connection search in the network listing: the elements' points go into
// the search grid of the network framework, the links come out as lines.

#include "ConnectionListing.h"

#include <afx/formatappend.h>
#include <netframework/SubcellGrid.h>

#include <string>
#include <string_view>

namespace vxbatch {

void AppendConnectionListing(const std::vector<SearchElement>& elements, double radius, double factor,
                             LineSink& lines) {
  CConnectionNet net;
  for (const SearchElement& e : elements) {
    net.addComponent(e.consumer);
    for (const vxBasePoint3d& p : e.points) net.addConnection(p);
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
    line.assign(elements[c].handle.GetString(), static_cast<size_t>(elements[c].handle.GetLength()));
    line += L'\t';
    for (int j = 0; j < net.getConnectionCount(c); ++j) {
      const int partner = net.getPartner(c, j);
      if (j) line += L' ';
      line += L'P';
      afx::AppendInt(line, j + 1);
      line += L' ';
      // The handle as "%s" writes it: up to a NUL.
      line.append(partner >= 0 ? elements[partner].handle.GetString() : L"-");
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
