// Helpers for the analysis tests and benchmarks: ladders written as lists of branches, random
// ladders, and an independent solution of a ladder by chain matrices built from the circuit
// each structure stands for.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "model/ladder.h"

// EXPECT_NEAR compares in double; this one keeps the extended precision of its operands.
#define LCNET_EXPECT_NEAR_EXTENDED(a, b, tolerance)                                   \
  EXPECT_LE(std::fabs(static_cast<long double>(a) - static_cast<long double>(b)), \
            static_cast<long double>(tolerance))

namespace lcnet::testing_support {

struct BranchSpec {
  ArmType arm;
  char structure;
  std::vector<long double> values;
};

inline Ladder MakeLadder(long double rin, long double rout, long double qFreq,
                         const std::vector<BranchSpec>& branches) {
  Ladder ladder;
  ladder.rin.value = rin;
  ladder.rout.value = rout;
  ladder.qFreq.value = qFreq;
  ladder.count = static_cast<std::uint8_t>(branches.size());
  for (std::size_t i = 0; i < branches.size(); ++i) {
    Branch& line = ladder.Line(static_cast<int>(i) + 1);
    line.arm = branches[i].arm;
    line.structure = static_cast<StructureCode>(branches[i].structure);
    for (std::size_t slot = 0; slot < branches[i].values.size(); ++slot) {
      line.values[slot].value = branches[i].values[slot];
    }
  }
  return ladder;
}

// What each slot of a structure holds: C capacitance, L inductance, Q quality, R resistance.
inline std::string_view SlotKinds(char structure) {
  static constexpr std::string_view kinds[] = {
      "C",    "L",    "CQ",    "LQ",    "LC",     "CL",     "LQC",    "CLQ",    "LQCQ", "CQLQ",
      "LQCQC", "LQCQL", "LQCQLC", "CQLQC", "CQLQL", "CQLQCL", "LQCQCL", "CQLQLC", "R"};
  return kinds[structure - 'A'];
}

inline long double LogUniform(std::mt19937_64& random, long double low, long double high) {
  std::uniform_real_distribution<double> exponent(std::log10(static_cast<double>(low)),
                                                  std::log10(static_cast<double>(high)));
  return std::pow(10.0L, static_cast<long double>(exponent(random)));
}

inline BranchSpec RandomBranch(std::mt19937_64& random, ArmType arm, char structure) {
  BranchSpec branch{arm, structure, {}};
  for (const char kind : SlotKinds(structure)) {
    switch (kind) {
      case 'C': branch.values.push_back(LogUniform(random, 1e-10L, 1e-6L)); break;
      case 'L': branch.values.push_back(LogUniform(random, 1e-6L, 1e-2L)); break;
      case 'Q': branch.values.push_back(LogUniform(random, 20, 500)); break;
      default: branch.values.push_back(LogUniform(random, 1, 1000)); break;
    }
  }
  return branch;
}

inline std::vector<BranchSpec> RandomBranches(std::mt19937_64& random, int count) {
  std::vector<BranchSpec> branches;
  std::uniform_int_distribution<int> letter('A', 'S');
  std::bernoulli_distribution series(0.5);
  for (int i = 0; i < count; ++i) {
    // Drawn one by one: the order of evaluation of arguments differs between compilers.
    const ArmType arm = series(random) ? ArmType::Series : ArmType::Shunt;
    const char structure = static_cast<char>(letter(random));
    branches.push_back(RandomBranch(random, arm, structure));
  }
  return branches;
}

using Cx = std::complex<long double>;

// The impedance of the circuit a structure stands for, composed from its parts: a lossy
// inductor is a resistance in series with it, a lossy capacitor a conductance beside it, both
// fixed by the Q at the Q frequency. The arm then decides between impedance and admittance.
inline Cx ReferenceImmittance(const BranchSpec& branch, long double qFreq, long double w) {
  const long double wq = 2 * 3.14159265358979323846264338327950288L * qFreq;
  const auto& v = branch.values;
  const auto at = [&v](int slot) { return v[slot - 1]; };
  const auto inductor = [w](long double l) { return Cx(0, w * l); };
  const auto capacitor = [w](long double c) { return Cx(1) / Cx(0, w * c); };
  const auto lossyInductor = [w, wq](long double l, long double q) {
    return Cx(wq * l / q, w * l);
  };
  const auto lossyCapacitor = [w, wq](long double c, long double q) {
    return Cx(1) / Cx(wq * c / q, w * c);
  };
  const auto chain = [](Cx a, Cx b) { return a + b; };
  const auto beside = [](Cx a, Cx b) { return a * b / (a + b); };
  Cx z;
  switch (branch.structure) {
    case 'A': z = capacitor(at(1)); break;
    case 'B': z = inductor(at(1)); break;
    case 'C': z = lossyCapacitor(at(1), at(2)); break;
    case 'D': z = lossyInductor(at(1), at(2)); break;
    case 'E': z = beside(inductor(at(1)), capacitor(at(2))); break;
    case 'F': z = chain(capacitor(at(1)), inductor(at(2))); break;
    case 'G': z = beside(lossyInductor(at(1), at(2)), capacitor(at(3))); break;
    case 'H': z = chain(capacitor(at(1)), lossyInductor(at(2), at(3))); break;
    case 'I': z = beside(lossyInductor(at(1), at(2)), lossyCapacitor(at(3), at(4))); break;
    case 'J': z = chain(lossyCapacitor(at(1), at(2)), lossyInductor(at(3), at(4))); break;
    case 'K':
      z = chain(beside(lossyInductor(at(1), at(2)), lossyCapacitor(at(3), at(4))),
                lossyCapacitor(at(5), at(4)));
      break;
    case 'L':
      z = chain(beside(lossyInductor(at(1), at(2)), lossyCapacitor(at(3), at(4))),
                lossyInductor(at(5), at(2)));
      break;
    case 'M':
      z = chain(beside(lossyInductor(at(1), at(2)), lossyCapacitor(at(3), at(4))),
                beside(lossyInductor(at(5), at(2)), lossyCapacitor(at(6), at(4))));
      break;
    case 'N':
      z = beside(chain(lossyCapacitor(at(1), at(2)), lossyInductor(at(3), at(4))),
                 lossyCapacitor(at(5), at(2)));
      break;
    case 'O':
      z = beside(chain(lossyCapacitor(at(1), at(2)), lossyInductor(at(3), at(4))),
                 lossyInductor(at(5), at(4)));
      break;
    case 'P':
      z = beside(chain(lossyCapacitor(at(1), at(2)), lossyInductor(at(3), at(4))),
                 chain(lossyCapacitor(at(5), at(2)), lossyInductor(at(6), at(4))));
      break;
    case 'Q':
      z = chain(chain(lossyCapacitor(at(5), at(4)),
                      beside(lossyInductor(at(1), at(2)), lossyCapacitor(at(3), at(4)))),
                lossyInductor(at(6), at(2)));
      break;
    case 'R':
      z = beside(beside(chain(lossyCapacitor(at(1), at(2)), lossyInductor(at(3), at(4))),
                        lossyInductor(at(5), at(4))),
                 lossyCapacitor(at(6), at(2)));
      break;
    case 'S': z = Cx(at(1)); break;
    default: return Cx(0);
  }
  return branch.arm == ArmType::Series ? z : Cx(1) / z;
}

struct ReferenceResult {
  Cx transfer;
  Cx inputAdmittance;
};

// The chain (ABCD) matrix of the parts, from the input to the output: a series arm of
// impedance x multiplies it by [1 x; 0 1], a shunt arm of admittance x by [1 0; x 1].
struct ChainMatrix {
  Cx a = 1, b = 0, c = 0, d = 1;
};

inline ChainMatrix ReferenceChainMatrix(const std::vector<BranchSpec>& branches, long double qFreq,
                                        long double w) {
  ChainMatrix m;
  for (const BranchSpec& branch : branches) {
    const Cx x = ReferenceImmittance(branch, qFreq, w);
    if (branch.arm == ArmType::Series) {
      m.b = m.a * x + m.b;
      m.d = m.c * x + m.d;
    } else {
      m.a = m.a + m.b * x;
      m.c = m.c + m.d * x;
    }
  }
  return m;
}

// The ladder as a product of chain matrices, the load and the source resistance applied at
// the ends.
inline ReferenceResult ReferenceResponse(const std::vector<BranchSpec>& branches, long double rin,
                                         long double rout, long double qFreq, long double w) {
  const auto [a, b, c, d] = ReferenceChainMatrix(branches, qFreq, w);
  const Cx voltage = a + b / rout;  // input voltage per load voltage
  const Cx current = c + d / rout;  // input current per load voltage
  return {voltage + rin * current, current / voltage};
}

// Normalised fifth-order Butterworth low-pass (shunt C first) for cutoff wc between equal
// terminations r.
inline Ladder Butterworth5(long double r, long double wc) {
  const long double g[] = {0.618033988749894848L, 1.618033988749894848L, 2.0L,
                           1.618033988749894848L, 0.618033988749894848L};
  std::vector<BranchSpec> branches;
  for (int k = 0; k < 5; ++k) {
    if (k % 2 == 0) {
      branches.push_back({ArmType::Shunt, 'A', {g[k] / (r * wc)}});
    } else {
      branches.push_back({ArmType::Series, 'B', {g[k] * r / wc}});
    }
  }
  return MakeLadder(r, r, 1e6L, branches);
}

}  // namespace lcnet::testing_support
