/*
 * Holds the program-wide graph settings and turns settings into a fixed byte record and back.
 * Decoding accepts whatever the bytes say, so SettingsMakeSense is the separate step that tells
 * whether the result can be used. The function selects the graph kind, and through it the checks
 * that apply, as well as the default scale and the units.
 */
#include "model/graph_settings.h"

#include <bit>
#include <cmath>
#include <cstdlib>

#include "model/curve_points.h"
#include "model/transient_period.h"

namespace lcnet {

GraphSettings TheGraphSettings;

void ResetGraphSettings() { TheGraphSettings = DefaultGraphSettings; }

// A function number read from a record may match no case here; it then counts as Neither, which
// SettingsMakeSense refuses.
GraphKind KindOf(GraphFunction function) {
  switch (function) {
    case GraphFunction::Attenuation:
    case GraphFunction::Phase:
    case GraphFunction::GroupDelay:
    case GraphFunction::ReturnLoss:
    case GraphFunction::Vswr:
      return GraphKind::Frequency;
    case GraphFunction::Impulse:
    case GraphFunction::Step:
    case GraphFunction::RectPulse:
    case GraphFunction::RfPulse:
      return GraphKind::Transient;
    default:
      return GraphKind::Neither;
  }
}

namespace {

// Writes fields one after another from the start of the record, so the order of the calls is the
// layout. Words go low byte first whatever the machine's own order: 0x1234 becomes 34 12, and the
// single 1.0 (0x3F800000) becomes 00 00 80 3F. The record is held by reference and must outlive
// the writer.
class RecordWriter {
 public:
  explicit RecordWriter(GraphSettingsRecord& record) : record_(record) {}
  void Byte(std::uint8_t value) { record_[at_++] = value; }
  void Word(std::uint16_t value) {
    Byte(static_cast<std::uint8_t>(value));
    Byte(static_cast<std::uint8_t>(value >> 8));
  }
  void Single(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    Word(static_cast<std::uint16_t>(bits));
    Word(static_cast<std::uint16_t>(bits >> 16));
  }

 private:
  GraphSettingsRecord& record_;
  std::size_t at_ = 0;
};

class RecordReader {
 public:
  explicit RecordReader(const GraphSettingsRecord& record) : record_(record) {}
  std::uint8_t Byte() { return record_[at_++]; }
  // The low byte is read in a statement of its own, since C++ does not fix which operand of | is
  // evaluated first and each read moves the position.
  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
  }
  // As in Word, the low half is read first on its own; the cast keeps the shift of the high half
  // unsigned when its top bit is set.
  float Single() {
    const std::uint32_t low = Word();
    return std::bit_cast<float>(low | static_cast<std::uint32_t>(Word()) << 16);
  }

 private:
  const GraphSettingsRecord& record_;
  std::size_t at_ = 0;
};

}  // namespace

// The fields take 40 bytes: seven singles, five words and two single bytes. The order must match
// DecodeGraphSettings call for call, and the reserved words are carried along so that a round trip
// keeps them. Negative columns and shifts are stored in two's complement, -1 as 0xFFFF.
GraphSettingsRecord EncodeGraphSettings(const GraphSettings& s) {
  GraphSettingsRecord record{};
  RecordWriter out(record);
  out.Byte(s.radiansFlag);
  out.Word(static_cast<std::uint16_t>(s.markerColumn));
  out.Single(s.rangeStart);
  out.Single(s.rangeStop);
  out.Single(s.scalePerDivision);
  out.Byte(static_cast<std::uint8_t>(s.function));
  out.Word(static_cast<std::uint16_t>(s.axisShift));
  out.Word(s.reserved1);
  out.Word(s.reserved2);
  out.Word(static_cast<std::uint16_t>(s.traceOffset));
  out.Single(s.offsetValue);
  out.Single(s.bandwidth);
  out.Single(s.pulseLength);
  out.Single(s.modulatingFrequency);
  return record;
}

