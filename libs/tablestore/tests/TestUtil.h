// Helpers of the tablestore tests: small sets, a temporary folder and the
// independent XML reader (xmllint).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "afx/encoding.h"
#include "tablestore/DataSet.h"

// Failure messages show texts as texts.
inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << afx::EncodeUtf8(s.str()) << '"'; }

namespace tstest {

constexpr double G = kDataSetGap;  // a cell without value

inline std::string utf8(const CString& s) { return afx::EncodeUtf8(s.str()); }

inline CString wide(const std::string& s) {
  std::wstring w;
  afx::DecodeUtf8(s, w);
  return CString(w);
}

// A temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "tablestoreXXXXXX").string();
    if (mkdtemp(t.data())) m_path = t;
  }
  ~TempDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  std::string file(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a command; its standard output and exit status.
inline int run(const std::string& command, std::string& out) {
  out.clear();
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// xmllint --noout on the text: true when it reads without error.
inline bool xmllintAccepts(const CString& text) {
  TempDir dir;
  const std::string f = dir.file("t.xml");
  writeFile(f, utf8(text));
  std::string out;
  return run(std::string(TS_XMLLINT) + " --noout '" + f + "' 2>&1", out) == 0 && out.empty();
}

// xmllint --xpath of an expression over the text.
inline std::string xpath(const CString& text, const std::string& expression) {
  TempDir dir;
  const std::string f = dir.file("t.xml");
  writeFile(f, utf8(text));
  std::string out;
  run(std::string(TS_XMLLINT) + " --xpath \"" + expression + "\" '" + f + "' 2>/dev/null", out);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// A numeric set over the characteristics given as (id, values), data in flat order.
inline std::unique_ptr<CDataSet> makeSet(const std::vector<std::pair<CString, std::vector<double>>>& axes,
                                         const std::vector<double>& data, const CString& name = L"Test") {
  CDataSetFactory f = CDataSet::create(name, eDouble, 19001);
  for (const auto& a : axes) f = f.mitMerkmal(a.first, 1000002, a.second);
  std::unique_ptr<CDataSet> s(f.finish(false));
  for (size_t i = 0; i < data.size(); ++i) {
    CDataSubset cell(s.get());
    int rest = int(i);
    for (int j = s->getCountOfMerkmale() - 1; j >= 0; --j) {
      const Merkmal* m = s->getMerkmalAt(j);
      cell = cell.atIndex(m->id, rest % int(m->values.size()));
      rest /= int(m->values.size());
    }
    cell.setValue(data[i]);
  }
  return s;
}

inline std::vector<double> cells(const CDataSet& s) {
  std::vector<double> out;
  for (int i = 0; i < s.getCountOfCells(); ++i) {
    CDataSubset cell(const_cast<CDataSet*>(&s));
    int rest = i;
    for (int j = s.getCountOfMerkmale() - 1; j >= 0; --j) {
      const Merkmal* m = s.getMerkmalAt(j);
      cell = cell.atIndex(m->id, rest % int(m->values.size()));
      rest /= int(m->values.size());
    }
    out.push_back(cell.getValue().getDouble());
  }
  return out;
}

}  // namespace tstest
