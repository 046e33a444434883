// The fixture of the gas component tests: a test pipe table, components with loose connections,
// technical-data records, label values, and sections of one component and a pipe.
#pragma once

#include <initializer_list>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <corebase/BetaCode.h>
#include <corebase/vxAttribute.h>
#include <PipeTab/DimTab.h>
#include <afx/path.h>
#include <netframework/vxNetTecManager.h>

#include "ShellOutput.h"
#include "GasHostFixture.h"
#include "gaspipe/KdNetGas.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"

// DN 15 16.0 mm, DN 20 21.6 mm inside; roughness 0.1 mm (a test table). With a list, its DNs and
// inside diameters (mm).
struct HouseSteelTable {
  DimTabClass table;
  explicit HouseSteelTable(std::initializer_list<std::pair<int, double>> sizes = {{15, 16.0}, {20, 21.6}}) {
    table.m_sName = L"Test-Gewinderohr";
    table.m_fRauhigkeit = 0.1f;
    for (const auto& s : sizes) {
      auto* d = new SDim;
      d->DN = s.first;
      d->di = s.second;
      d->da = s.second + 5.0;
      d->flags = 0x10;
      table.Add(d);
    }
  }
};

template <class T>
inline std::unique_ptr<T> HousePart(int connections, const CString& id = CString()) {
  auto part = std::make_unique<T>();
  if (!id.IsEmpty()) part->setId(id);
  for (int i = 0; i < connections; ++i) {
    auto* c = new vxNetAnschluss;
    c->position = vxBasePoint3d{1000.0 * i, 0.0, 0.0};
    part->addAnschluss(c);
  }
  return part;
}

inline vxBauteilTecData TecRecord(const wchar_t* dataSet,
                                  std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> tags) {
  vxBauteilTecData data;
  data.m_texts[3] = dataSet;  // #STP
  for (const auto& t : tags) data.m_extensions.push_back(vxTecDataEx{t.first, t.second});
  return data;
}

inline vxFilerTypeArray HouseKinds() {
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  return kinds;
}

inline vxAttribute Label(vxNetBauteil& part, const wchar_t* key, const wchar_t* caption = L"Vorgabe") {
  vxAttribute a;
  a.key = key;
  a.caption = caption;
  EXPECT_TRUE(part.fillLabelAttribute(a)) << CStringA(key).GetString();
  return a;
}

// The technical-data store of the shipped gas folder of the installation root (VX_INSTALL_ROOT);
// null when it cannot be loaded.
inline std::unique_ptr<vxNetTecManager> LoadShippedGasTecData() {
  const char* root = std::getenv("VX_INSTALL_ROOT");
  if (!root) return nullptr;
  vxNetTecManager::Setup setup;
  setup.dataFolder = AfxWindowsPath(std::string(root) + "/Rodevuze Gas/Support") + L"\\";
  setup.netCode = L"GAS";
  setup.entryRules = true;
  auto files = std::make_unique<vxNetTecManager>(setup);
  return files->loadFiles() ? std::move(files) : nullptr;
}

// The part takes the store's record of the key.
inline bool TakeShippedTecData(vxNetTecManager& files, const wchar_t* key, vxNetBauteil& part) {
  vxNetTecData* record = files.findTecData(key);
  EXPECT_NE(record, nullptr) << CStringA(key).GetString();
  return record && part.setTecData(record);
}

// The reals (group code 1040) of the element's gas component record in the DXF file, as ezdxf
// reads them: "[a, b, ...]\n".
inline std::string ComponentRecordReals(const std::string& file, const CString& handle) {
  return Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "e = d.entitydb[sys.argv[2]]\n"
      "print([t.value for t in e.get_xdata('VX_GAS_BT') if t.code == 1040])\n"
      "\" " +
      file + " " + std::string(CStringA(handle).GetString()));
}

class GasHouseParts : public GasHostFixture {
 protected:
  void SetUp() override {
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(GetGasNetContainer(), nullptr);
    GetGasNetContainer()->setDrawingType(0);
    use(kGasTrgi2018);
  }
  void TearDown() override {
    BetaCode::Remove(L"ZIMBROKENT");
    GasHostFixture::TearDown();
  }
  GasEinstellungen& settings() { return GetGasNetContainer()->settings(); }
  void use(int procedure) {
    settings().verfahren = procedure;
    settings().applyVerfahrenDefaults();
    settings().lambdaModell = 0;
    settings().schwereDruck = 1;
    settings().kinDruck = 0;
    if (procedure == kGasTrgi2018) settings().normHeizwert = 8.819;
  }
  // A flat section: the part first, then a 10 m pipe, with the peak load and DN.
  std::unique_ptr<vxGasRohr> section(vxGasTeilstrecke& s, vxNetBauteil& part, double peak, int dn) {
    return sectionOn(steel, s, part, peak, dn);
  }
  std::unique_ptr<vxGasRohr> sectionOn(HouseSteelTable& pipes, vxGasTeilstrecke& s, vxNetBauteil& part, double peak,
                                       int dn) {
    auto pipe = HousePart<vxGasRohr>(2);
    pipe->setPipeTable(&pipes.table);
    pipe->setFixedLength(10.0);
    if (vxNetBauteilGasExt* ext = part.getGasExt()) ext->setPipeTable(&pipes.table);
    s.addBauteil(&part, true);
    s.addBauteil(pipe.get(), true);
    s.setPeakLoad(peak);
    EXPECT_TRUE(s.setDnOnComponents(dn));
    return pipe;
  }
  // The house's consumers of 24 and 11 kW behind the section, peak by the procedure's rule:
  // TRGI 2018 24 + 11 × 0.5 = 29.5 kW, else min(0.9 × 35, 0.4 × (35 − 40) + 40) = 31.5 kW.
  static void houseLoads(vxGasTeilstrecke& s, int procedure) {
    s.setPipeKind(4);
    s.clearLoads();
    for (double kw : {24.0, 11.0}) {
      s.addConsumerLoad(kw, false);
      s.addConsumerLoadTrgi2018(kw, L"");
    }
    if (procedure == kGasTrgi2018)
      s.computePeakLoadTrgi2018();
    else
      s.computePeakLoad();
  }
  HouseSteelTable steel;
};
