/*
 * Checks the response table from the analysed ladder to the printed line. Ladder cases go through
 * MakeLadder, then BuildSections, which has to fill the section table before ComputeTableRow uses
 * it; the formatting cases skip the analysis and hand a made-up point or admittance to
 * FormTableRow and FormatReflectionColumns. Further tests cover the DC check that replaces the
 * analysis near zero frequency, the frequencies of a range, the screen line of each row and the
 * bytes sent to the printer. Expected texts are compared exactly, while range frequencies are
 * compared within a relative tolerance.
 */
#include "model/response_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/analysis_test_support.h"

namespace lcnet {

// Shows a row in failure messages (found by argument-dependent lookup).
static void PrintTo(const TableRow& row, std::ostream* out) {
  *out << '{' << row.frequency << '|' << row.attenuation << '|' << row.phase << '|' << row.delay
       << '|' << row.column6 << '|' << row.column5 << '}';
}

namespace {

using testing_support::BranchSpec;
using testing_support::MakeLadder;

constexpr ArmType Ser = ArmType::Series;
constexpr ArmType Sh = ArmType::Shunt;
// The braces set showImmittance, then showImpedance. The second flag chooses between impedance and
// admittance, so it matters only when the first is true.
constexpr ReflectionColumns Vswr{false, false};
constexpr ReflectionColumns Impedance{true, true};
constexpr ReflectionColumns Admittance{true, false};

struct KnownLadderCase {
  const char* name;
  std::vector<BranchSpec> branches;
  long double w;
  long double scale;
  ReflectionColumns columns;
  // The texts stand in the member order of TableRow, with column 6 before column 5: "2", "9.5424"
  // is a VSWR of 2 and a return loss of 9.5424 dB.
  TableRow expected;
};

// Between 50 ohm terminations. The texts follow from the circuits by hand:
// series R: |T|/K = (100 + R)/100, Zin = 50 + R;
// series 1 mH at 100k rad/s (wL = 2 * 50): |T|/K = sqrt 2 (3.0103 dB), phase 45 degrees,
// delay L / (4 * 50) = 5 us, |Gamma| = 1/sqrt 2 (VSWR 3 + 2 sqrt 2), Zin = 50 + j100.
class KnownLadderRows : public ::testing::TestWithParam<KnownLadderCase> {};

TEST_P(KnownLadderRows, RowTextsFollowFromTheCircuit) {
  const KnownLadderCase& c = GetParam();
  Ladder ladder = MakeLadder(50, 50, 1e6L, c.branches);
  SectionTable table;
  BuildSections(ladder, table);
  EXPECT_EQ(ComputeTableRow(ladder, table, c.w, c.scale, c.columns), c.expected);
}

// With 50 ohms in series |T|/K is 150/100, a loss of 20 log 1.5 = 3.5218 dB. Zin is 100 ohms, so
// |Gamma| = 50/150 = 1/3, which gives a VSWR of 2, a return loss of 9.5424 dB and an admittance of
// 10m.
const std::vector<BranchSpec> SeriesResistor{{Ser, 'S', {50}}};
// At 100k rad/s the input admittance is 1/(50 + j100) = (50 - j100)/12500, that is 4m for the real
// and -8m for the imaginary part.
const std::vector<BranchSpec> SeriesInductor{{Ser, 'B', {1e-3L}}};

// The 5 ohm case gives 20 log 1.05 = 0.424 dB and a VSWR of 55/50 = 1.1. With 1 milliohm the loss
// is about 0.00009 dB and reads 0.000, yet |Gamma| = 0.001/100 still yields a return loss of 100
// dB. The hertz case differs from the radian one in frequency and phase only: 100k / (2 pi) =
// 15.915k, and 0.785 rad becomes 45 degrees.
INSTANTIATE_TEST_SUITE_P(
    Ladders, KnownLadderRows,
    ::testing::Values(
        KnownLadderCase{"ResistorReturnLoss", SeriesResistor, 1000, RadianScale, Vswr,
                        {"1k", "3.5218", "0", "0", "2", "9.5424"}},
        KnownLadderCase{"ResistorImpedance", SeriesResistor, 1000, RadianScale, Impedance,
                        {"1k", "3.5218", "0", "0", "0", "100"}},
        KnownLadderCase{"ResistorAdmittance", SeriesResistor, 1000, RadianScale, Admittance,
                        {"1k", "3.5218", "0", "0", "0", "10m"}},
        KnownLadderCase{"SmallLossWithThreeDecimals", {{Ser, 'S', {5}}}, 1, RadianScale, Vswr,
                        {"1", "0.424", "0", "0", "1.1", "26.444"}},
        KnownLadderCase{"LossBelowAThousandthIsZero", {{Ser, 'S', {1e-3L}}}, 0.5L, RadianScale,
                        Vswr, {"0.500", "0.000", "0", "0", "1", "100"}},
        KnownLadderCase{"InductorInRadians", SeriesInductor, 1e5L, RadianScale, Vswr,
                        {"100k", "3.0103", "0.785", "5u", "5.8284", "3.0103"}},
        KnownLadderCase{"InductorInDegrees", SeriesInductor, 1e5L, HertzScale, Vswr,
                        {"15.915k", "3.0103", "45", "5u", "5.8284", "3.0103"}},
        KnownLadderCase{"InductorImpedance", SeriesInductor, 1e5L, RadianScale, Impedance,
                        {"100k", "3.0103", "0.785", "5u", "100", "50"}},
        KnownLadderCase{"InductorAdmittance", SeriesInductor, 1e5L, RadianScale, Admittance,
                        {"100k", "3.0103", "0.785", "5u", "-8m", "4m"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A point whose loss is `attenuationDb` and whose phase is `phase` radians, between
// terminations of 1 ohm (K = 2).
ResponsePoint PointWith(long double attenuationDb, long double phase) {
  // The factor 2 is K, so 0 dB corresponds to a magnitude of 2, and 20 dB to 20.
  const long double magnitude = 2 * std::pow(10.0L, attenuationDb / 20);
  // The admittance and the last member are the same for each case, because the test compares
  // attenuation, phase and frequency only.
  return {{magnitude * std::cos(phase), magnitude * std::sin(phase)}, {0.5L, 0}, 0};
}

// The inputs are in dB, radians and rad/s whatever the scale is; the three texts are in the units
// shown, so with HertzScale they are degrees and hertz.
struct FormattingCase {
  long double attenuationDb;
  long double phase;
  long double w;
  long double scale;
  const char* attenuation;
  const char* phaseText;
  const char* frequency;
};

class SmallValueTexts : public ::testing::TestWithParam<FormattingCase> {};

TEST_P(SmallValueTexts, BelowOneTheyHaveThreeDecimalsAndBelowAThousandthTheyAreZero) {
  const FormattingCase& c = GetParam();
  const TableRow row = FormTableRow(PointWith(c.attenuationDb, c.phase), 1, 1, c.w, c.scale, Vswr);
  EXPECT_EQ(row.attenuation, c.attenuation);
  EXPECT_EQ(row.phase, c.phaseText);
  EXPECT_EQ(row.frequency, c.frequency);
}

// The three columns treat tiny values differently. An attenuation of 0.0004 or -0.0009 reads
// 0.000, without a sign, and a phase of 0.0004 reads 0, but a frequency of 0.0005 keeps its value
// as 500u. The phase is converted before its format is chosen: pi/360 rad is 0.5 degrees and reads
// 0.500, where the radian value would be about 0.009.
INSTANTIATE_TEST_SUITE_P(
    Rows, SmallValueTexts,
    ::testing::Values(FormattingCase{-0.5L, 0.5L, 0.5L, RadianScale, "-0.500", "0.500", "0.500"},
                      FormattingCase{0.0004L, 0.0004L, ZeroSubstitute, RadianScale, "0.000", "0",
                                     "0"},
                      FormattingCase{-0.0009L, 0.0011L, 1e-3L, RadianScale, "0.000", "0.001",
                                     "0.001"},
                      FormattingCase{-1.5L, 3.0L, 0.0005L, RadianScale, "-1.5", "3", "500u"},
                      FormattingCase{12.25L, ExtendedPi / 2, ExtendedTwoPi * 1000, HertzScale,
                                     "12.25", "90", "1k"},
                      FormattingCase{0.25L, ExtendedPi / 360, ExtendedTwoPi * 0.25L, HertzScale,
                                     "0.250", "0.500", "0.250"},
                      FormattingCase{150, 0.0001L, 1e9L, RadianScale, "150", "0", "1G"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so the sign and the
      // point are spelled out: the first case becomes LossMinus0p500Phase0p500At0p500.
      const auto spelled = [](std::string text) {
        std::string name;
        for (const char c : text) name += c == '-' ? std::string("Minus") : c == '.' ? std::string("p") : std::string(1, c);
        return name;
      };
      return "Loss" + spelled(info.param.attenuation) + "Phase" + spelled(info.param.phaseText) + "At" +
             spelled(info.param.frequency);
    });

TEST(ReflectionColumns, PerfectMatchHasInfiniteReturnLossAndVswrOne) {
  TableRow row;
  // 1/64 is a power of two and has no rounding error, so the reflection is exactly zero. A
  // resistance such as 50 has an inexact reciprocal and could leave a tiny reflection with a large
  // but finite return loss.
  FormatReflectionColumns({1.0L / 64, 0}, 64, Vswr, row);
  EXPECT_EQ(row.column5, "Inf");
  EXPECT_EQ(row.column6, "1");
}

TEST(ReflectionColumns, TotalReflectionHasInfiniteVswrAndNoReturnLoss) {
  TableRow row;
  FormatReflectionColumns(ComplexZero, 50, Vswr, row);  // Zin = 1e100: an open input
  // With everything reflected |Gamma| is 1: the return loss is 20 log 1 = 0 dB, while the VSWR
  // divides by 1 - |Gamma| = 0.
  EXPECT_EQ(row.column5, "0");
  EXPECT_EQ(row.column6, "Inf");
}

TEST(ReflectionColumns, MatchedLadderFromTheAnalysis) {
  // A zero resistor in series (entered zeros are 1e-99) leaves Zin = Rout = Rin exactly.
  Ladder ladder = MakeLadder(64, 64, 1e6L, {{Ser, 'S', {ZeroSubstitute}}});
  SectionTable table;
  BuildSections(ladder, table);
  // Adding 1e-99 to 64 changes nothing in extended precision, so the match stays exact through the
  // whole analysis and the return loss is Inf, not just a large number.
  const TableRow row = ComputeTableRow(ladder, table, 1000, RadianScale, Vswr);
  EXPECT_EQ(row.column5, "Inf");
  EXPECT_EQ(row.column6, "1");
  EXPECT_EQ(row.attenuation, "0.000");
}

struct DcCase {
  ArmType arm;
  const char* blocking;  // the structures that block in this arm
};

class DcBlocking : public ::testing::TestWithParam<DcCase> {};

TEST_P(DcBlocking, OnlyACapacitorInThePathOrAnInductorAcrossItBlocks) {
  const DcCase& c = GetParam();
  // The fixed seed gives the same sequence of random numbers in each run, so a failing structure
  // code can be reproduced.
  std::mt19937_64 random(1);
  for (char code = 'A'; code <= 'S'; ++code) {
    const BranchSpec branch = testing_support::RandomBranch(random, c.arm, code);
    // The branch under test comes third, behind two resistors that do not block DC. The check
    // therefore has to look beyond the first lines, and a blocked result can come only from that
    // branch.
    const Ladder ladder = MakeLadder(50, 50, 1e6L, {{Sh, 'S', {100}}, {Ser, 'S', {10}}, branch});
    const bool expected = std::string(c.blocking).find(code) != std::string::npos;
    EXPECT_EQ(IsDcBlocked(ladder, ZeroSubstitute), expected) << code;
    EXPECT_EQ(IsDcBlocked(ladder, 0.99e-9L), expected) << code;
    // The limit itself is outside the blocked range: 0.99e-9 rad/s still counts as DC, 1e-9 does
    // not, whatever the structure.
    EXPECT_FALSE(IsDcBlocked(ladder, 1e-9L)) << code;
  }
}

// Each code from A to R stands in exactly one of the two lists, so a structure that blocks in one
// arm lets DC through in the other. The resistor S is in neither.
INSTANTIATE_TEST_SUITE_P(Arms, DcBlocking,
                         ::testing::Values(DcCase{Ser, "ACFHJKNPQ"}, DcCase{Sh, "BDEGILMOR"}),
                         [](const auto& info) { return std::string(info.param.arm == Ser ? "Series" : "Shunt"); });

TEST(DcBlocking, FrequencyEnteredAsZeroGivesTheBlockedRow) {
  // The capacitor in the series arm is what blocks here; the one in the shunt arm would let DC
  // through.
  Ladder ladder = MakeLadder(50, 50, 1e6L, {{Sh, 'A', {1e-9L}}, {Ser, 'A', {1e-9L}}});
  SectionTable table;
  BuildSections(ladder, table);
  const TableRow expected{"0", "Inf", "0", "0", "Inf", "0"};
  // The blocked row is a fixed set of texts. It stays the same with the Impedance columns, and the
  // frequency times 2 pi is still far below the limit.
  EXPECT_EQ(ComputeTableRow(ladder, table, ZeroSubstitute, RadianScale, Vswr), expected);
  EXPECT_EQ(ComputeTableRow(ladder, table, ZeroSubstitute * HertzScale, HertzScale, Impedance),
            expected);
  // Above the limit the analysis speaks: a series 1 nF at 1 rad/s is a huge loss.
  const TableRow analysed = ComputeTableRow(ladder, table, 1, RadianScale, Vswr);
  EXPECT_EQ(analysed.frequency, "1");
  // The reactance is 1e9 ohms, so the loss is about 20 log(1e9/100) = 140 dB: large, but a number
  // and not the fixed Inf.
  EXPECT_NE(analysed.attenuation, "Inf");
}

TEST(DcBlocking, ShuntCapacitorAloneLetsDcThrough) {
  Ladder ladder = MakeLadder(50, 50, 1e6L, {{Sh, 'A', {1e-9L}}});
  SectionTable table;
  BuildSections(ladder, table);
  const TableRow row = ComputeTableRow(ladder, table, ZeroSubstitute, RadianScale, Vswr);
  EXPECT_EQ(row.attenuation, "0.000");
  EXPECT_EQ(row.frequency, "0");
}

struct RangeCase {
  const char* name;
  int count;
  // Start and stop are texts for ParseEngValue, ending in a multiplier letter or a space: "5k" is
  // 5000 and "10 " is 10.
  const char* start;
  const char* stop;
  long double scale;
  std::vector<long double> expected;  // in the unit shown
};

class FrequencyRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FrequencyRanges, EachFrequencyIsThePreviousPlusTheStep) {
  const RangeCase& c = GetParam();
  const std::vector<long double> frequencies =
      RangeFrequencies(c.count, ParseEngValue(c.start), ParseEngValue(c.stop), c.scale);
  ASSERT_EQ(frequencies.size(), c.expected.size());
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    // The tolerance is relative because repeated addition rounds and the values differ widely in
    // size. For a start entered as zero, an absolute one would accept nearly anything close to
    // 1e-99.
    LCNET_EXPECT_NEAR_EXTENDED(frequencies[i], c.expected[i] * c.scale,
                               1e-15L * c.expected[i] * c.scale);
  }
}

// The step divides the range by count - 1: 1k to 4k in 4 frequencies gives 3000/3 = 1000. A stop
// below the start ignores the count of 5 and yields the start alone.
INSTANTIATE_TEST_SUITE_P(
    Ranges, FrequencyRanges,
    ::testing::Values(RangeCase{"OneFrequency", 1, "5k", "5k", RadianScale, {5000}},
                      RangeCase{"StopBelowStart", 5, "10 ", "1 ", RadianScale, {10}},
                      RangeCase{"StartEqualToStop", 5, "3 ", "3 ", RadianScale, {3}},
                      RangeCase{"Ascending", 4, "1k", "4k", RadianScale, {1000, 2000, 3000, 4000}},
                      RangeCase{"HertzBecomeRadians", 2, "1k", "2k", HertzScale, {1000, 2000}},
                      RangeCase{"FromZero", 3, "0 ", "2 ", RadianScale, {ZeroSubstitute, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrequencyRanges, RoundingNeverAddsARowBeyondTheStop) {
  // 0.3 + (1.4 - 0.3) falls short of 1.4 in extended arithmetic, so repeated addition alone
  // would still be below stop + step after the last frequency; 100k to 2M in 11 steps likewise.
  const struct {
    int count;
    const char* start;
    const char* stop;
  } cases[] = {{2, "0.3 ", "1.4 "}, {11, "100k", "2M"}, {7, "0.1 ", "0.7 "}};
  for (const auto& c : cases) {
    const long double start = ParseEngValue(c.start);
    const long double stop = ParseEngValue(c.stop);
    const std::vector<long double> frequencies = RangeFrequencies(c.count, start, stop, RadianScale);
    // A wrong count ends the test here, so front and back are not called on an empty vector.
    ASSERT_EQ(frequencies.size(), static_cast<std::size_t>(c.count)) << c.start << " " << c.stop;
    // The first frequency is compared exactly, since no step has been added to it and the scale is
    // 1.
    EXPECT_EQ(frequencies.front(), start);
    LCNET_EXPECT_NEAR_EXTENDED(frequencies.back(), stop, 1e-15L * stop);
  }
}

TEST(TablePositions, FirstPageHoldsSixteenRowsInGroupsOfFiveThenEveryRowScrolls) {
  struct Placement {
    int line;
    int scrolled;  // lines scrolled before the row, 0 without paging
  };
  std::vector<Placement> placements;
  TablePosition position;
  for (int row = 1; row <= 26; ++row) {
    ASSERT_EQ(position.number, row);
    int scrolled = 0;
    if (PageIsFull(position)) {
      scrolled = PagingScrollCount(position);
      MoveToLastLine(position);
    }
    placements.push_back({position.line, scrolled});
    AdvanceTablePosition(position);
  }
  const std::vector<int> firstPage = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 19};
  for (std::size_t i = 0; i < firstPage.size(); ++i) {
    EXPECT_EQ(placements[i].line, firstPage[i]) << "row " << i + 1;
    EXPECT_EQ(placements[i].scrolled, 0) << "row " << i + 1;
  }
  for (std::size_t i = firstPage.size(); i < placements.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    EXPECT_EQ(placements[i].line, 19) << "row " << row;
    // Rows 21 and 26 follow 20 and 25 finished rows and so start a new group; the second scrolled
    // line is the blank one above them.
    EXPECT_EQ(placements[i].scrolled, (row == 21 || row == 26) ? 2 : 1) << "row " << row;
  }
}

TEST(PrintedTable, HeaderLinesInTheirOrder) {
  // The name and its padding fill 44 characters (6 + 38) after the margin of 3, so the date starts
  // in column 48. The two rules are equally long, but the first is indented by three spaces and
  // the second by two.
  EXPECT_EQ(PrintedTableHeader("lp.lad", "MAR 5, 2024", true, Vswr),
            "\n\n\r\n"
            "   lp.lad" + std::string(38, ' ') + "MAR 5, 2024\r\n"
            "   " + std::string(74, '-') + "\r\n"
            "\n\r\n"
            "  FREQ(R/s)    ATTEN(dB)   PHASE(Rad)    DELAY(Sec)    RET LOSS(dB)  VSWR\r\n"
            "  " + std::string(74, '-') + "\r\n");
  // Only the title line is compared here. The line ends on both sides of the searched text make
  // sure that it is the whole line.
  const std::string hertzAdmittance = PrintedTableHeader("x", "", false, Admittance);
  EXPECT_NE(hertzAdmittance.find(
                "\r\n  FREQ(Hz)     ATTEN(dB)   PHASE(Deg)    DELAY(Sec)    Real   ADM   Imag\r\n"),
            std::string::npos);
  EXPECT_NE(PrintedTableHeader("x", "", false, Impedance).find("DELAY(Sec)    Real   IMP   Imag\r\n"),
            std::string::npos);
}

TEST(PrintedTable, RowColumnsAndTheLineFeedBeforeEachGroupOfFive) {
  const TableRow row{"15.915k", "-0.500", "359.99", "1.2345u", "Inf", "26.444"};
  // The printed order differs from the member order: column 5, here 26.444, comes before column 6,
  // here Inf, although the row holds them the other way round.
  const std::string line =
      "  15.915k      -0.500      359.99        1.2345u       26.444        Inf\r\n";
  EXPECT_EQ(PrintedTableRow(row, 1), line);
  EXPECT_EQ(PrintedTableRow(row, 5), line);
  // Numbers 6 and 11 are one more than a multiple of five and begin a group. Row 1 does too, but
  // it directly follows the heading and gets no line feed.
  EXPECT_EQ(PrintedTableRow(row, 6), "\n" + line);
  EXPECT_EQ(PrintedTableRow(row, 11), "\n" + line);
}

}  // namespace
}  // namespace lcnet
