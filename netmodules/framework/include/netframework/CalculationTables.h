// Tables of the calculation data folder ("Calculation\" of the installation root) as plain text: the
// SNiP α tables and building rows, the US demand curves, the drainage K_s grid.
#pragma once

#include <map>
#include <string>
#include <vector>

// Sections of rows of numbers. In the file '#' starts a comment line, "[NAME]" starts a section, and
// every other non-empty line is a row of numbers, optionally ended by one word (a source flag).
struct CalculationTable {
  std::map<std::wstring, std::vector<std::vector<double>>> sections;
  const std::vector<std::vector<double>>* find(const wchar_t* name) const;
};

// Reads "Calculation\<fileName>"; false (table empty) when the file is missing or a line is malformed.
bool ReadCalculationTable(const wchar_t* fileName, CalculationTable& table);
// Reads the text form of such a file.
bool ParseCalculationTable(const std::wstring& text, CalculationTable& table);
// A whole number text in the "C" form ("12", "-0.5", "1e3"), blanks around it allowed; false otherwise.
bool ParseNumberText(const std::wstring& text, double& value);
// A whole number of the range [low, high] (checked before any conversion).
bool IsWholeNumberIn(double value, double low, double high);
