// The connection search in the network listing: the elements' points go into
// the search grid of the network framework, the links come out as lines.

#include "ConnectionListing.h"

#include <afx/formatappend.h>
#include <netframework/SubcellGrid.h>

#include <string>
#include <string_view>

namespace vxbatch {

void AppendConnectionListing(const std::vector<SearchElement>& elements, double radius, double factor,
                             CStringArray& lines) {
  CConnectionNet net;
  for (const SearchElement& e : elements) {
    net.addComponent(e.consumer);
    for (const vxBasePoint3d& p : e.points) net.addConnection(p);
  }
  CSubcellGrid grid;
  grid.findConnections(true, net, radius, factor);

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
      // The handle as "%s" writes it: up to a NUL.
      afx::AppendFormat(line, L"%sP%d %s", j ? L" " : L"", j + 1,
                        partner >= 0 ? elements[partner].handle.GetString() : L"-");
      ++(partner >= 0 ? linked : open);
    }
    lines.Add(CString(std::wstring_view(line)));
  }
  CString sums;
  sums.Format(L"Verbindungen\tgesamt\t%d", linked / 2);
  lines.Add(sums);
  sums.Format(L"Anschlüsse\toffen\t%d", open);
  lines.Add(sums);
}

}  // namespace vxbatch
