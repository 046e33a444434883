// Plain-text tables of a set or a slice of it, and the library's self-check.
#include <algorithm>

#include "Internal.h"
#include "corebase/Units.h"
#include "tablestore/DataSet.h"

namespace {

// Prints a CDataSubset as plain text and runs the library's self-check on small sets built for it.
// Printing depends on how many characteristics are still open (index -1): none gives one value,
// one a two-row table, two a grid, and three a series of grids made by fixing the first and
// calling the same method again. Gaps appear as 1e+301 instead of the internal gap value. The
// self-check numbers cells with fillCounting, sends sets through XML and back with roundTrips, and
// returns a report in which a failed check has an empty mark.
CString number4(double v) {
  CString t;
  t.Format(L"%.4g", v == kDataSetGap ? 1e301 : v);
  return t;
}

// Types other than double and string give an empty text, so the cell still takes its place and
// later columns stay aligned.
CString cellText(const DataSetVarType& v) {
  switch (v.getType()) {
    case eDouble: return number4(v.getDouble());
    case eString: return v.getString();
    default: return CString();
  }
}

// The width is a minimum: shorter texts get blanks on the left, longer ones are not cut. The two
// trailing blanks separate the columns.
CString padded(const CString& text, int width) {
  CString t;
  t.Format(L"%*s  ", width, text.GetString());
  return t;
}

// Rows of texts as right-aligned columns, each line ended by CR LF.
CString table(const std::vector<std::vector<CString>>& rows) {
  // Widths must be complete before the first line is written, hence two passes. Rows may differ in
  // length; the list grows with the longest. Rows {ab, c} and {1, 234} give the widths 2 and 3.
  std::vector<int> widths;
  for (const auto& r : rows)
    for (size_t c = 0; c < r.size(); ++c) {
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], r[c].GetLength());
    }
  CString out;
  for (const auto& r : rows) {
    for (size_t c = 0; c < r.size(); ++c) out += padded(r[c], widths[c]);
    out += L"\r\n";
  }
  return out;
}

}  // namespace

// CDataSubset takes a non-const set, so the const has to be cast away; the set is only read
// through this temporary.
CString CDataSet::getAsDebugString() const { return CDataSubset(const_cast<CDataSet*>(this)).getAsDebugString(); }

CString CDataSubset::getAsDebugString() const {
  if (!m_set) return CString();
  // Positions of the open characteristics in the set's order, so open[0] becomes the rows or the
  // outermost loop and the last one the columns.
  std::vector<int> open;
  for (size_t i = 0; i < m_indices.size(); ++i)
    if (m_indices[i] == -1) open.push_back(int(i));
  const CDataSet& s = *m_set;
  CString out;
  if (open.empty()) {
    // With no open characteristic the subset is a single cell. A type other than double or string
    // leaves the text empty, without a line end.
    const DataSetVarType v = getValue();
    if (v.getType() == eDouble)
      out.Format(L"%f\r\n", v.getDouble() == kDataSetGap ? 1e301 : v.getDouble());
    else if (v.getType() == eString)
      out.Format(L"%s\r\n", v.getString().GetString());
    return out;
  }
  if (open.size() == 1) {
    const Merkmal& c = *s.getMerkmalAt(open[0]);
    // Row 0 holds the support values and row 1 the cells. Both start with a caption, so value k
    // stands in column k + 1 of either row.
    std::vector<std::vector<CString>> rows(2);
    rows[0].push_back(c.description);
    rows[1].push_back(s.getDescription());
    for (size_t k = 0; k < c.values.size(); ++k) {
      // A fresh copy per cell, because atIndex changes the object it is called on; the indices
      // already fixed in this subset carry over.
      CDataSubset cell(*this);
      rows[0].push_back(number4(c.values[k]));
      rows[1].push_back(cellText(cell.atIndex(c.id, int(k)).getValue()));
    }
    return table(rows);
  }
  if (open.size() == 2) {
    const Merkmal& r = *s.getMerkmalAt(open[0]);
    const Merkmal& c = *s.getMerkmalAt(open[1]);
    // One extra row for the column heads. Three row values and five column values give 4 rows of 6
    // texts, the first text being the corner.
    std::vector<std::vector<CString>> rows(r.values.size() + 1);
    CString corner;
    corner.Format(L"%s \\ %s", r.description.GetString(), c.description.GetString());
    rows[0].push_back(corner);
    for (double v : c.values) rows[0].push_back(number4(v));
    for (size_t i = 0; i < r.values.size(); ++i) {
      rows[i + 1].push_back(number4(r.values[i]));
      for (size_t k = 0; k < c.values.size(); ++k) {
        CDataSubset cell(*this);
        rows[i + 1].push_back(cellText(cell.atIndex(r.id, int(i)).atIndex(c.id, int(k)).getValue()));
      }
    }
    return table(rows);
  }
  if (open.size() == 3) {
    const Merkmal& f = *s.getMerkmalAt(open[0]);
    for (size_t i = 0; i < f.values.size(); ++i) {
      CString head;
      head.Format(L"%s: %.4g %s\r\n", f.description.GetString(), f.values[i],
                  vxUnits::getUnitLabel(f.unit, false).GetString());
      // Fixing f leaves two characteristics open, so the nested call takes the grid branch and the
      // recursion ends after one level.
      CDataSubset slice(*this);
      out += head + slice.atIndex(f.id, int(i)).getAsDebugString() + L"\r\n\r\n";
    }
    return out;
  }
  return L"Zu viele nichtgesetzte Merkmale!\r\n";
}

