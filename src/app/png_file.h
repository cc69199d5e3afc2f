// The PNG pictures of the batch commands as files: the graph screen in the PC colours, or the
// printed page one pixel a dot. The bytes go through a temporary file beside the target, which
// takes its place only when all of them are written, so a failure leaves no new file.
#pragma once

#include <string>

#include "platform/raster.h"

namespace lcnet {

// False when the picture cannot be made or the file cannot be written; systemError (when
// given) is then the reason as an errno value (EINVAL for a picture that could not be made).
bool WriteRasterPngFile(const std::string& path, const Raster& raster, int* systemError = nullptr);
bool WritePagePngFile(const std::string& path, const Raster& page, int* systemError = nullptr);

}  // namespace lcnet
