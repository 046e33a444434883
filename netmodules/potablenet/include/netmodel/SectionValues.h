// The values a pipe section keeps at every one of its components (record kind 3).
#pragma once

#include <cstdint>

struct SectionValues {
  float apparatusLoss = 0.0f;   // Pa
  float maxVelocity = 0.0f;     // m/s; 0 uses the settings
  float reserved = 0.0f;        // carried through load and save
  float simultaneity = 100.0f;  // percent
  int32_t bends45 = 0;          // additional bends not drawn as fittings
  int32_t bends90 = 0;
  int32_t buildingType = 0;  // 0 uses the settings
  int32_t pipeRunIndex = 0;  // 1-based into the surroundings lists, 0 none
  int32_t storeyIndex = 0;
  int32_t roomIndex = 0;
  bool noRValueSizing = false;
  int32_t sectionNumber = 0;  // as the numbering last stored it

  void reset() { *this = SectionValues(); }
};
