// A small pipe table of drinking water held in memory (copper tubes after EN 1057), installed as
// the module's pipe tables and as the settings' default system for lines and polylines.
#pragma once

#include <initializer_list>

#include <PipeTab/DimTab.h>

#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"

struct TestPipeSize {
  int dn;
  double da;  // mm
  double di;  // mm
  bool standard;
  const wchar_t* name;
};

class TestPipeTables {
 public:
  static constexpr const wchar_t* kName = L"Kupfer";
  // DN 12 is no default size: sizing passes over it unless the dimension is fixed.
  static constexpr TestPipeSize kCopper[] = {
      {12, 15.0, 13.0, false, L"15 x 1"}, {15, 18.0, 16.0, true, L"18 x 1"},   {20, 22.0, 20.0, true, L"22 x 1"},
      {25, 28.0, 26.0, true, L"28 x 1"},  {32, 35.0, 32.0, true, L"35 x 1,5"}, {40, 42.0, 39.0, true, L"42 x 1,5"},
      {50, 54.0, 50.0, true, L"54 x 2"},
  };

  explicit TestPipeTables(float roughnessMm = 0.0015f, float hazenWilliamsC = 0.0f) {
    auto* buffer = new DimTabBufferClass;
    buffer->Set1988();
    m_table = new DimTabClass;
    m_table->m_sName = kName;
    m_table->m_sKurzbez = L"Cu";
    m_table->m_fRauhigkeit = roughnessMm;
    m_table->m_fRauhKoeff = hazenWilliamsC;
    m_table->m_nUsage = buffer->GetStarrBit() | buffer->GetFlexBit();
    for (const TestPipeSize& s : kCopper) {
      auto* dim = new SDim;
      dim->DN = s.dn;
      dim->da = s.da;
      dim->di = s.di;
      dim->armatur = s.dn;
      dim->flags = s.standard ? 0x2u : 0x1u;
      dim->name = s.name;
      dim->hKey = static_cast<MATHANDLE>(1000 + s.dn);
      m_table->Add(dim);
    }
    buffer->Add(m_table);
    SetPipeTableBuffer(buffer);
    if (C1988Config* settings = GetModuleSettings()) {
      m_rigid = settings->defaultRigidPipeSystem;
      m_flexible = settings->defaultFlexiblePipeSystem;
      settings->defaultRigidPipeSystem = kName;
      settings->defaultFlexiblePipeSystem = kName;
    }
  }
  ~TestPipeTables() {
    if (C1988Config* settings = GetModuleSettings()) {
      settings->defaultRigidPipeSystem = m_rigid;
      settings->defaultFlexiblePipeSystem = m_flexible;
    }
    SetPipeTableBuffer(nullptr);
  }
  TestPipeTables(const TestPipeTables&) = delete;
  TestPipeTables& operator=(const TestPipeTables&) = delete;

  DimTabClass& table() { return *m_table; }

 private:
  DimTabClass* m_table;  // owned by the buffer
  CString m_rigid, m_flexible;
};
