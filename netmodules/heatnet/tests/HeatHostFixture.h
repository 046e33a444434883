// Test fixture of the heating module in the real host: the host started in process with a new,
// empty drawing, the module loaded by its system name, then the CAD bridge; entities of the
// drawing made by the test, the drawing saved and opened again.
#pragma once

#include <cstdint>
#include <string>

#include "ModuleHostFixture.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netframework/vxNetObject.h"

inline constexpr const wchar_t* kHeatModule = L"Rodevuze Heizung\\heatnet_100x32.dll";

class HeatHostFixture : public ModuleHostFixture {
 protected:
  HeatHostFixture() : ModuleHostFixture(kHeatModule, "heatnet") {}

  void SetUp() override {
    SetHzNetKind(0);
    ModuleHostFixture::SetUp();
  }

  void TearDown() override {
    SetHzNetKind(0);
    ModuleHostFixture::TearDown();
  }

  // A line of model space, its handle.
  CString addLine(double x, int colorIndex = 7) {
    return appendLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0), nullptr, colorIndex);
  }

 private:
  void drawingOpened() override {
    RegisterXDataAppNames();
    cad->registerAppName(L"Vexaro");
  }
};

// A configuration of the test's own as the module's one while it lives.
class HzKonfigurationScope {
 public:
  HzKonfigurationScope() : m_previous(GetHzKonfiguration()) { SetHzKonfiguration(&configuration); }
  ~HzKonfigurationScope() { SetHzKonfiguration(m_previous); }
  HzKonfigurationScope(const HzKonfigurationScope&) = delete;
  HzKonfigurationScope& operator=(const HzKonfigurationScope&) = delete;
  CHzKonfiguration configuration;

 private:
  CHzKonfiguration* m_previous;
};
