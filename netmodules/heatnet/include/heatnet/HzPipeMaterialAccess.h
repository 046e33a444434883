// What the pipe-material entries dialog needs of a heating pipe.
#pragma once

#include <cstdint>

// A pipe's material entry and its pipe-system choice.
class HzPipeMaterialAccess {
 public:
  virtual ~HzPipeMaterialAccess() = default;
  virtual int32_t getMaterialEintragId() const = 0;
  virtual void setMaterialEintragId(int32_t id) = 0;
  // The second identifier of the pipe-system data (-1: the entry's system again).
  virtual void setRohrsystemIndex(int32_t index) = 0;
};
