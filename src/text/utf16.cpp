#include "text/utf16.h"

namespace alocare::text {

ByteOrderMark byteOrderMarkOf(std::string_view start) {
  if (start.starts_with("\xEF\xBB\xBF")) return ByteOrderMark::kUtf8;
  if (start.starts_with("\xFF\xFE")) return ByteOrderMark::kUtf16LittleEndian;
  if (start.starts_with("\xFE\xFF")) return ByteOrderMark::kUtf16BigEndian;
  return ByteOrderMark::kNone;
}

std::int32_t byteOrderMarkSize(ByteOrderMark mark) {
  switch (mark) {
    case ByteOrderMark::kNone: return 0;
    case ByteOrderMark::kUtf8: return 3;
    case ByteOrderMark::kUtf16LittleEndian:
    case ByteOrderMark::kUtf16BigEndian: return 2;
  }
  return 0;
}

}  // namespace alocare::text
