/*
 * Decides whether a paced present may send, from the time of the last send and the bytes spent
 * since the last forced one.
 */
#include "platform/graphics/picture_pacing.h"

#include <algorithm>
#include <cmath>

namespace lcnet {

std::optional<std::int64_t> PicturePacing::WaitMs(std::size_t spent, std::size_t whole) {
  const double share = static_cast<double>(spent) / static_cast<double>(std::max<std::size_t>(whole, 1));
  if (share >= 2) return std::nullopt;
  if (share <= 0.5) return PictureIntervalMs;
  // With 3000 of 4000 bytes spent the share is 0.75, so the wait is 16 * 2^2 = 64 ms.
  return static_cast<std::int64_t>(std::ceil(static_cast<double>(PictureIntervalMs) * std::exp2(8 * (share - 0.5))));
}

bool PicturePacing::Due(std::int64_t nowMs, const std::function<std::size_t()>& wholeBytes) {
  if (!sent_) return true;
  if (nowMs - sentMs_ < PictureIntervalMs) return false;
  if (spent_ == 0) return true;
  // Kept until SentForced clears it, even if the picture changes meanwhile.
  if (!whole_) whole_ = wholeBytes();
  const std::optional<std::int64_t> wait = WaitMs(spent_, *whole_);
  return wait && nowMs - sentMs_ >= *wait;
}

void PicturePacing::SentPaced(std::int64_t nowMs, std::size_t bytes) {
  if (bytes == 0) return;
  sent_ = true;
  sentMs_ = nowMs;
  spent_ += bytes;
}

void PicturePacing::SentForced(std::int64_t nowMs, std::size_t bytes) {
  spent_ = 0;
  whole_.reset();
  // An empty send ends the drawing but leaves the clock alone.
  if (bytes == 0) return;
  sent_ = true;
  sentMs_ = nowMs;
}

}  // namespace lcnet
