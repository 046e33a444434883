// The element identifiers of a report: own identifiers and runs shared with
// the elements that collected them. Kept apart from the report list, so a
// module that only reads identifiers links nothing more of the framework.
#include "netframework/ReportElementIds.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "afx/exception.h"

const CString& ReportElementIds::GetAt(INT_PTR i) const {
  if (i < 0 || i >= GetSize()) AfxThrowInvalidArgException();
  const std::vector<Piece>& pieces = m_list->pieces;
  const auto piece = std::upper_bound(pieces.begin(), pieces.end(), i,
                                      [](INT_PTR index, const Piece& p) { return index < INT_PTR(p.end); });
  if (!piece->run) return m_list->own.GetAt(piece->own);
  const INT_PTR start = piece == pieces.begin() ? 0 : INT_PTR(std::prev(piece)->end);
  return piece->run->GetAt(i - start);
}

ReportElementIds::List& ReportElementIds::change() {
  if (!m_list)
    m_list = std::make_shared<List>();
  else if (m_list.use_count() > 1)
    m_list = std::make_shared<List>(*m_list);
  return *m_list;
}

void ReportElementIds::Add(const CString& id) {
  const auto end = static_cast<uint32_t>(GetSize() + 1);
  List& list = change();
  list.pieces.push_back({nullptr, end, static_cast<int32_t>(list.own.Add(id))});
}

void ReportElementIds::AddRun(Run run) {
  if (!run) return;
  const auto end = static_cast<uint32_t>(GetSize() + run->GetSize());
  change().pieces.push_back({std::move(run), end});
}

void ReportElementIds::Append(const ReportElementIds& other) {
  if (!other.m_list) return;
  if (!m_list) {
    m_list = other.m_list;
    return;
  }
  const List from = *other.m_list;  // `other` may be this list
  const auto held = static_cast<uint32_t>(GetSize());
  List& list = change();
  list.pieces.reserve(list.pieces.size() + from.pieces.size());
  for (const Piece& p : from.pieces)
    list.pieces.push_back(
        {p.run, held + p.end, p.run ? -1 : static_cast<int32_t>(list.own.Add(from.own.GetAt(p.own)))});
}

void ReportElementIds::Reserve(size_t pieces) { change().pieces.reserve(pieces); }
