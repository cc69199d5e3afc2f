// How often a pixel picture's changes go out while a graph is drawn. A graph is drawn column
// by column with a test of the keyboard after each column (and progress presents between);
// if each sent what changed, the graph would go out as hundreds of small images, each costing
// the terminal far more than its few pixels. So these paced presents send the changes only
// when PictureIntervalMs has passed since the picture was last sent, and the changes gather in
// the raster meanwhile. A drawing that lasts long (a slow computation, a slow terminal) would
// still send an image every interval without end; so once its paced images have cost half the
// bytes of the whole picture, each further eighth of the picture's bytes doubles the wait, and
// at two whole pictures they stop until the drawing ends. A forced present (every key wait)
// sends everything and ends the drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace lcnet {

class PicturePacing {
 public:
  // 1/60 s in whole milliseconds, the clock's unit.
  static constexpr std::int64_t PictureIntervalMs = 1000 / 60;

  // True when a paced present at nowMs may send the picture's changes. `wholeBytes` gives the
  // bytes of the whole picture as it is now; it is asked only when the paced images have cost
  // something, at most once a drawing, as it costs as much as sending the picture.
  bool Due(std::int64_t nowMs, const std::function<std::size_t()>& wholeBytes);
  // The wait after the last send before a paced present may send again, when the paced images
  // of the drawing have cost `spent` bytes and the whole picture costs `whole` (none when they
  // may not send again in this drawing).
  static std::optional<std::int64_t> WaitMs(std::size_t spent, std::size_t whole);

  // A paced present sent `bytes` at nowMs.
  void SentPaced(std::int64_t nowMs, std::size_t bytes);
  // A forced present (or a whole picture) sent `bytes` at nowMs: a new drawing begins.
  void SentForced(std::int64_t nowMs, std::size_t bytes);

 private:
  bool sent_ = false;
  std::int64_t sentMs_ = 0;
  std::size_t spent_ = 0;  // by the paced presents of this drawing
  std::optional<std::size_t> whole_;
};

}  // namespace lcnet
