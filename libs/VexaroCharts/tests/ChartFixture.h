// A chart control in a parent window of its own, a folder for its files and
// the scripted interaction driver (for the print dialog).
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "PageReaders.h"
#include "VexaroCharts/ChartCtrl.h"
#include "draw2d/CairoBackend.h"

class ChartTest : public testing::Test {
 protected:
  void SetUp() override {
    draw2d::InstallBackend();
    std::string tmpl = (std::filesystem::temp_directory_path() / "chartsXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    chart.reset();
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    std::filesystem::remove_all(dir);
  }
  // The control (id 1015) at (10, 10) in a parent window, of the size.
  CChartCtrl& makeChart(CSize size) {
    if (!parent.GetSafeHwnd())
      parent.CreateEx(0, nullptr, L"Charts", WS_POPUP | WS_VISIBLE, CRect(0, 0, size.cx + 40, size.cy + 40), nullptr,
                      0);
    chart = std::make_unique<CChartCtrl>();
    chart->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + size.cx, 10 + size.cy), &parent, 1015);
    return *chart;
  }
  std::string path(const char* name) const { return (dir / name).string(); }
  // Runs a Python program with PIL on the arguments; its output.
  std::string python(const std::string& program, const std::string& args) {
    const std::string file = path("probe.py");
    FILE* f = std::fopen(file.c_str(), "w");
    std::fputs(program.c_str(), f);
    std::fclose(f);
    std::string out;
    pagereaders::run(std::string(pagereaders::kPython) + " " + pagereaders::quote(file) + " " + args + " 2>&1", out);
    return out;
  }

  std::filesystem::path dir;
  CWnd parent;
  std::unique_ptr<CChartCtrl> chart;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};
