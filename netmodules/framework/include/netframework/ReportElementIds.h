// The handle texts of the drawing elements a report names, read as one array
// but kept as runs shared with the elements that collected them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "afx/collections.h"
#include "afx/string.h"

// A run taken whole (a section's identifiers) stays shared with the element
// that made it, so the reports through one section hold its identifiers once;
// identifiers added one by one are the list's own. A copy shares the runs and
// the list of them until either side changes.
class ReportElementIds {
 public:
  using Run = std::shared_ptr<const CStringArray>;

  INT_PTR GetSize() const { return m_list && !m_list->pieces.empty() ? INT_PTR(m_list->pieces.back().end) : 0; }
  BOOL IsEmpty() const { return GetSize() == 0; }
  const CString& GetAt(INT_PTR i) const;
  const CString& operator[](INT_PTR i) const { return GetAt(i); }
  void Add(const CString& id);
  // Appends the run's identifiers in its order; an empty run stays as a piece
  // of none, a null one is left out.
  void AddRun(Run run);
  // Appends the identifiers of `other`, sharing its runs.
  void Append(const ReportElementIds& other);
  void RemoveAll() { m_list.reset(); }
  // Room for `pieces` runs or identifiers in all.
  void Reserve(size_t pieces);

  // The pieces in their order: a run, or null for an identifier of the list's own.
  size_t GetPieceCount() const { return m_list ? m_list->pieces.size() : 0; }
  const CStringArray* GetRunAt(size_t piece) const { return m_list->pieces[piece].run.get(); }

 private:
  // A flow path's list holds one piece per section: kept small.
  struct Piece {
    Run run;           // null: the own identifier `own`
    uint32_t end = 0;  // the index behind the piece's last identifier in the whole list
    int32_t own = -1;
  };
  struct List {
    std::vector<Piece> pieces;
    CStringArray own;
  };
  // The list for a change: made, or copied while another shares it.
  List& change();
  std::shared_ptr<List> m_list;
};
