// Joins PDF files written by cairo, each holding some pages of one document, into one file with
// the pages in a given order: the parts' objects renumbered, one page tree over all the pages.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace draw2d::pdfjoin {

// The index-th page (from 0) of the part.
struct PagePlace {
  size_t part = 0;
  size_t index = 0;
};

// Writes the joined document through `write` (which returns false to stop), the pages in `order`,
// which must name every page of every part once. The header and the document's information are
// the first part's. False with the reason when a part is not a file of the form cairo writes
// (a classic cross-reference table, one flat page tree, a catalog holding only that tree) or
// a write fails. The parts are read from their starts to their ends, twice; `done`, when given,
// is told (part, offset) that the bytes of the part before the offset are not needed till the
// next reading.
bool Join(const std::vector<std::string_view>& parts, const std::vector<PagePlace>& order,
          const std::function<bool(std::string_view)>& write, std::string& error,
          const std::function<void(size_t, size_t)>& done = {});

}  // namespace draw2d::pdfjoin
