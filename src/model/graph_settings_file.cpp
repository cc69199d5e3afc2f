/*
 * Finds and places fixed-size settings records inside a file image held in memory. The search
 * walks the records from the front, while a save looks only at the first record's kind to choose
 * offset 0 or 40.
 */
#include "model/graph_settings_file.h"

#include "model/file_names.h"

namespace lcnet {

namespace {

GraphSettings RecordAt(std::string_view bytes, std::size_t offset) {
  GraphSettingsRecord record{};
  for (std::size_t i = 0; i < GraphSettingsRecordSize; ++i) {
    record[i] = static_cast<std::uint8_t>(bytes[offset + i]);
  }
  return DecodeGraphSettings(record);
}

}  // namespace

std::string SettingsFileName(std::string_view ladderFileName) {
  return CompanionFileName(ladderFileName, "GRF");
}

bool SettingsMatchMode(const GraphSettings& record, bool transientMode) {
  return KindOf(record.function) == (transientMode ? GraphKind::Transient : GraphKind::Frequency);
}

bool FindGraphSettings(std::string_view bytes, bool transientMode, GraphSettings& settings) {
  // Adding on the left keeps the test right for short input: size() - 40 would wrap round for 39
  // bytes. With 85 bytes, offsets 0 and 40 are tried.
  for (std::size_t offset = 0; offset + GraphSettingsRecordSize <= bytes.size();
       offset += GraphSettingsRecordSize) {
    const GraphSettings read = RecordAt(bytes, offset);
    if (SettingsMatchMode(read, transientMode)) {
      settings = read;
      return true;
    }
  }
  return false;
}

std::string SettingsFileBytes(std::string_view existing, bool transientMode,
                              const GraphSettings& settings) {
  std::string bytes(existing);
  std::size_t offset = 0;
  // The size is tested first because RecordAt reads 40 bytes unchecked.
  if (bytes.size() >= GraphSettingsRecordSize &&
      !SettingsMatchMode(RecordAt(bytes, 0), transientMode)) {
    offset = GraphSettingsRecordSize;
  }
  // Only growing keeps any later bytes; 44 bytes with a first record of another kind become 80.
  if (bytes.size() < offset + GraphSettingsRecordSize) bytes.resize(offset + GraphSettingsRecordSize);
  const GraphSettingsRecord record = EncodeGraphSettings(settings);
  for (std::size_t i = 0; i < GraphSettingsRecordSize; ++i) {
    bytes[offset + i] = static_cast<char>(record[i]);
  }
  return bytes;
}

}  // namespace lcnet
