/*
 * Builds the text of every error stop and throws it as ErrorStop. Each public thrower composes its
 * detail and passes it, with a kind prefix, to stop. stop joins the kind, the place and the
 * detail, then ends the text with a period. Create, open, refusal and internal errors pass an
 * empty place, so where() adds nothing to their text.
 */
#include "text/error_stop.h"

namespace alocare::text {

namespace {

// "<name>, linia <n>: ", or less; nothing for a place with no name.
std::string where(const Place& place) {
  if (place.name.empty()) return {};
  std::string text = place.name;
  // A line of 0 is left out: {"consola", 0} gives "consola: " and {"consola", 3} gives "consola,
  // linia 3: ".
  if (place.line > 0) text += ", linia " + std::to_string(place.line);
  return text + ": ";
}

[[noreturn]] void stop(std::string_view kind, const Place& place, std::string_view what) {
  std::string text(kind);
  text += where(place);
  text += what;
  text += '.';
  throw ErrorStop(text);
}

}  // namespace

void throwInputError(const Place& place, std::string_view expected, std::string_view found) {
  std::string what = "se astepta ";
  what += expected;
  what += ", s-a gasit ";
  what += found;
  stop("Eroare de intrare: ", place, what);
}

void throwInputError(const Place& place, std::string_view what) {
  stop("Eroare de intrare: ", place, what);
}

void throwOutputError(const Place& place, std::string_view what) {
  stop("Eroare de iesire: ", place, what);
}

void throwCreateError(std::string_view kind, std::string_view name, std::string_view reason) {
  std::string what = "fisierul ";
  what += kind;
  what += " '";
  what += name;
  what += "' nu poate fi creat: ";
  what += reason;
  stop("Eroare la creare: ", {}, what);
}

void throwOpenError(std::string_view what) { stop("Eroare la deschidere: ", {}, what); }

// The refused text becomes the kind prefix itself: throwRefusal("Numar refuzat", "x") gives "Numar
// refuzat: x.".
void throwRefusal(std::string_view refused, std::string_view why) {
  std::string kind(refused);
  kind += ": ";
  stop(kind, {}, why);
}

void throwInternalError(std::string_view what) { stop("Eroare interna: ", {}, what); }

std::string quoted(std::string_view found, std::size_t shownBytes) {
  std::string text = "'";
  for (std::size_t i = 0; i < found.size() && i < shownBytes; ++i) {
    const auto byte = static_cast<unsigned char>(found[i]);
    // Bytes below 32 and DEL show as '?'; bytes of 128 and above are copied as they are.
    text += byte < 32 || byte == 127 ? '?' : found[i];
  }
  // A 45-byte value with shownBytes of 40 shows its first 40 bytes followed by "...".
  if (found.size() > shownBytes) text += "...";
  return text + "'";
}

}  // namespace alocare::text
