// The values of one transfer: items written (integers, and texts at their declared length) and
// targets read into (integers, and texts of a declared length).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "text/fixed_text.h"

namespace alocare::text {

struct Item {
  Item(std::int32_t value) : isText(false), integer(value) {}
  Item(std::string_view chars) : isText(true), text(chars) {}
  Item(const char* chars) : isText(true), text(chars) {}
  template <std::int32_t Length>
  Item(const FixedText<Length>& fixed) : isText(true), text(fixed.view()) {}

  bool isText;
  std::int32_t integer = 0;
  std::string_view text;  // all of it is written: its size is its declared length
};

struct Target {
  Target(std::int32_t& value) : integer(&value) {}
  Target(std::span<char> chars) : text(chars) {}
  template <std::int32_t Length>
  Target(FixedText<Length>& fixed) : text(fixed.span()) {}

  std::int32_t* integer = nullptr;  // null for a text target
  std::span<char> text;
};

}  // namespace alocare::text
