/*
 * Encodes a raster as PNG bytes and saves them through a SaveFile, with one shared writer behind
 * both picture kinds. The encoders signal failure by an empty string.
 */
#include "app/png_file.h"

#include <cerrno>

#include "model/save_file.h"
#include "platform/png_image.h"

namespace lcnet {

namespace {

bool WritePicture(const std::string& path, const std::string& png, int* systemError) {
  // Stands when the picture is empty and no file is ever opened.
  int error = EINVAL;
  bool written = false;
  if (!png.empty()) {
    SaveFile file;
    // The chain stops at the first failure, so Commit runs only after a complete write.
    written = file.Open(path) && file.Write(png) && file.Commit();
    error = file.SystemError();
  }
  if (systemError != nullptr) *systemError = written ? 0 : error;
  return written;
}

}  // namespace

bool WriteRasterPngFile(const std::string& path, const Raster& raster, int* systemError) {
  return WritePicture(path, EncodeRasterPng(raster), systemError);
}

bool WritePagePngFile(const std::string& path, const Raster& page, int* systemError) {
  return WritePicture(path, EncodePagePng(page), systemError);
}

}  // namespace lcnet
