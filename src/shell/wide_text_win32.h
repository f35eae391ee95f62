// The program's text as the wide-character Windows calls take it, and back. The program keeps
// its text as bytes: UTF-8, or Windows-1250 in a text that is not well-formed UTF-8 (a group
// file saved in the ANSI code page of Central Europe). Paths handed to the kernel, the open-file
// dialog and a real console are UTF-16; what comes back from them is made UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace alocare::shell {

// The UTF-16 text of `bytes`: read as UTF-8 when they are well-formed UTF-8, otherwise as code
// page 1250, so that every byte stands for one character and nothing is refused. ASCII is the
// same either way; the empty text gives the empty text.
std::wstring wideTextOf(std::string_view bytes);

// The UTF-8 text of the UTF-16 `text`. A lone surrogate (which no typed text holds) becomes
// U+FFFD.
std::string utf8TextOf(std::wstring_view text);

}  // namespace alocare::shell
