// The file name and directory dialog: returns only with a usable LadderFileName.
#pragma once

namespace lcnet {

void FileDialog();

}  // namespace lcnet
