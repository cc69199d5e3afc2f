// The graph settings file (.GRF) beside a ladder file: 40-byte settings records without header
// or trailer, at most one of the frequency kind and one of the transient kind, in the order in
// which the two kinds were first saved. The records are found in the file's bytes, and a save's
// bytes are made from them; the file itself is read and replaced by the file layer.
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

// Goes through the file's complete records in order and stops at the first of the current
// kind, which it puts into settings and returns true. False, settings untouched, when the
// bytes hold no complete record of that kind.
bool FindGraphSettings(std::string_view bytes, bool transientMode, GraphSettings& settings);

// The file's new bytes when `settings` is saved into a file that held `existing`: the record
// takes offset 0 when the first record is of the current kind or the file holds no complete
// record, offset 40 otherwise; every other byte stays.
std::string SettingsFileBytes(std::string_view existing, bool transientMode,
                              const GraphSettings& settings);

}  // namespace lcnet
