// Test fixture of the gas module in the real host: the host started in process with a new, empty
// drawing, the module loaded by its system name, then the CAD bridge; the drawing's container
// made current; entities made by the test; the drawing saved and opened again.
#pragma once

#include <string>

#include "ModuleHostFixture.h"
#include "netframework/NetApplication.h"
#include "netframework/vxNetObject.h"
#include "netmodel/vxNetContainer.h"

inline constexpr const wchar_t* kGasModule = L"Rodevuze Gas\\gaspipe_100x32.dll";

class GasHostFixture : public ModuleHostFixture {
 protected:
  GasHostFixture() : ModuleHostFixture(kGasModule, "gaspipe") {}

  // Opens the drawing file as the working drawing (with a new container of its own).
  bool openDrawing(const std::string& path) {
    closingDrawing();
    if (!HostBridgeInterface::deleteDb(L"fixture")) return false;
    if (!HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) return false;
    drawingOpened();
    return true;
  }

  vxNetContainer* container() const { return GetCurrentNetContainer(); }

  // A line of model space on the layer, its handle.
  CString addLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer = L"0") {
    return appendLine(from, to, layer);
  }
  CString addLine(double x) { return addLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0)); }

  bool erase(const CString& handle) { return cad->deleteObject(handle); }

 private:
  // Each opening of the drawing has a new container of its own.
  void drawingOpened() override {
    ASSERT_TRUE(GetNetApplication()->activateDrawing(L"fixture", CADWrapper::MODULE_GAS));
    ASSERT_NE(container(), nullptr);
  }
  void closingDrawing() override { GetNetApplication()->closeDrawing(L"fixture", CADWrapper::MODULE_GAS); }
};
