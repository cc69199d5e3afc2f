// Which presenter shows the graphs on this terminal. LCNET_GRAPHICS chooses when it is set
// (sixel, kitty, text or none); otherwise inside tmux or screen the text presenter is used
// (a multiplexer passes pixel graphics on unreliably, if at all), and elsewhere the terminal's
// answers to two queries decide: kitty graphics where the kitty query is answered OK (the
// picture is placed on exact cells and the terminal scales it), else sixel where the primary
// device attributes list 4, else text.
//
// The console sends GraphicsQueries once, reads what comes back for a short while and hands
// the replies here; this file does no input or output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/graphics_presenter.h"

namespace lcnet {

// What the environment says, as read from it (empty when a variable is not set).
struct GraphicsEnvironment {
  std::string graphics;  // LCNET_GRAPHICS
  std::string term;      // TERM
  std::string tmux;      // TMUX
  std::string sty;       // STY (screen)
};

// The terminal's replies to GraphicsQueries as received (escape sequences included; empty
// when nothing came in time).
struct GraphicsReplies {
  std::string kitty;              // the reply to the kitty graphics query
  std::string deviceAttributes;   // the primary device attributes reply
};

// The environment variables of this process.
GraphicsEnvironment ReadGraphicsEnvironment();

// The kind LCNET_GRAPHICS names; nothing when its value is not one of the four.
std::optional<GraphicsKind> ParseGraphicsKind(std::string_view value);

// True when the environment alone decides, so the terminal need not be asked.
bool GraphicsChosenWithoutQuery(const GraphicsEnvironment& environment);

// The queries to send: a kitty graphics query for a 1 x 1 image that is not kept, then the
// primary device attributes. Every terminal answers the second, so its reply (ending in 'c')
// marks the end of the answers: a terminal without kitty graphics says nothing to the first.
std::string_view GraphicsQueries();

// The id the kitty query carries, by which its reply is recognised.
constexpr int KittyQueryId = 31;

// True when the replies are complete: the device attributes reply has arrived.
bool GraphicsRepliesComplete(std::string_view received);

// Splits what the terminal sent after the queries into the two replies.
GraphicsReplies SplitGraphicsReplies(std::string_view received);

GraphicsKind ChooseGraphicsKind(const GraphicsEnvironment& environment,
                                const GraphicsReplies& replies);

}  // namespace lcnet
