// What each section's last calculation read and left, so that a full pass over the sections leaves
// alone a section whose inputs and results are still as they were then.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "netmodel/BauteilRecords.h"
#include "netmodel/FittingServices.h"
#include "netmodel/vxNetTeilstrecke.h"

class TwTStueck;

class SectionCalculationMemo {
 public:
  // Compares the settings and tables the calculation reads with the last pass's; a change forgets
  // every kept calculation. `lists` are the installation's section arrays, in the order walked;
  // `components` the installation's number of components, the room first made for theirs.
  void beginPass(std::initializer_list<const vxNetTeilstreckeArray*> lists, size_t components = 0);
  // Calculates section `index` of list `list`, or, when its kept calculation still holds, does only
  // what that calculation did to other sections (the zetas its tees hand over), in the same order.
  void calculate(size_t list, INT_PTR index, vxNetTeilstrecke& section);

  // Sections calculated and left alone since the memo was made (for tests).
  uint64_t calculated() const { return m_calculated; }
  uint64_t reused() const { return m_reused; }

  // What of the settings and tables a section's calculation reads besides the section.
  struct Settings {
    const void* settings = nullptr;
    const void* net = nullptr;
    const void* reports = nullptr;
    const void* cad = nullptr;
    const void* tables = nullptr;
    uint32_t scope = 0;
    int standard = 0, lumpSum = 0, calculationCase = 0, frictionMethod = 0, drawingType = 0;
    int manufacturerZeta = 0, tableMode = 0;
    bool sized = false, heightFactorOn = false, tablesEnabled = false, inliners = false;
    uint64_t referenceGeneration = 0;
    double unit = 0.0, lengthFactor = 0.0, heightFactor = 0.0;
    double cold = 0.0, hot = 0.0, circulationDrop = 0.0, coldCirculation = 0.0, coldCirculationDrop = 0.0;
    bool operator==(const Settings&) const = default;
  };
  struct Dimension {
    bool set = false;
    int32_t dn = 0;
    double inner = 0.0, outer = 0.0, roughness = 0.0;
  };
  struct Component {
    vxNetBauteil* component = nullptr;
    CDruckverlust losses;  // as the calculation left them, the flow with them
    Dimension dimension;
    uint16_t medium = 0;
    const void* pipeTable = nullptr;  // a pipe's
    bool consumer = false;
  };
  struct Tee {
    TwTStueck* tee = nullptr;
    const void* pipeSystem = nullptr;
    std::array<CZetaWert, 6> zetas;
    std::array<int32_t, 3> connectionDn{};
    std::array<int32_t, 3> directions{};
  };
  struct HandOver {
    vxNetTeilstrecke* section = nullptr;
    float zeta = 0.0f;
  };
  struct Section {
    vxNetTeilstrecke* section = nullptr;
    uint64_t pass = 0;  // 0: nothing kept
    uint32_t firstComponent = 0, firstTee = 0, firstHandOver = 0;
    uint16_t components = 0, tees = 0, handOvers = 0;
    // Read
    uint32_t medium = 0;
    float extraZeta = 0.0f, extraApparatLossA = 0.0f, extraApparatLossB = 0.0f, apparatusLoss = 0.0f;
    double extraUsValue = 0.0, heightCache = 0.0, heightCorrection = 0.0;
    // Left
    CDruckverlust losses;
    Dimension dimension;
    double geodetic = 0.0;
  };

 private:
  bool stillHolds(const Section& kept, vxNetTeilstrecke& section) const;
  void keep(Section& kept, vxNetTeilstrecke& section, const Section& read);

  Settings m_settings;
  uint64_t m_pass = 0;  // the generation of the settings read
  bool m_allowed = false;
  std::vector<std::vector<Section>> m_sections;  // per list, by index
  std::vector<Component> m_components;
  std::vector<Tee> m_tees;
  std::vector<HandOver> m_handOvers;
  ZetaHandOverLog m_log;  // the hand-overs of the calculation under way
  uint64_t m_calculated = 0;
  uint64_t m_reused = 0;
};
