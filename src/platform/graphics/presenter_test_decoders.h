// Decoders for the presenter tests, written from the protocols and independent of the
// presenters: a sixel painter that lays images on a canvas the way a terminal does, the
// decoder of Debian's libsixel (sixel2png) run on a stream, and a kitty graphics screen that
// keeps the images a stream transmits, places and deletes, and composes them.
#pragma once

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/pc_colours.h"
#include "platform/graphics/raster_scaling.h"

namespace lcnet::test {

// A pixel no image painted.
constexpr RgbColour Unpainted{1, 2, 3};

struct Canvas {
  int width = 0, height = 0;
  std::vector<RgbColour> rgb;
  Canvas() = default;
  Canvas(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h, Unpainted) {}
  RgbColour& At(int x, int y) { return rgb[static_cast<std::size_t>(y) * width + x]; }
  const RgbColour& At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// The PC colour an RGB value shows (within a rounding of a few levels), -1 for none.
inline int PcColourOf(const RgbColour& rgb) {
  for (int i = 0; i < 16; ++i) {
    const RgbColour& pc = PcPalette[static_cast<std::size_t>(i)];
    if (std::abs(pc.red - rgb.red) <= 3 && std::abs(pc.green - rgb.green) <= 3 &&
        std::abs(pc.blue - rgb.blue) <= 3) {
      return i;
    }
  }
  return -1;
}

// "" when the canvas shows exactly the colour indexes (width x height, row by row), else the
// first pixel that differs.
inline std::string CompareWithColours(const Canvas& canvas, const std::vector<std::uint8_t>& colours,
                                      int width, int height) {
  if (canvas.width != width || canvas.height != height) {
    return "canvas " + std::to_string(canvas.width) + "x" + std::to_string(canvas.height) +
           ", expected " + std::to_string(width) + "x" + std::to_string(height);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int shown = PcColourOf(canvas.At(x, y));
      const int wanted = colours[static_cast<std::size_t>(y) * width + x];
      if (shown != wanted) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
               std::to_string(shown) + ", expected " + std::to_string(wanted);
      }
    }
  }
  return "";
}

// The device control strings of a stream, each from ESC P to ESC \.
inline std::vector<std::string_view> SixelImages(std::string_view stream) {
  std::vector<std::string_view> images;
  for (std::size_t at = stream.find("\x1bP"); at != std::string_view::npos;
       at = stream.find("\x1bP", at + 2)) {
    const std::size_t end = stream.find("\x1b\\", at);
    if (end == std::string_view::npos) break;
    images.push_back(stream.substr(at, end + 2 - at));
  }
  return images;
}

// Paints every sixel image of the stream on the canvas from its top-left pixel; a sixel bit
// that is 0 leaves the pixel as it was (the images ask for a transparent background).
inline void PaintSixel(std::string_view stream, Canvas& canvas) {
  for (std::string_view image : SixelImages(stream)) {
    std::size_t at = image.find('q');
    if (at == std::string_view::npos) continue;
    ++at;
    std::map<int, RgbColour> registers;
    int colour = 0, x = 0, y = 0;
    auto number = [&]() {
      int n = 0;
      while (at < image.size() && image[at] >= '0' && image[at] <= '9') n = n * 10 + (image[at++] - '0');
      return n;
    };
    auto paint = [&](char sixel, int count) {
      const int bits = sixel - '?';
      for (int i = 0; i < count; ++i, ++x) {
        for (int k = 0; k < 6; ++k) {
          if ((bits >> k & 1) != 0 && x < canvas.width && y + k < canvas.height) {
            canvas.At(x, y + k) = registers[colour];
          }
        }
      }
    };
    while (at < image.size() && image[at] != '\x1b') {
      const char c = image[at++];
      if (c == '"') {
        number();
        while (at < image.size() && image[at] == ';') ++at, number();
      } else if (c == '#') {
        colour = number();
        if (at < image.size() && image[at] == ';') {
          ++at;
          number();  // the colour system, 2 (RGB) here
          int levels[3] = {};
          for (int& level : levels) {
            if (at < image.size() && image[at] == ';') ++at;
            level = number();
          }
          auto scale = [](int percent) { return static_cast<std::uint8_t>((percent * 255 + 50) / 100); };
          registers[colour] = RgbColour{scale(levels[0]), scale(levels[1]), scale(levels[2])};
        }
      } else if (c == '!') {
        const int count = number();
        if (at < image.size()) paint(image[at++], count);
      } else if (c == '$') {
        x = 0;
      } else if (c == '-') {
        x = 0;
        y += 6;
      } else if (c >= '?' && c <= '~') {
        paint(c, 1);
      }
    }
  }
}

