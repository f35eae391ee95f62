// The record of the Windows open-file dialog (GetOpenFileNameA), filled apart from the call
// that shows the dialog so that every field can be checked without a window system.
// Callers may rely on: the texts the record points to live in an OpenFileInputs that the
// caller keeps alive while the dialog is shown; the caller's path buffer is handed over as it
// is, neither cleared nor changed.
#pragma once

#include <string_view>

#include <windows.h>

#include <commdlg.h>

#include "text/fixed_text.h"

namespace alocare::shell {

// The texts the dialog is given, rebuilt on every call: each a NUL-terminated text of 260
// characters, blank-padded after its NUL bytes.
struct OpenFileInputs {
  text::FixedText<260> initialDirectory;
  text::FixedText<260> filterList;
  text::FixedText<260> title;
  text::FixedText<260> defaultExtension;
};

// The four filter rows (display text, then pattern), each part ended by a NUL byte, and one
// more NUL byte after the last: 95 bytes.
inline constexpr std::string_view kFilterList{
    "Data Files (*.dat)\0*.dat\0"
    "Text Files (*.txt)\0*.txt\0"
    "Fortran Files\0*.f90;*.f\0"
    "All files (*.*)\0*.*\0\0",
    95};

// The folder below the current directory that the dialog opens in; added even when the
// current directory already ends in a backslash (the root of a drive).
inline constexpr std::string_view kDataFolderSuffix = "\\Dat\\";

inline constexpr std::string_view kDefaultExtension = "dat";

// Fills `inputs` and `record` for one dialog:
// - the initial directory is `currentDirectory` + "\Dat\" + NUL; it is empty (a NUL first)
//   when `currentDirectory` is empty (it could not be obtained) or when the three together do
//   not fit in 260 bytes;
// - the filter list is kFilterList; filter index 1, the first row;
// - the title is the characters of `title` before its first NUL byte, then a NUL;
// - the default extension is "dat";
// - lpstrFile is `path` with nMaxFile 260; Flags OFN_PATHMUSTEXIST alone; no owner window,
//   instance, custom filter, file title, hook or template; lStructSize the size of this
//   platform's OPENFILENAMEA (88 bytes is the 32-bit record, which a 64-bit dialog refuses).
// `record` points into `inputs` and `path`, which must outlive its use.
void fillOpenFileRecord(const text::FixedText<80>& title, text::FixedText<260>& path,
                        std::string_view currentDirectory, OpenFileInputs& inputs,
                        OPENFILENAMEA& record);

}  // namespace alocare::shell
