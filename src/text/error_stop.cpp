#include "text/error_stop.h"

namespace alocare::text {

namespace {

std::string where(const Place& place) {
  std::string text = place.name;
  if (place.line > 0) text += ", linia " + std::to_string(place.line);
  return text;
}

}  // namespace

void throwInputError(const Place& place, std::string_view expected, std::string_view found) {
  throw ErrorStop("Eroare de intrare: " + where(place) + ": se astepta " + std::string(expected) +
                  ", s-a gasit " + std::string(found) + ".");
}

void throwOutputError(const Place& place, std::string_view what) {
  throw ErrorStop("Eroare de iesire: " + where(place) + ": " + std::string(what) + ".");
}

void throwInternalError(std::string_view what) {
  throw ErrorStop("Eroare interna: " + std::string(what) + ".");
}

std::string quoted(std::string_view found) {
  constexpr std::size_t kShownBytes = 40;
  std::string text = "'";
  for (std::size_t i = 0; i < found.size() && i < kShownBytes; ++i) {
    const auto byte = static_cast<unsigned char>(found[i]);
    text += byte < 32 || byte == 127 ? '?' : found[i];
  }
  if (found.size() > kShownBytes) text += "...";
  return text + "'";
}

}  // namespace alocare::text
