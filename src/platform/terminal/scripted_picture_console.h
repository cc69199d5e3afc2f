// A scripted console that shows its graphs through a real presenter, at the pace of a
// terminal console (picture_pacing.h), on a clock of the test's making: every test of the
// keyboard lets `keyTestUs` microseconds pass (the work between two tests, a column of a
// graph) and every byte sent `byteUs` (the terminal taking it). It keeps every byte the
// presenter sent, so that tests and benchmarks can weigh and decode what a terminal got.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/graphics_presenter.h"
#include "platform/graphics/picture_pacing.h"
#include "platform/terminal/scripted_console.h"

namespace lcnet {

class ScriptedPictureConsole : public ScriptedConsole {
 public:
  ScriptedPictureConsole(GraphicsKind kind, const TerminalSize& size, double keyTestUs, double byteUs = 0);

  void Present() override;
  bool KeyWaiting() override;
  std::int64_t ElapsedMs() const override;
  bool BeginGraphics(Raster& raster) override;
  void PresentGraphics() override;
  void PresentGraphicsWhenDue() override;
  void EndGraphics() override;

  GraphicsKind Kind() const { return kind_; }
  const TerminalSize& Size() const { return size_; }
  // Every byte the presenter sent, from the start of graph mode on.
  const std::string& Sent() const { return sent_; }
  // The number of images (whole pictures and changes) sent.
  int PicturesSent() const { return pictures_; }

 private:
  void Send(std::string bytes, bool paced);

  GraphicsKind kind_;
  TerminalSize size_;
  double keyTestUs_, byteUs_;
  double passedUs_ = 0;  // besides the scripted console's own time
  std::unique_ptr<GraphicsPresenter> presenter_;
  PicturePacing pacing_;
  std::string sent_;
  int pictures_ = 0;
};

}  // namespace lcnet
