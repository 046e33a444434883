// What the section loads read of a pump and of a pipe-run inlet beyond their data record. The
// component classes implement these beside their base; a component without them is read from
// its data record (pump flow Qp, simultaneity 100 %, an inlet standing for several fixtures).
#pragma once

class AwPumpLoad {
 public:
  virtual ~AwPumpLoad() = default;
  // The pump's own flow (l/s) and its simultaneity (per cent).
  virtual double getPumpFlow() const = 0;
  virtual int getSimultaneity() const = 0;
};

class AwInletLoad {
 public:
  virtual ~AwInletLoad() = default;
  // True when the inlet stands for a single fixture (its ΣDU is then its largest load).
  virtual bool isSingleFixture() const = 0;
  // The flow pumped into the inlet (l/s); 0 when none.
  virtual double getPumpFlow() const = 0;
};
