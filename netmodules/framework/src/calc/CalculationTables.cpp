// Plain-text tables of the calculation data folder: sections of rows of numbers.
#include "netframework/CalculationTables.h"

#include <afx/textfile.h>
#include <corebase/InstallRoot.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <sstream>

namespace {

bool ParseNumber(const std::wstring& token, double& value) {
  std::string narrow;
  for (wchar_t c : token) {
    if (c > 127) return false;
    narrow.push_back(static_cast<char>(c));
  }
  const char* end = narrow.data() + narrow.size();
  auto [ptr, ec] = std::from_chars(narrow.data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool IsWord(const std::wstring& token) {
  for (wchar_t c : token)
    if (!std::iswalpha(c)) return false;
  return !token.empty();
}

}  // namespace

bool ParseNumberText(const std::wstring& text, double& value) {
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return false;
  const size_t last = text.find_last_not_of(L' ');
  return ParseNumber(text.substr(first, last - first + 1), value);
}

bool IsWholeNumberIn(double value, double low, double high) {
  return value >= low && value <= high && value == std::floor(value);
}

const std::vector<std::vector<double>>* CalculationTable::find(const wchar_t* name) const {
  auto it = sections.find(name);
  return it == sections.end() ? nullptr : &it->second;
}

bool ParseCalculationTable(const std::wstring& text, CalculationTable& table) {
  table.sections.clear();
  std::vector<std::vector<double>>* current = nullptr;
  std::wistringstream lines(text);
  std::wstring line;
  bool bad = false;
  while (!bad && std::getline(lines, line)) {
    while (!line.empty() && std::iswspace(line.back())) line.pop_back();
    size_t start = 0;
    while (start < line.size() && std::iswspace(line[start])) ++start;
    line.erase(0, start);
    if (line.empty() || line[0] == L'#') continue;
    if (line[0] == L'[') {
      bad = line.back() != L']' || line.size() < 3;
      if (!bad) current = &table.sections[line.substr(1, line.size() - 2)];
      continue;
    }
    bad = current == nullptr;
    std::wistringstream tokens(line);
    std::vector<double> row;
    std::wstring token;
    bool flagSeen = false;
    while (!bad && tokens >> token) {
      double value = 0.0;
      if (!flagSeen && ParseNumber(token, value))
        row.push_back(value);
      else if (!flagSeen && !row.empty() && IsWord(token))
        flagSeen = true;
      else
        bad = true;
    }
    if (!bad) current->push_back(std::move(row));
  }
  if (bad || table.sections.empty()) {
    table.sections.clear();
    return false;
  }
  return true;
}

bool ReadCalculationTable(const wchar_t* fileName, CalculationTable& table) {
  table.sections.clear();
  CString text;
  if (!afx::ReadTextFile(vxInstall::GetInstallRoot() + L"Calculation\\" + fileName, text)) return false;
  return ParseCalculationTable(std::wstring(text.GetString()), table);
}
