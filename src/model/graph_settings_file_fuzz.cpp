// Fuzz target of the graph settings file. Any bytes are a settings file beside some ladder:
// for either kind of graph, what is offered is a whole record of that kind (the first in the
// file), or nothing at all; a record saved into the file's bytes changes only its own 40
// bytes and reads back equal. A record that the sense check takes can be shown: its columns,
// rows and spectrum step are numbers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "model/graph_settings.h"
#include "model/graph_settings_file.h"

namespace lcnet {
namespace {

std::string_view RecordBytes(const GraphSettingsRecord& record) {
  return {reinterpret_cast<const char*>(record.data()), record.size()};
}

GraphSettingsRecord RecordAt(std::string_view bytes, std::size_t offset) {
  GraphSettingsRecord record{};
  for (std::size_t i = 0; i < record.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(bytes[offset + i]);
  }
  return record;
}

// The first complete record of the kind, as the offer must be; npos when there is none.
std::size_t FirstOfKind(std::string_view bytes, bool transient) {
  for (std::size_t at = 0; at + GraphSettingsRecordSize <= bytes.size(); at += GraphSettingsRecordSize) {
    if (SettingsMatchMode(DecodeGraphSettings(RecordAt(bytes, at)), transient)) return at;
  }
  return std::string_view::npos;
}

void CheckOffer(std::string_view bytes, bool transient) {
  GraphSettings sentinel;
  sentinel.function = GraphFunction::Exit;
  sentinel.reserved1 = 0x5A5A;
  GraphSettings offered = sentinel;
  const bool found = FindGraphSettings(bytes, transient, offered);
  const std::size_t first = FirstOfKind(bytes, transient);
  FUZZ_CHECK(found == (first != std::string_view::npos));
  if (found) {
    FUZZ_CHECK(KindOf(offered.function) != GraphKind::Neither);
    FUZZ_CHECK(SettingsMatchMode(offered, transient));
    FUZZ_CHECK(EncodeGraphSettings(offered) == RecordAt(bytes, first));
  } else {
    FUZZ_CHECK(EncodeGraphSettings(offered) == EncodeGraphSettings(sentinel));
  }
}

void CheckSense(const GraphSettings& s) {
  for (const int width : {620, 700}) {
    if (!SettingsMakeSense(s, width)) continue;
    FUZZ_CHECK(SettingsMakeSense(s, 1024));  // a wider plot takes it too
    FUZZ_CHECK(KindOf(s.function) != GraphKind::Neither);
    const long double step = (static_cast<long double>(s.rangeStop) - s.rangeStart) / (width - 1);
    FUZZ_CHECK(std::isfinite(step) && step > 0 && s.rangeStart >= 0);
    FUZZ_CHECK(std::isfinite(s.scalePerDivision) && s.scalePerDivision > 0 && std::isfinite(s.offsetValue));
    FUZZ_CHECK(s.markerColumn >= 1 && s.markerColumn <= width);
    const int axisRow = 414 - s.axisShift;  // the baseline of a 480-line screen, raised
    FUZZ_CHECK(axisRow + s.traceOffset > -32768 && axisRow - s.traceOffset < 32768);
    if (KindOf(s.function) == GraphKind::Transient) {
      const long double dw = s.bandwidth / 1600.0L;
      FUZZ_CHECK(std::isfinite(dw) && dw > 0);
      FUZZ_CHECK(s.rangeStop * dw <= 2 * std::numbers::pi_v<long double> * (1 + 1e-5L));
    }
  }
}

void CheckSave(std::string_view bytes, bool transient) {
  // The record saved: the input's last bytes backwards, made a record of the kind.
  GraphSettingsRecord raw{};
  for (std::size_t i = 0; i < raw.size() && i < bytes.size(); ++i) {
    raw[i] = static_cast<std::uint8_t>(bytes[bytes.size() - 1 - i]);
  }
  GraphSettings saved = DecodeGraphSettings(raw);
  const char letters[] = {'A', 'P', 'G', 'R', 'V', 'I', 'S', 'U', 'M'};
  saved.function = static_cast<GraphFunction>(letters[(transient ? 5 : 0) + raw[15] % 4]);
  const std::string after = SettingsFileBytes(bytes, transient, saved);
  const bool firstIsOfKind = bytes.size() >= GraphSettingsRecordSize &&
                             SettingsMatchMode(DecodeGraphSettings(RecordAt(bytes, 0)), transient);
  const std::size_t offset = bytes.size() < GraphSettingsRecordSize || firstIsOfKind ? 0 : GraphSettingsRecordSize;
  FUZZ_CHECK(after.size() == std::max(bytes.size(), offset + GraphSettingsRecordSize));
  FUZZ_CHECK(std::string_view(after).substr(offset, GraphSettingsRecordSize) ==
             RecordBytes(EncodeGraphSettings(saved)));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i < offset || i >= offset + GraphSettingsRecordSize) FUZZ_CHECK(after[i] == bytes[i]);
  }
  // A file shorter than a record becomes exactly the record.
  if (bytes.size() < GraphSettingsRecordSize) FUZZ_CHECK(after.size() == GraphSettingsRecordSize);

  GraphSettings read;
  FUZZ_CHECK(FindGraphSettings(after, transient, read));
  FUZZ_CHECK(EncodeGraphSettings(read) == EncodeGraphSettings(saved));
}

}  // namespace
}  // namespace lcnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lcnet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at + GraphSettingsRecordSize <= bytes.size(); at += GraphSettingsRecordSize) {
    CheckSense(DecodeGraphSettings(RecordAt(bytes, at)));
  }
  for (const bool transient : {false, true}) {
    CheckOffer(bytes, transient);
    CheckSave(bytes, transient);
  }
  return 0;
}
