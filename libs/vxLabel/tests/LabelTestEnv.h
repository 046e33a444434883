// Test frame of the label library: the application objects started, a
// private folder and registry file per test, fixture copies and a label
// data tree.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <gtest/gtest.h>

#include "PageReaders.h"
#include "afx/app.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "vxLabel/LabelData.h"

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }

namespace lbltest {

namespace fs = std::filesystem;

class AppStart : public ::testing::Environment {
 public:
  void SetUp() override { AfxWinInit(); }
};
inline ::testing::Environment* const g_appStart = ::testing::AddGlobalTestEnvironment(new AppStart);

inline CString win(const fs::path& p) { return AfxWindowsPath(p.string()); }

inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of its own with the fixture ".lbl" and "format.tree", and a
// registry file of its own; the log of the batch lines.
class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vx_label_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "labels");
    const char* old = std::getenv("VX_REGISTRY_FILE");
    hadRegistry = old != nullptr;
    if (old) oldRegistry = old;
    setenv("VX_REGISTRY_FILE", (dir / "registry.txt").c_str(), 1);
    const fs::path data = fs::path(std::string(VX_TEST_DATA_DIR));
    fs::copy_file(data / "Acme.lbl", dir / "labels" / "Acme.lbl");
    fs::copy_file(data / "format.tree", dir / "labels" / "format.tree");
    AfxSetBatchLogSink([this](const CString& l) { log.push_back(l); });
  }
  void TearDown() override {
    AfxSetBatchLogSink(nullptr);
    if (hadRegistry)
      setenv("VX_REGISTRY_FILE", oldRegistry.c_str(), 1);
    else
      unsetenv("VX_REGISTRY_FILE");
    fs::remove_all(dir);
  }
  CString labels() const { return win(dir / "labels"); }

  // Two labels: three copies of the first, none of the second.
  static std::unique_ptr<CProNodeBase> twoLabels() {
    auto data = std::make_unique<CProNodeBase>(L"Etiketten");
    CProNodeBase* a = data->AddChild(L"Label");
    a->AddAttr(L"Properties", L"3:x");
    CProNodeBase* c = a->AddChild(L"Content");
    c->AddAttr(L"Header", L"Ventil Nord");
    c->AddAttr(L"Text", L"Zeile eins&nZeile zwei:Absatz\r\ndrei");
    c->AddAttr(L"Highlight", L"Achtung::verborgen");
    CProNodeBase* b = data->AddChild(L"Label");
    b->AddAttr(L"Properties", L"0");
    b->AddChild(L"Content")->AddAttr(L"Text", L"Niemals gedruckt");
    return data;
  }

  fs::path dir;
  std::vector<CString> log;
  bool hadRegistry = false;
  std::string oldRegistry;
};

}  // namespace lbltest
