/*
 * Picks the way graphs are shown from four environment variables and the terminal's replies, and
 * builds the matching presenter. A caller reads the environment and, unless that already decides,
 * sends the queries, gathers bytes until the replies are complete, splits them and passes both
 * parts to ChooseGraphicsKind. The parsers look for escape sequences anywhere in the bytes, so a
 * key typed before a reply is skipped. Nothing but the constant query text is kept between calls.
 */
#include "platform/graphics/graphics_choice.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/graphics/kitty_presenter.h"
#include "platform/graphics/sixel_presenter.h"
#include "platform/graphics/text_presenter.h"

namespace lcnet {
namespace {

// An unset variable and an empty one give the same empty text. The null test is needed because a
// std::string must not be built from a null pointer.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// TERM is tested too because it can reach a place where TMUX and STY do not, such as a remote
// shell. The prefix test also takes in names like screen.xterm-256color.
bool InsideMultiplexer(const GraphicsEnvironment& environment) {
  const std::string_view term = environment.term;
  return !environment.tmux.empty() || !environment.sty.empty() || term.starts_with("screen") ||
         term.starts_with("tmux");
}

// The kitty reply: ESC _ G keys ; message ESC \, with the query's id among the keys.
bool KittyAnswered(std::string_view reply) {
  const std::size_t start = reply.find("\x1b_G");
  if (start == std::string_view::npos) return false;
  reply.remove_prefix(start + 3);
  const std::size_t end = reply.find("\x1b\\");
  if (end == std::string_view::npos) return false;
  reply = reply.substr(0, end);
  const std::size_t semicolon = reply.find(';');
  if (semicolon == std::string_view::npos) return false;
  const std::string_view keys = reply.substr(0, semicolon);
  const std::string id = "i=" + std::to_string(KittyQueryId);
  bool idFound = false;
  // Compares whole keys between commas, so i=310 does not pass for i=31. The last key has no comma
  // after it: comma becomes keys.size(), and at then steps past it and ends the loop.
  for (std::size_t at = 0; at <= keys.size();) {
    const std::size_t comma = std::min(keys.find(',', at), keys.size());
    if (keys.substr(at, comma - at) == id) idFound = true;
    at = comma + 1;
  }
  // The message must be exactly OK, so an error reply with the right id still counts as no kitty
  // graphics.
  return idFound && reply.substr(semicolon + 1) == "OK";
}

// The primary device attributes reply, ESC [ ? Ps ; ... c, within what arrived: its start
// and its length (npos when it is not all there).
std::pair<std::size_t, std::size_t> FindDeviceAttributes(std::string_view received) {
  // Other terminal reports can begin with the same three bytes, so a start that does not run
  // through digits and semicolons to a c is passed over and the search goes on behind it.
  for (std::size_t start = received.find("\x1b[?"); start != std::string_view::npos;
       start = received.find("\x1b[?", start + 1)) {
    std::size_t end = start + 3;
    while (end < received.size() && (std::isdigit(static_cast<unsigned char>(received[end])) != 0 ||
                                     received[end] == ';')) {
      ++end;
    }
    // When the bytes stop before the c, end equals the size and nothing is found, so a reply cut
    // short counts as not yet arrived.
    if (end < received.size() && received[end] == 'c') return {start, end + 1 - start};
  }
  return {std::string_view::npos, 0};
}

// Sixel graphics: 4 among the device attributes.
bool SixelReported(std::string_view reply) {
  const auto [start, length] = FindDeviceAttributes(reply);
  if (start == std::string_view::npos) return false;
  // Three bytes of introducer and the final c are cut off: ESC [ ? 62;4c has length 8, which
  // leaves the 4 characters 62;4. The shortest match has length 4, so the subtraction cannot wrap.
  const std::string_view parameters = reply.substr(start + 3, length - 4);
  for (std::size_t at = 0; at <= parameters.size();) {
    const std::size_t semicolon = std::min(parameters.find(';', at), parameters.size());
    // The whole parameter must match, so 42 or 14 does not count as 4.
    if (parameters.substr(at, semicolon - at) == "4") return true;
    at = semicolon + 1;
  }
  return false;
}

}  // namespace

GraphicsEnvironment ReadGraphicsEnvironment() {
  // The values fill GraphicsEnvironment by position, so their order must follow its fields.
  return {Variable("LCNET_GRAPHICS"), Variable("TERM"), Variable("TMUX"), Variable("STY")};
}

std::optional<GraphicsKind> ParseGraphicsKind(std::string_view value) {
  if (value == "sixel") return GraphicsKind::Sixel;
  if (value == "kitty") return GraphicsKind::Kitty;
  if (value == "text") return GraphicsKind::Text;
  if (value == "none") return GraphicsKind::None;
  return std::nullopt;
}

// These are the same two tests that ChooseGraphicsKind makes first, so when this is true the
// replies may stay empty without changing the choice. Keep the two in step.
bool GraphicsChosenWithoutQuery(const GraphicsEnvironment& environment) {
  return ParseGraphicsKind(environment.graphics).has_value() || InsideMultiplexer(environment);
}

std::string_view GraphicsQueries() {
  // Static, because the returned view points into this string and must outlive the call.
  static const std::string queries =
      "\x1b_Gi=" + std::to_string(KittyQueryId) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";
  return queries;
}

bool GraphicsRepliesComplete(std::string_view received) {
  return FindDeviceAttributes(received).first != std::string_view::npos;
}

GraphicsReplies SplitGraphicsReplies(std::string_view received) {
  GraphicsReplies replies;
  const std::size_t kitty = received.find("\x1b_G");
  if (kitty != std::string_view::npos) {
    const std::size_t end = received.find("\x1b\\", kitty);
    // The 2 takes in the closing ESC \. A reply without its end is kept up to the last byte
    // received, and KittyAnswered then refuses it.
    replies.kitty = received.substr(kitty, end == std::string_view::npos ? end : end + 2 - kitty);
  }
  const auto [start, length] = FindDeviceAttributes(received);
  if (start != std::string_view::npos) replies.deviceAttributes = received.substr(start, length);
  return replies;
}

std::unique_ptr<GraphicsPresenter> MakeGraphicsPresenter(GraphicsKind kind) {
  switch (kind) {
    case GraphicsKind::Sixel: return std::make_unique<SixelPresenter>();
    case GraphicsKind::Kitty: return std::make_unique<KittyPresenter>();
    case GraphicsKind::Text: return std::make_unique<TextPresenter>();
    case GraphicsKind::None: break;
  }
  return nullptr;
}

GraphicsKind ChooseGraphicsKind(const GraphicsEnvironment& environment,
                                const GraphicsReplies& replies) {
  // The order of the tests is the precedence, so a named kind wins even inside a multiplexer. None
  // can come only from here; empty replies fail both parsers and end in Text.
  if (const auto chosen = ParseGraphicsKind(environment.graphics)) return *chosen;
  if (InsideMultiplexer(environment)) return GraphicsKind::Text;
  if (KittyAnswered(replies.kitty)) return GraphicsKind::Kitty;
  if (SixelReported(replies.deviceAttributes)) return GraphicsKind::Sixel;
  return GraphicsKind::Text;
}

}  // namespace lcnet
