// lcnet --design TYPE --response R ...: a ladder designed from what the filter must do, written
// on standard output as the ladder file that F2 saves. It follows the batch skeleton's life
// (words read into options, the output written, any problem one line on standard error and
// exit code 2 with nothing on standard output) but reads no ladder file: the word after the
// command word is the filter family.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "model/design/filter_design.h"

namespace lcnet {

// words[0] is "--design". Throws BatchUsageError.
FilterRequest ParseDesignOptions(std::span<const std::string_view> words);

// The bytes of the ladder file of a design; throws BatchUsageError for a design that cannot
// be made.
std::string DesignedLadderFile(const FilterRequest& request);

int RunDesignCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

}  // namespace lcnet
