// Speed of interpolation and of the XML form; run by hand (VX_BUILD_BENCH).
//   interpolation: a set of 10 x 10 x 10 x 8 cells, 100,000 getValue calls at
//   random points inside the grid;
//   XML: a set of 100,000 cells written and read back, beside pugixml's own
//   parse of the same text.
#include <chrono>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <random>
#include <string>

#include "afx/encoding.h"
#include "tablestore/DataSet.h"

namespace {

using Clock = std::chrono::steady_clock;

// Goes through a double-valued duration so fractions of a second survive; callers scale the result
// to ms or us.
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

std::vector<double> axis(int n, double step) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(i * step);
  return v;
}

// The caller owns the set. Every cell gets a value, so interpolation meets no gap.
std::unique_ptr<CDataSet> grid(const std::vector<int>& sizes) {
  CDataSetFactory f = CDataSet::create(L"Bench", eDouble, 19001);
  // The step grows with the position: axis 0 with 10 points runs 0 to 9, axis 3 with 8 points
  // steps by 4 and runs 0 to 28.
  for (size_t j = 0; j < sizes.size(); ++j)
    f = f.mitMerkmal(CString(L"M") + wchar_t(L'A' + j), 1000002, axis(sizes[j], 1.0 + j));
  std::unique_ptr<CDataSet> s(f.finish(false));
  // A fixed seed gives the same cells on each run, so timings and checksum can be compared.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> val(0.0, 1000.0);
  std::vector<int> idx(sizes.size(), 0);
  for (int c = 0; c < s->getCountOfCells(); ++c) {
    CDataSubset cell(s.get());
    int rest = c;
    // Splits the cell number into one index per axis, last axis fastest as in the set's strides.
    // For sizes 10, 10, 10, 8 cell 123 gives 3, 5, 1, 0 from the back, and 0*800 + 1*80 + 5*8 + 3
    // is 123 again.
    for (size_t j = sizes.size(); j-- > 0;) {
      cell = cell.atIndex(s->getMerkmalAt(int(j))->id, rest % sizes[j]);
      rest /= sizes[j];
    }
    cell.setValue(val(rng) + 1.0 / 3.0);
  }
  return s;
}

}  // namespace

int main() {
  {
    const std::vector<int> sizes = {10, 10, 10, 8};
    auto s = grid(sizes);
    std::mt19937 rng(11);
    const int calls = 100000;
    double sum = 0.0;
    const auto t0 = Clock::now();
    for (int i = 0; i < calls; ++i) {
      // A new address per call, so building it and drawing the random numbers count in the
      // measured time.
      CDataSubsetInterpolation at(s.get());
      for (size_t j = 0; j < sizes.size(); ++j) {
        const Merkmal* m = s->getMerkmalAt(int(j));
        std::uniform_real_distribution<double> x(m->minimum, m->maximum);
        at = at.at(m->id, x(rng));
      }
      // The sum is printed below, which keeps the compiler from dropping the calls as unused.
      sum += at.getValue().getDouble();
    }
    const auto t1 = Clock::now();
    std::printf("interpolation: %d cells, %d calls, %.3f s, %.2f us per call (checksum %.6g)\n", s->getCountOfCells(),
                calls, seconds(t0, t1), seconds(t0, t1) / calls * 1e6, sum);
  }
  {
    auto s = grid({100, 100, 10});
    const auto t0 = Clock::now();
    const CString text = s->getAsXml();
    const auto t1 = Clock::now();
    std::unique_ptr<CDataSet> back(CDataSet::createViaXml(text));
    const auto t2 = Clock::now();
    // Lies between t2 and t3, so the UTF-8 conversion is charged to neither the read nor the
    // pugixml figure.
    const std::string bytes = afx::EncodeUtf8(text.str());
    pugi::xml_document doc;
    const auto t3 = Clock::now();
    const bool parsed = doc.load_buffer(bytes.data(), bytes.size());
    const auto t4 = Clock::now();
    std::printf("xml: %d cells, %zu bytes; write %.1f ms, read %.1f ms, pugixml parse alone %.1f ms (%s, %s)\n",
                s->getCountOfCells(), bytes.size(), seconds(t0, t1) * 1e3, seconds(t1, t2) * 1e3, seconds(t3, t4) * 1e3,
                back ? "read back" : "READ FAILED", parsed ? "parsed" : "PARSE FAILED");
  }
  return 0;
}
