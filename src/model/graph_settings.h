// The settings of the graph on the screen: what it shows, its range, scale, marker and shifts,
// and the transient parameters. In memory and in the settings file the record is the same 40
// little-endian bytes, fields unaligned, so a record read and written again keeps every byte.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lcnet {

// What a graph shows, one byte. A record read from a file may hold any byte; Exit marks a
// set-up or graph visit that the user ended.
enum class GraphFunction : std::uint8_t {
  Attenuation = 'A',
  Phase = 'P',
  GroupDelay = 'G',
  ReturnLoss = 'R',
  Vswr = 'V',
  Impulse = 'I',
  Step = 'S',
  RectPulse = 'U',
  RfPulse = 'M',
  Exit = 27,
};

enum class GraphKind : std::uint8_t { Frequency, Transient, Neither };

GraphKind KindOf(GraphFunction function);
inline bool IsTransientFunction(GraphFunction function) {
  return KindOf(function) == GraphKind::Transient;
}

struct GraphSettings {
  std::uint8_t radiansFlag = 0;   // frequencies were entered in rad/s when not 0
  std::int16_t markerColumn = 400;
  float rangeStart = 0;           // rad/s, or seconds on a transient graph
  float rangeStop = 0;
  float scalePerDivision = 10.0f;  // y units per vertical division
  GraphFunction function = GraphFunction::Attenuation;
  std::int16_t axisShift = 0;     // pixels by which axis and curve are drawn higher
  std::uint16_t reserved1 = 0;    // not used; carried along as read
  std::uint16_t reserved2 = 0;
  std::int16_t traceOffset = 0;   // pixels by which the curve alone is drawn higher
  float offsetValue = 0;          // the trace offset in y units
  float bandwidth = 0;            // rad/s
  float pulseLength = 0;          // seconds
  float modulatingFrequency = 0;  // rad/s
};

inline constexpr GraphSettings DefaultGraphSettings{};

// The record the graphs show; kept across graph visits.
extern GraphSettings TheGraphSettings;
void ResetGraphSettings();

constexpr std::size_t GraphSettingsRecordSize = 40;
using GraphSettingsRecord = std::array<std::uint8_t, GraphSettingsRecordSize>;

GraphSettingsRecord EncodeGraphSettings(const GraphSettings& settings);
GraphSettings DecodeGraphSettings(const GraphSettingsRecord& record);

// True when a record can be shown as it stands on a plot plotWidth columns wide: its numbers
// finite, the range rising (above 0 for frequencies, from 0 for times), the scale above 0,
// the marker on a plot column, the shifts within the rows the keys reach, and on a transient
// graph the bandwidth, pulse length and carrier as their entries take them and the stop within
// the longest time of that bandwidth. A record read that does not is as good as none.
bool SettingsMakeSense(const GraphSettings& settings, int plotWidth);

// The scale a newly chosen function starts with. The group delay's depends on the range
// already entered (rangeStop in rad/s; 0 during the first set-up).
float DefaultScale(GraphFunction function, bool useRadians, float rangeStop);

// The unit of the scale label: "dB", "Rad", "Deg", "Sec", "V", or none for the VSWR.
std::string_view ScaleUnit(GraphFunction function, bool useRadians);
// The unit of the offset label: as the scale's, but none on a transient graph.
std::string_view OffsetUnit(GraphFunction function, bool useRadians);

}  // namespace lcnet
