#include "shell/wide_text_win32.h"

#include <windows.h>

#include "text/utf8.h"

namespace alocare::shell {

namespace {

constexpr UINT kCentralEuropeanCodePage = 1250;

// The UTF-16 text of `bytes` in `codePage`; false when the call fails.
bool convert(UINT codePage, std::string_view bytes, std::wstring& text) {
  const int size = static_cast<int>(bytes.size());
  const int needed = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  if (needed <= 0) return false;
  text.assign(static_cast<std::size_t>(needed), L'\0');
  return ::MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), needed) == needed;
}

}  // namespace

std::wstring wideTextOf(std::string_view bytes) {
  std::wstring text;
  if (bytes.empty()) return text;
  // Well-formed UTF-8 is judged by the program's one test of it, as every other text is.
  if (text::isWellFormedUtf8(bytes) && convert(CP_UTF8, bytes, text)) return text;
  if (convert(kCentralEuropeanCodePage, bytes, text)) return text;
  // Not reached with the code page tables of Windows and Wine; byte for character rather
  // than nothing.
  text.clear();
  for (const char byte : bytes) {
    text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
  }
  return text;
}

std::string utf8TextOf(std::wstring_view text) {
  std::string bytes;
  if (text.empty()) return bytes;
  const int size = static_cast<int>(text.size());
  const int needed =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return bytes;
  bytes.assign(static_cast<std::size_t>(needed), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

}  // namespace alocare::shell
