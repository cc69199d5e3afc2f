// Moving screen areas cell by cell.
#pragma once

namespace lcnet {

// Copies the cells of the rectangle (screen columns and rows, corners included) to the
// same-sized rectangle at the destination; overlapping rectangles move correctly.
// Rectangles out of order or not on the screen are ignored.
void MoveScreenRect(int left, int top, int right, int bottom, int destinationLeft,
                    int destinationTop);

}  // namespace lcnet