// ---------------------------------------------------------------- self-check

namespace {

void fillCounting(CDataSet& set) {
  const int n = set.getCountOfMerkmale();
  // Limits are stored from the last characteristic to the first, each as count - 1, since the
  // iterator's limits are inclusive.
  std::vector<int> limits;
  for (int j = n - 1; j >= 0; --j) limits.push_back(set.getCountOfAuspraegungenOfMerkmal(set.getMerkmalAt(j)->id) - 1);
  ts::CDynamicArrayIterator it(limits);
  std::vector<int> tuple;
  int counter = 0;
  // The iterator turns its first position fastest: that is the last characteristic.
  while (it.hasNext()) {
    it.next(tuple);
    CDataSubset cell(&set);
    // Undoes the reversed order: characteristic j reads position n - 1 - j. In a 2 x 3 x 5 set,
    // indices (0, 1, 0) receive 5 and (1, 2, 4) receive 29.
    for (int j = 0; j < n; ++j) cell = cell.atIndex(set.getMerkmalAt(j)->id, tuple[size_t(n - 1 - j)]);
    cell.setValue(double(counter++));
  }
}

// Lets two XML texts be compared without regard to line breaks. Breaks inside cell texts vanish
// too.
CString withoutLineEnds(CString text) {
  text.Replace(L"\r", L"");
  text.Replace(L"\n", L"");
  return text;
}

// Compares the XML before and after one read, not the cells themselves. A text that cannot be read
// back gives a null pointer and counts as a failure. The set returned by createViaXml belongs to
// the caller, hence the unique_ptr.
bool roundTrips(const CDataSet& set) {
  const CString first = withoutLineEnds(set.getAsXml());
  std::unique_ptr<CDataSet> back(CDataSet::createViaXml(first));
  return back && withoutLineEnds(back->getAsXml()) == first;
}

}  // namespace

