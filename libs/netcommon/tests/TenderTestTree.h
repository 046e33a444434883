// The small tender tree that every writer test writes, and helpers to read
// the written files.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "afx/string.h"
#include "netcommon/ASCIIExport.h"
#include "netcommon/Projekt.h"

namespace tendertest {

// The text as a module prepares it for the ASD file: line feeds become '|',
// carriage returns blanks, colons U+00AE.
inline CString AsdText(CString text) {
  text.Replace(L'\n', L'|');
  text.Replace(L'\r', L' ');
  text.Replace(L':', L'\u00AE');
  return text;
}

// One package, one trade, two titles: pipes and fittings (with a line
// feed, umlauts, ß and ':' in the texts), valves (an alternative article
// without catalogue and a text line).
inline void Fill(CASCIIExport& tree, bool asd = false) {
  auto t = [asd](const wchar_t* s) { return asd ? AsdText(s) : CString(s); };
  tree.addLos(L"Trinkwasser");
  tree.addGewerk(L"Sanitär");
  tree.addTitel(L"Rohre und Formstücke");
  tree.addPosition(18.5f, L"m", L"MW", L"CU-015", t(L"Kupferrohr 15 x 1,0 mm\nStangen zu 5 m"), L"", 12.5f, 0);
  tree.addPosition(14.0f, L"Stk", L"MW", L"PF-B90", t(L"Pressbogen 90°: Kupfer"), L"", 3.25f, 0);
  tree.addPosition(2.5f, L"m", L"", L"", t(L"Dämmung für Außenleitung, Maß 13 mm"), L"", 0.0f, 0);
  tree.addTitel(L"Armaturen");
  tree.addPosition(1.0f, L"Stk", L"", L"DM-20", t(L"Druckminderer DN 20"), L"", 85.0f, 1);
  tree.addPosition(1.0f, L"_VT", L"", L"", t(L"Hinweis: bauseits"), L"", 0.0f, 0);
}

inline void FillProject(ProjektClass& p) {
  p.PR_NR = L"2026-17";
  p.GEZ_DAT = L"16.12.2026";
  p.PR_1 = L"Einfamilienhaus";
  p.PR_2 = L"Am Lindenweg 7";
  p.PR_STR = L"Lindenweg 7";
  p.PR_LKZ = L"D";
  p.PR_PLZ = L"12345";
  p.PR_ORT = L"Musterstadt";
  p.PR_TEL = L"0301234";
  p.BH_1 = L"Familie Großmann";
  p.BH_STR = L"Lindenweg 7";
  p.BH_ORT = L"Musterstadt";
  p.PL_1 = L"Ingenieurbüro Beispiel";
  p.PL_2 = L"Haustechnik";
  p.PL_STR = L"Hauptstraße 1";
  p.PL_LKZ = L"D";
  p.PL_PLZ = L"54321";
  p.PL_ORT = L"Beispielheim";
  p.PL_TEL = L"0401";
  p.PL_FAX = L"0402";
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::filesystem::path DataFile(const char* name) { return std::filesystem::path(VX_TEST_DATA_DIR) / name; }

// A fresh folder for one test's files.
inline std::filesystem::path TempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("vx_tender_" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline CString Wide(const std::filesystem::path& p) { return CString(p.string().c_str()); }

}  // namespace tendertest
