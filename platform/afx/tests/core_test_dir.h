// A fresh temporary folder per test, named the Windows way for the code under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "afx.h"

class CoreTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "afxcoreXXXXXX").string();
    ASSERT_NE(nullptr, ::mkdtemp(tmpl.data()));
    native_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(native_, ec);
  }
  // Path below the folder, written with backslashes.
  CString Win(const wchar_t* rel) const { return afx::PathJoin(AfxWindowsPath(native_), CString(rel)); }
  std::string Native(const std::string& rel) const { return native_ + "/" + rel; }
  std::string Bytes(const std::string& rel) const {
    std::ifstream in(Native(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Put(const std::string& rel, const std::string& bytes) const {
    std::ofstream out(Native(rel), std::ios::binary);
    out << bytes;
  }
  size_t EntryCount() const {
    size_t n = 0;
    for (auto& e : std::filesystem::directory_iterator(native_)) (void)e, ++n;
    return n;
  }
  std::string native_;
};
