// Test catalogues in a folder of their own for the lifetime of the object; afterwards the
// installation's catalogues again, as the other tests find them, and the pipe-system caches gone.
#pragma once

#include <gtest/gtest.h>
#include <matdb/matdb.h>
#include <netframework/RodeVuzeSystem.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

class CatalogueFolder {
 public:
  // Copies the built catalogues (full paths) into the folder and makes it the catalogue folder.
  CatalogueFolder(const char* name, std::initializer_list<std::filesystem::path> catalogues)
      : CatalogueFolder(name, std::vector<std::filesystem::path>(catalogues)) {}
  CatalogueFolder(const char* name, const std::vector<std::filesystem::path>& catalogues) {
    m_root = std::filesystem::path(::testing::TempDir()) / (std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_root / "cat");
    std::filesystem::create_directories(m_root / "user");
    for (const std::filesystem::path& c : catalogues)
      std::filesystem::copy_file(c, m_root / "cat" / c.filename(), std::filesystem::copy_options::overwrite_existing);
    m_ok = matdbSetFolders(CString((m_root / "cat").c_str()), CString((m_root / "user").c_str())) == MATDB_OK;
  }
  ~CatalogueFolder() {
    ReleaseRodeVuzeSystem(nullptr);
    matdbRelease();
    const std::filesystem::path built =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data" / "Matdb";
    matdbSetFolders(CString(built.c_str()), CString(built.c_str()));
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  CatalogueFolder(const CatalogueFolder&) = delete;
  CatalogueFolder& operator=(const CatalogueFolder&) = delete;
  bool ok() const { return m_ok; }

  // A key of the catalogue, and a key's text.
  static MATHANDLE Key(const wchar_t* catalogue, const wchar_t* text) {
    matdbSelectCatalog(catalogue);
    return matdbGetKeyHandle(text);
  }
  static CString Name(MATHANDLE h) {
    CString text;
    if (h) matdbGetKeyText(h, text);
    return text;
  }

 private:
  std::filesystem::path m_root;
  bool m_ok = false;
};
