// The example ladders in examples/ are what the writer makes of filters designed from the
// standard low-pass prototypes. Run with LCNET_UPDATE_EXAMPLES=1 to write them afresh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "model/eng_number.h"
#include "model/ladder.h"
#include "model/ladder_file.h"
#include "screens/stored_files.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

constexpr long double Pi = std::numbers::pi_v<long double>;

// LadderFileText writes the number and not the text, so the formatting here does not affect the
// example files.
ComponentValue Value(long double x) { return {x, FormatEngValue(x)}; }

// A ladder as the parts window leaves it: the branches, then the entry line.
struct LadderBuilder {
  Ladder ladder;
  LadderBuilder(long double rin, long double rout, long double qFreq) {
    ladder.rin = Value(rin);
    ladder.rout = Value(rout);
    ladder.qFreq = Value(qFreq);
    // The entry line is counted from the start, so count stays one above the number of branches
    // added.
    ladder.count = 1;
  }
  LadderBuilder& Add(ArmType arm, StructureCode code, std::initializer_list<long double> values) {
    // The former entry line becomes the new branch and the line after it the entry line. Nothing
    // here checks the ladder's capacity or the number of values against the structure.
    Branch& line = ladder.Line(ladder.count++);
    line.arm = arm;
    line.structure = code;
    int slot = 0;
    for (long double x : values) line.values[slot++] = Value(x);
    return *this;
  }
};

// Shunt capacitor first, then series inductor, alternately, for the prototype values g.
Ladder LowPass(const std::vector<long double>& g, long double r, long double cutoffHz) {
  const long double w = 2 * Pi * cutoffHz;
  LadderBuilder builder(r, r, cutoffHz);
  for (std::size_t k = 0; k < g.size(); ++k) {
    // Scales by impedance and frequency. For 50 ohms and 1 MHz, g = 0.618 becomes a capacitor of
    // about 1.97 nF and g = 1.618 an inductor of about 12.9 uH.
    if (k % 2 == 0) builder.Add(ArmType::Shunt, 'A', {g[k] / (w * r)});
    else builder.Add(ArmType::Series, 'B', {g[k] * r / w});
  }
  return builder.ladder;
}

// For n = 5 the first value is 2 sin 18° = 0.618 and the middle one 2 sin 90° = 2.
std::vector<long double> ButterworthPrototype(int n) {
  std::vector<long double> g;
  for (int k = 1; k <= n; ++k) g.push_back(2 * std::sin((2 * k - 1) * Pi / (2 * n)));
  return g;
}

// Each value divides by the one before it, so the loop must run upwards from g1. The ripple must
// be above zero. The load value is not returned: it equals the source's for odd n only, which
// suits the equal resistances of LowPass.
std::vector<long double> ChebyshevPrototype(int n, long double rippleDb) {
  const long double beta = std::log(1 / std::tanh(rippleDb / (40 / std::log(10.0L))));
  const long double gamma = std::sinh(beta / (2 * n));
  auto a = [&](int k) { return std::sin((2 * k - 1) * Pi / (2 * n)); };
  auto b = [&](int k) { return gamma * gamma + std::pow(std::sin(k * Pi / n), 2); };
  std::vector<long double> g{2 * a(1) / gamma};
  for (int k = 2; k <= n; ++k) g.push_back(4 * a(k - 1) * a(k) / (b(k - 1) * g.back()));
  return g;
}

// Third-order Butterworth band-pass, 10 MHz centre and 1 MHz bandwidth, in 50 ohms: shunt
// parallel resonators at the ends, a series resonator between, inductor Q 100 and capacitor
// Q 500 stated at the centre frequency.
Ladder LossyBandPass() {
  const long double r = 50, f0 = 10e6L, bandwidth = 1e6L, ql = 100, qc = 500;
  const long double w0 = 2 * Pi * f0, fraction = bandwidth / f0;
  const std::vector<long double> g = ButterworthPrototype(3);
  LadderBuilder builder(r, r, f0);
  auto shunt = [&](long double gk) {
    // Inductor and capacitor resonate at f0, since their product is 1 / w0². With g = 1 they are
    // about 79.6 nH and 3.18 nF.
    builder.Add(ArmType::Shunt, 'I', {fraction * r / (gk * w0), ql, gk / (fraction * w0 * r), qc});
  };
  shunt(g[0]);
  // This structure takes the capacitor and its Q first, the reverse of the shunt resonators.
  builder.Add(ArmType::Series, 'J', {fraction / (g[1] * w0 * r), qc, g[1] * r / (fraction * w0), ql});
  shunt(g[2]);
  return builder.ladder;
}

// Binary mode keeps the CR LF line ends in the comparison; a file that cannot be opened reads as
// empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LadderExamples, CommittedFilesAreWhatTheWriterWrites) {
  struct Example {
    const char* name;
    Ladder ladder;
  };
  const Example examples[] = {
      {"butterworth5.lad", LowPass(ButterworthPrototype(5), 50, 1e6L)},
      {"chebyshev05.lad", LowPass(ChebyshevPrototype(5, 0.5L), 50, 1e6L)},
      {"bandpass_lossy.lad", LossyBandPass()},
  };
  const fs::path committed = fs::path(LCNET_SOURCE_DIR) / "examples";
  std::string pattern = (fs::temp_directory_path() / "lcnet-examples-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real directory name from here on.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const bool update = std::getenv("LCNET_UPDATE_EXAMPLES") != nullptr;
  for (const auto& example : examples) {
    Ladder ladder = example.ladder;
    // When updating, the ladder is saved over the committed file, and the comparison below then
    // reads one file twice.
    ladder.fileName = ((update ? committed : fs::path(pattern)) / example.name).string();
    ASSERT_TRUE(SaveLadder(ladder).Ok()) << example.name;
    EXPECT_EQ(ReadFile(ladder.fileName), ReadFile(committed / example.name)) << example.name;
  }
  fs::remove_all(pattern);
}

// Checks the formulas apart from the files, which an update would rewrite to follow a changed
// formula. The tables have four decimals, hence the tolerance.
TEST(LadderExamples, PrototypeValuesAreTheTabulatedOnes) {
  const std::vector<long double> butterworth = ButterworthPrototype(5);
  const std::vector<long double> chebyshev = ChebyshevPrototype(5, 0.5L);
  const double butterworthTable[] = {0.6180, 1.6180, 2.0000, 1.6180, 0.6180};
  const double chebyshevTable[] = {1.7058, 1.2296, 2.5408, 1.2296, 1.7058};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(butterworth[k], butterworthTable[k], 1e-4);
    EXPECT_NEAR(chebyshev[k], chebyshevTable[k], 1e-4);
  }
}

}  // namespace
}  // namespace lcnet
