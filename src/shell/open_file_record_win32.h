// The record of the Windows open-file dialog (GetOpenFileNameW), filled apart from the call
// that shows the dialog so that every field can be checked without a window system. The
// dialog is given UTF-16 texts; the path chosen comes back to the program as UTF-8.
#pragma once

#include <array>
#include <string_view>

#include <windows.h>

#include <commdlg.h>

#include "shell/shell.h"
#include "text/fixed_text.h"

namespace alocare::shell {

// A text the dialog is given: 260 UTF-16 characters.
using DialogText = std::array<wchar_t, 260>;

// The texts the dialog is given, rebuilt on every call. Each but the path is a NUL-terminated
// text, blank-padded after its NUL characters; the path field is the file name field of the
// dialog, NUL-filled after its text, into which the dialog writes the chosen path.
struct OpenFileInputs {
  DialogText initialDirectory;
  DialogText filterList;
  DialogText title;
  DialogText defaultExtension;
  DialogText path;
};

// The four filter rows (display text, then pattern), each part ended by a NUL character, and
// one more NUL after the last: 95 characters.
inline constexpr std::wstring_view kFilterList{
    L"Data Files (*.dat)\0*.dat\0"
    L"Text Files (*.txt)\0*.txt\0"
    L"Fortran Files\0*.f90;*.f\0"
    L"All files (*.*)\0*.*\0\0",
    95};

// The folder below the current directory that the dialog opens in; added even when the
// current directory already ends in a backslash (the root of a drive).
inline constexpr std::wstring_view kDataFolderSuffix = L"\\Dat\\";

inline constexpr std::wstring_view kDefaultExtension = L"dat";

// Fills `inputs` and `record` for one dialog:
// - the initial directory is `currentDirectory` + "\Dat\" + NUL; it is empty (a NUL first)
//   when `currentDirectory` is empty (it could not be obtained) or when the three together do
//   not fit in 260 characters;
// - the filter list is kFilterList; filter index 1, the first row;
// - the title is the characters of `title` before its first NUL byte, then a NUL;
// - the default extension is "dat";
// - the path field holds the characters of `path` before its first NUL byte (none when they
//   do not fit), NULs after them; lpstrFile is the path field with nMaxFile 260;
// - Flags OFN_PATHMUSTEXIST alone; no owner window, instance, custom filter, file title, hook
//   or template; lStructSize the size of this platform's OPENFILENAMEW (88 bytes is the 32-bit
//   record, which a 64-bit dialog refuses).
// The caller's texts are UTF-8, or code page 1250 where they are not well-formed UTF-8.
// `record` points into `inputs`, which must outlive its use; `path` is only read: it changes
// through storeChosenPath alone, once a path has been chosen.
void fillOpenFileRecord(const text::FixedText<80>& title, const PathText& path,
                        std::wstring_view currentDirectory, OpenFileInputs& inputs,
                        OPENFILENAMEW& record);

// Stores the path the dialog left in the path field of `inputs` in `path` as a NUL-terminated
// UTF-8 text. Every path of the field (259 UTF-16 units at most) fits `path`; false, with
// `path` left as it was, would mean a field without its NUL.
bool storeChosenPath(const OpenFileInputs& inputs, PathText& path);

}  // namespace alocare::shell
