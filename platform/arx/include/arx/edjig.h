// The host's drag-jig base: a builder of one entity that the host can drag;
// sampler asks for input, update applies it, entity is what is dragged.
#pragma once

class AcDbEntity;

class AcEdJig {
 public:
  enum DragStatus { kNormal = 0, kCancel = -4 };
  AcEdJig() = default;
  virtual ~AcEdJig() = default;
  AcEdJig(const AcEdJig&) = delete;
  AcEdJig& operator=(const AcEdJig&) = delete;

  virtual DragStatus sampler() = 0;
  virtual bool update() = 0;
  virtual AcDbEntity* entity() const = 0;
};