CString CDataSet::debugPerformUnitTests() {
  // Each flag starts as passed and keeps its own result, so one failing check does not stop the
  // others.
  bool storage = true, unique = true, xmlDouble = true, xmlString = true, irrelevant = true;
  {
    std::unique_ptr<CDataSet> s(create(L"Vent.Schallleistungspegel_V3", eDouble, 1000003)
                                    .mitMerkmal(L"Klappenstellung", 23001, {0, 10})
                                    .mitMerkmal(L"Volumenstrom", 15001, {45, 90, 135})
                                    .mitMerkmal(L"Frequenz", 26008, {63, 125, 250, 500, 1000})
                                    .finish(false));
    fillCounting(*s);
    // Checks the memory layout: the count was written through indices, so finding i at position i
    // shows that the last characteristic runs fastest. Code that computes positions from strides
    // relies on this order.
    for (size_t i = 0; i < s->m_data.size(); ++i)
      if (s->m_data[i].getDouble() != double(i)) storage = false;
  }
  {
    CDataSetFactory f = create(L"Test", eDouble, 1000003);
    for (const wchar_t* id : {L"einfach", L"zweifach", L"Zweifach", L"dreifach", L"dreifach", L"dreifach"})
      f = f.mitMerkmal(id, 1000003, {1});
    std::unique_ptr<CDataSet> s(f.finish(false));
    // A repeated id is expected to get underscores until it is unique. Case does not make ids
    // different: "Zweifach" after "zweifach" becomes "Zweifach_", and the third "dreifach" gets
    // two underscores.
    const wchar_t* expected[] = {L"einfach", L"zweifach", L"Zweifach_", L"dreifach", L"dreifach_", L"dreifach__"};
    // The count is tested first, so the loop below does not ask for characteristics that do not
    // exist.
    unique = s->getCountOfMerkmale() == 6;
    for (int i = 0; unique && i < 6; ++i) unique = s->getMerkmalAt(i)->id == expected[i];
  }
  {
    CStringArray settings;
    settings.Add(L"Klappe offen");
    settings.Add(L"Klappe halboffen");
    settings.Add(L"Klappe geschlossen");
    std::unique_ptr<CDataSet> s(create(L"Test", eDouble, 1000003)
                                    .mitMerkmal(L"Klappenstellung", 23001, {0, 45, 90}, &settings)
                                    .mitMerkmal(L"Volumenstrom", 15001, {45, 90, 135})
                                    .mitMerkmal(L"Frequenz", 26008, {63, 125, 250, 500, 1000})
                                    .finish(false));
    fillCounting(*s);
    xmlDouble = roundTrips(*s);
  }
  {
    std::unique_ptr<CDataSet> s(
        create(L"Test", eString, 1000001).mitMerkmal(L"EinMerkmal", 1000002, {1, 2, 3}).finish(false));
    for (int i = 0; i < 3; ++i) {
      CString t;
      // The text mixes the list separator ";" with backslashes, also directly next to each other
      // and at the very end, to exercise the escaping of cells.
      t.Format(L"%f;\\; \\;\\teSt/\\", double(i));
      s->atIndex(L"EinMerkmal", i).setValue(t);
    }
    // The search for "teSt" is needed because a set that lost its texts on writing could still
    // give the same XML twice.
    xmlString = s->getAsXml().Find(L"teSt") >= 0 && roundTrips(*s);
  }
  {
    std::unique_ptr<CDataSet> a(create(L"Test", eDouble, 1000003)
                                    .mitMerkmal(L"Volumenstrom", 15001, {45, 90})
                                    .mitMerkmal(L"Temperatur", 5002, {20, 30})
                                    .finish(false));
    // The two trailing true arguments are interpolatable and irrelevant. This set differs from the
    // first in these and in the separate descriptions.
    std::unique_ptr<CDataSet> b(create(L"Test", eDouble, 1000003)
                                    .mitMerkmal(L"Volumenstrom", L"blubb", 15001, {45, 90}, nullptr, true, true)
                                    .mitMerkmal(L"Temperatur", L"bla", 5002, {20, 30}, nullptr, true, true)
                                    .finish(false));
    fillCounting(*a);
    fillCounting(*b);
    std::unique_ptr<CDataSet> ra(createViaXml(a->getAsXml())), rb(createViaXml(b->getAsXml()));
    // Asks whether both sets can be read back at all.
    irrelevant = ra && rb;
  }
  auto mark = [](bool ok) { return ok ? L"x" : L" "; };
  const CString line = L"-----------------------------------------\r\n";
  CString out = line + L"End results:\r\n";
  CString t;
  t.Format(L"  [%s] Storage\r\n", mark(storage));
  out += t;
  t.Format(L"  [%s] Unique merkmal id\r\n", mark(unique));
  out += t;
  t.Format(L"  [%s] Read / Write XML double\r\n", mark(xmlDouble));
  out += t;
  t.Format(L"  [%s] Read / Write XML CString (with escaped chars)\r\n", mark(xmlString));
  out += t;
  t.Format(L"  [%s] Irrelevant Merkmal\r\n", mark(irrelevant));
  out += t;
  return out + line + L"\r\n";
}
