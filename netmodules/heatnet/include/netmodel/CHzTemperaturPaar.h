// A design temperature pair of the heating network (supply and return, K; 0 means not set).
#pragma once

class CHzTemperaturPaar {
 public:
  double supply = 0.0;
  double ret = 0.0;
};
