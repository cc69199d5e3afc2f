// The graph settings file (.GRF) beside a ladder file: 40-byte settings records without header
// or trailer, at most one of the frequency kind and one of the transient kind, in the order in
// which the two kinds were first saved. A save replaces the file through a temporary file, so a
// failed save leaves the stored records whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/graph_settings.h"

namespace lcnet {

// The ladder file name without its last extension, then ".GRF" (CompanionFileName).
std::string SettingsFileName(std::string_view ladderFileName);

// True when the record is of the kind of graph being set up: the frequency kind when
// transientMode is clear, the transient kind when it is set.
bool SettingsMatchMode(const GraphSettings& record, bool transientMode);

// Reads the file's complete records in order and stops at the first of the current kind,
// which it puts into settings and returns true. False, settings untouched, when the file is
// missing, unreadable or not a plain file, or holds no complete record of that kind.
bool LoadGraphSettings(const std::string& fileName, bool transientMode, GraphSettings& settings);

// The file's new bytes when `settings` is saved into a file that held `existing`: the record
// takes offset 0 when the first record is of the current kind or the file holds no complete
// record, offset 40 otherwise; every other byte stays.
std::string SettingsFileBytes(std::string_view existing, bool transientMode,
                              const GraphSettings& settings);

struct SettingsSaveResult {
  bool ok = true;
  int systemError = 0;  // errno of the failure
};

// Writes the record into the file (created when missing) as SettingsFileBytes says, through a
// temporary file that replaces it. A file that is there but is no plain file or cannot be read
// is left alone and the save fails.
SettingsSaveResult SaveGraphSettings(const std::string& fileName, bool transientMode,
                                     const GraphSettings& settings);

}  // namespace lcnet