// A PNG file as RGB pixels; an empty canvas when it cannot be read.
inline Canvas DecodePng(std::string_view file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) return Canvas{};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return Canvas{};
  }
  Canvas canvas(static_cast<int>(image.width), static_cast<int>(image.height));
  for (std::size_t i = 0; i < canvas.rgb.size(); ++i) {
    canvas.rgb[i] = RgbColour{buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]};
  }
  return canvas;
}

inline bool HaveSixelDecoder() { return std::system("command -v sixel2png >/dev/null 2>&1") == 0; }

// The first sixel image of the stream as libsixel's sixel2png decodes it.
inline Canvas DecodeWithLibsixel(std::string_view stream) {
  const std::vector<std::string_view> images = SixelImages(stream);
  if (images.empty()) return Canvas{};
  char input[] = "/tmp/lcnet_sixel_XXXXXX";
  const int fd = mkstemp(input);
  if (fd < 0) return Canvas{};
  ::close(fd);
  const std::string output = std::string(input) + ".png";
  std::ofstream(input, std::ios::binary) << images.front();
  const std::string command = "sixel2png -i " + std::string(input) + " -o " + output + " 2>/dev/null";
  Canvas canvas;
  if (std::system(command.c_str()) == 0) {
    std::ifstream file(output, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    canvas = DecodePng(bytes.str());
  }
  std::remove(input);
  std::remove(output.c_str());
  return canvas;
}

inline std::string DecodeBase64(std::string_view text) {
  std::string bytes;
  unsigned value = 0;
  int bits = 0;
  for (const char c : text) {
    int digit;
    if (c >= 'A' && c <= 'Z') digit = c - 'A';
    else if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
    else if (c >= '0' && c <= '9') digit = c - '0' + 52;
    else if (c == '+') digit = 62;
    else if (c == '/') digit = 63;
    else continue;
    value = value << 6 | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>(value >> bits & 0xFF);
    }
  }
  return bytes;
}

// The images a kitty graphics stream leaves on a terminal of the given cells.
class KittyScreen {
 public:
  struct Image {
    std::uint32_t id = 0;
    int column = 0, row = 0, columns = 0, rows = 0, z = 0;
    Canvas pixels;
  };

  KittyScreen(int columns, int rows, PixelSize cell) : columns_(columns), rows_(rows), cell_(cell) {}

  // Applies the stream; false (with Error()) on a command it does not understand.
  bool Apply(std::string_view stream) {
    std::size_t at = 0;
    while (at < stream.size()) {
      if (stream.compare(at, 2, "\x1b[") == 0) {
        std::size_t end = at + 2;
        while (end < stream.size() && !(stream[end] >= '@' && stream[end] <= '~')) ++end;
        if (end >= stream.size()) return Fail("unfinished control sequence");
        if (stream[end] == 'H') {
          int row = 1, column = 1;
          std::sscanf(std::string(stream.substr(at + 2, end - at - 2)).c_str(), "%d;%d", &row, &column);
          cursorRow_ = row - 1;
          cursorColumn_ = column - 1;
        }
        at = end + 1;
      } else if (stream.compare(at, 3, "\x1b_G") == 0) {
        const std::size_t end = stream.find("\x1b\\", at);
        if (end == std::string_view::npos) return Fail("unfinished graphics command");
        if (!Command(stream.substr(at + 3, end - at - 3))) return false;
        at = end + 2;
      } else if (stream[at] == '\x1b') {
        return Fail("unexpected escape");
      } else {
        ++at;
      }
    }
    return true;
  }

