// The ladder file name taken from the command line at start: CommandLineFileName, one of the
// file services.
#pragma once

#include "files/file_services.h"
