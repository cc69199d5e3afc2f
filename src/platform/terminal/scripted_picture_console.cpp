/*
 * Sends a scripted program's graphs through a presenter and charges virtual time for the traffic.
 * BeginGraphics sends the whole picture and later presents send changes, all through Send, which
 * adds up the cost and informs the pacing. This time gathers in passedUs_, apart from the script's
 * clock, so it uses up no idle steps.
 */
#include "platform/terminal/scripted_picture_console.h"

#include <utility>

namespace lcnet {

ScriptedPictureConsole::ScriptedPictureConsole(GraphicsKind kind, const TerminalSize& size, double keyTestUs,
                                               double byteUs)
    : kind_(kind), size_(size), keyTestUs_(keyTestUs), byteUs_(byteUs) {}

void ScriptedPictureConsole::Present() {
  if (InGraphics()) {
    PresentGraphics();
  } else {
    ScriptedConsole::Present();
  }
}

bool ScriptedPictureConsole::KeyWaiting() {
  passedUs_ += keyTestUs_;
  if (InGraphics()) PresentGraphicsWhenDue();
  return ScriptedConsole::KeyWaiting();
}

std::int64_t ScriptedPictureConsole::ElapsedMs() const {
  return ScriptedConsole::ElapsedMs() + static_cast<std::int64_t>(passedUs_ / 1000);
}

bool ScriptedPictureConsole::BeginGraphics(Raster& raster) {
  if (!ScriptedConsole::BeginGraphics(raster)) return false;
  presenter_ = MakeGraphicsPresenter(kind_);
  // The whole picture sent next covers all changes so far, so they are dropped here.
  raster.TakeChanged();
  Send(presenter_->PresentAll(raster, size_), false);
  return true;
}

void ScriptedPictureConsole::PresentGraphics() {
  ScriptedConsole::PresentGraphics();
  if (!InGraphics()) return;
  Raster& raster = *GraphicsRaster();
  Send(presenter_->PresentChange(raster, raster.TakeChanged(), size_), false);
}

void ScriptedPictureConsole::PresentGraphicsWhenDue() {
  if (!InGraphics() || !GraphicsRaster()->HasChanged()) return;
  if (kind_ == GraphicsKind::Text) {
    PresentGraphics();
    return;
  }
  // Measured with a new presenter, so that presenter_ keeps its state.
  const auto wholeBytes = [this] { return MakeGraphicsPresenter(kind_)->PresentAll(*GraphicsRaster(), size_).size(); };
  if (!pacing_.Due(ElapsedMs(), wholeBytes)) return;
  ScriptedConsole::PresentGraphics();
  Raster& raster = *GraphicsRaster();
  Send(presenter_->PresentChange(raster, raster.TakeChanged(), size_), true);
}

void ScriptedPictureConsole::EndGraphics() {
  // These bytes are kept but cost no time and count as no picture.
  if (InGraphics()) sent_ += presenter_->Clear(size_);
  presenter_.reset();
  ScriptedConsole::EndGraphics();
}

void ScriptedPictureConsole::Send(std::string bytes, bool paced) {
  if (!bytes.empty()) ++pictures_;
  // Charged first, so the pacing gets the time at which the bytes were taken: 1000 bytes at 2
  // microseconds add 2 ms.
  passedUs_ += byteUs_ * static_cast<double>(bytes.size());
  if (paced) {
    pacing_.SentPaced(ElapsedMs(), bytes.size());
  } else {
    pacing_.SentForced(ElapsedMs(), bytes.size());
  }
  sent_ += bytes;
}

}  // namespace lcnet
