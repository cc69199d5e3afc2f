/*
 * Asks std::filesystem through its error_code overload, so a failure becomes an empty string
 * instead of an exception.
 */
#include "platform/current_directory.h"

#include <filesystem>
#include <system_error>

namespace lcnet {

std::string CurrentDirectory() {
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::current_path(error);
  return error ? std::string() : directory.string();
}

}  // namespace lcnet