  const std::vector<Image>& Images() const { return images_; }
  const std::string& Error() const { return error_; }

  // The window's pixels as the images, drawn in order of z, cover them.
  Canvas Compose() const {
    Canvas canvas(columns_ * cell_.width, rows_ * cell_.height);
    std::vector<const Image*> order;
    for (const Image& image : images_) order.push_back(&image);
    std::stable_sort(order.begin(), order.end(), [](const Image* a, const Image* b) { return a->z < b->z; });
    for (const Image* image : order) {
      const int width = image->columns * cell_.width, height = image->rows * cell_.height;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const int cx = image->column * cell_.width + x, cy = image->row * cell_.height + y;
          if (cx >= canvas.width || cy >= canvas.height || image->pixels.width == 0) continue;
          canvas.At(cx, cy) = image->pixels.At(x * image->pixels.width / width,
                                               y * image->pixels.height / height);
        }
      }
    }
    return canvas;
  }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool Command(std::string_view command) {
    const std::size_t semicolon = command.find(';');
    const std::string_view keys = command.substr(0, semicolon);
    const std::string_view payload = semicolon == std::string_view::npos ? std::string_view() : command.substr(semicolon + 1);
    std::map<std::string, std::string> values;
    for (std::size_t at = 0; at < keys.size();) {
      const std::size_t comma = std::min(keys.find(',', at), keys.size());
      const std::string_view pair = keys.substr(at, comma - at);
      const std::size_t equals = pair.find('=');
      if (equals != std::string_view::npos) values[std::string(pair.substr(0, equals))] = pair.substr(equals + 1);
      at = comma + 1;
    }
    if (pending_) {
      // A continuation: only the chunk's data and whether more follow count.
      data_ += payload;
      if (values["m"] == "1") return true;
      pending_ = false;
      values = pendingKeys_;
    } else if (values["m"] == "1") {
      pending_ = true;
      pendingKeys_ = values;
      data_ = payload;
      return true;
    } else {
      data_ = payload;
    }
    const std::string action = values.count("a") != 0 ? values["a"] : "t";
    if (action == "d") {
      const std::string what = values.count("d") != 0 ? values["d"] : "a";
      if (what == "A" || what == "a") {
        images_.clear();
      } else if (what == "I" || what == "i") {
        const std::uint32_t id = static_cast<std::uint32_t>(std::stoul(values["i"]));
        std::erase_if(images_, [&](const Image& image) { return image.id == id; });
      } else {
        return Fail("delete " + what);
      }
      return true;
    }
    if (action != "T") return Fail("action " + action);
    if (values["f"] != "100") return Fail("format " + values["f"]);
    Image image;
    image.id = static_cast<std::uint32_t>(std::stoul(values["i"]));
    image.column = cursorColumn_;
    image.row = cursorRow_;
    image.columns = std::stoi(values["c"]);
    image.rows = std::stoi(values["r"]);
    image.z = values.count("z") != 0 ? std::stoi(values["z"]) : 0;
    image.pixels = DecodePng(DecodeBase64(data_));
    if (image.pixels.width == 0) return Fail("unreadable PNG");
    std::erase_if(images_, [&](const Image& shown) { return shown.id == image.id; });
    images_.push_back(std::move(image));
    return true;
  }

  int columns_, rows_;
  PixelSize cell_;
  int cursorColumn_ = 0, cursorRow_ = 0;
  std::vector<Image> images_;
  bool pending_ = false;
  std::map<std::string, std::string> pendingKeys_;
  std::string data_;
  std::string error_;
};

}  // namespace lcnet::test