GraphSettings DecodeGraphSettings(const GraphSettingsRecord& record) {
  RecordReader in(record);
  GraphSettings s;
  s.radiansFlag = in.Byte();
  s.markerColumn = static_cast<std::int16_t>(in.Word());
  s.rangeStart = in.Single();
  s.rangeStop = in.Single();
  s.scalePerDivision = in.Single();
  s.function = static_cast<GraphFunction>(in.Byte());
  s.axisShift = static_cast<std::int16_t>(in.Word());
  s.reserved1 = in.Word();
  s.reserved2 = in.Word();
  s.traceOffset = static_cast<std::int16_t>(in.Word());
  s.offsetValue = in.Single();
  s.bandwidth = in.Single();
  s.pulseLength = in.Single();
  s.modulatingFrequency = in.Single();
  return s;
}

bool SettingsMakeSense(const GraphSettings& s, int plotWidth) {
  const GraphKind kind = KindOf(s.function);
  if (kind == GraphKind::Neither) return false;
  // This applies to all kinds, even to fields the function does not use. Without it an infinite
  // rangeStop would pass the comparison with rangeStart below.
  for (const float x : {s.rangeStart, s.rangeStop, s.scalePerDivision, s.offsetValue, s.bandwidth, s.pulseLength,
                        s.modulatingFrequency}) {
    if (!std::isfinite(x)) return false;
  }
  // A frequency range must start above zero, while a transient may start at time zero.
  const bool rising = kind == GraphKind::Frequency ? s.rangeStart > 0 : s.rangeStart >= 0;
  if (!rising || !(s.rangeStart < s.rangeStop) || !(s.scalePerDivision > 0)) return false;
  if (s.markerColumn < 1 || s.markerColumn > plotWidth) return false;
  // The shift is widened to int before abs, so a decoded -32768 gives 32768 and is compared
  // correctly.
  if (std::abs(s.axisShift) > RowLimit || std::abs(s.traceOffset) > RowLimit) return false;
  // Bandwidth and pulse fields matter only to transients, so a frequency graph passes here
  // whatever finite values they hold.
  if (kind == GraphKind::Frequency) return true;
  const bool pulsed = s.function == GraphFunction::RectPulse || s.function == GraphFunction::RfPulse;
  if (!(s.bandwidth > 0.01f) || (pulsed && !(s.pulseLength > 1e-20f))) return false;
  if (s.function == GraphFunction::RfPulse && s.modulatingFrequency < 0) return false;
  return !PastLongestTransientTime(s.rangeStop, s.bandwidth);
}

float DefaultScale(GraphFunction function, bool useRadians, float rangeStop) {
  switch (function) {
    case GraphFunction::Phase:
      return useRadians ? 1.0f : 100.0f;
    case GraphFunction::GroupDelay:
      // The limits are tested from the largest down, so the first match wins: a stop of 5e6 fails
      // 1e8, passes 1e6 and gives 1e-6. A stop of exactly 1000 reaches the last line, the only one
      // here that depends on the radians flag.
      if (rangeStop > 1e8f) return 1e-9f;
      if (rangeStop > 1e6f) return 1e-6f;
      if (rangeStop > 1000.0f) return 1e-4f;
      return useRadians ? 10.0f : 0.001f;
    case GraphFunction::Vswr:
      return 0.5f;
    case GraphFunction::Impulse:
      return 0.1f;
    case GraphFunction::Step:
    case GraphFunction::RectPulse:
    case GraphFunction::RfPulse:
      return 0.2f;
    default:  // attenuation, return loss
      return 10.0f;
  }
}

std::string_view ScaleUnit(GraphFunction function, bool useRadians) {
  switch (function) {
    case GraphFunction::Attenuation:
    case GraphFunction::ReturnLoss:
      return "dB";
    case GraphFunction::Phase:
      return useRadians ? "Rad" : "Deg";
    case GraphFunction::GroupDelay:
      return "Sec";
    case GraphFunction::Impulse:
    case GraphFunction::Step:
    case GraphFunction::RectPulse:
    case GraphFunction::RfPulse:
      return "V";
    // Vswr ends here with an empty text, being a plain ratio.
    default:
      return "";
  }
}

std::string_view OffsetUnit(GraphFunction function, bool useRadians) {
  return IsTransientFunction(function) ? std::string_view() : ScaleUnit(function, useRadians);
}

}  // namespace lcnet
