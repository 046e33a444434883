// What the ventilation sizing and the section checks read of a pump beyond its data record: the
// nominal size of its vent and its own check of a lifting plant. The pump class implements this
// beside its base; a pump without it has no vent size and no check of its own.
#pragma once

class AwPumpDesign {
 public:
  virtual ~AwPumpDesign() = default;
  // The vent's nominal size; 0 or less when none is entered.
  virtual int getLueftungsNennweite() const = 0;
  // Checks delivery flow, heads, ventilation and pressure-line size, filing its own reports.
  virtual void checkPumpe() = 0;
};
