#include "shell/open_file_record_win32.h"

#include <algorithm>
#include <string>

#include "shell/wide_text_win32.h"

namespace alocare::shell {

namespace {

// Stores `value`, a NUL and blanks after it in `target`; an empty text when `value` and its
// NUL do not fit.
void storeDialogText(DialogText& target, std::wstring_view value) {
  target.fill(L' ');
  if (value.size() + 1 > target.size()) value = {};
  std::copy(value.begin(), value.end(), target.begin());
  target[value.size()] = L'\0';
}

// The directory, its "\Dat\" and the NUL must all fit in the 260-character text; otherwise
// the dialog is better left to choose its own starting folder than given a cut path.
void storeInitialDirectory(DialogText& target, std::wstring_view currentDirectory) {
  if (currentDirectory.empty()) {
    storeDialogText(target, {});
    return;
  }
  storeDialogText(target, std::wstring(currentDirectory) + std::wstring(kDataFolderSuffix));
}

}  // namespace

void fillOpenFileRecord(const text::FixedText<80>& title, const PathText& path,
                        std::wstring_view currentDirectory, OpenFileInputs& inputs,
                        OPENFILENAMEW& record) {
  storeInitialDirectory(inputs.initialDirectory, currentDirectory);
  std::fill(inputs.filterList.begin(), inputs.filterList.end(), L' ');
  std::copy(kFilterList.begin(), kFilterList.end(), inputs.filterList.begin());
  storeDialogText(inputs.title, wideTextOf(text::beforeNul(title.view())));
  storeDialogText(inputs.defaultExtension, kDefaultExtension);
  inputs.path.fill(L'\0');
  const std::wstring proposed = wideTextOf(text::beforeNul(path.view()));
  if (proposed.size() < inputs.path.size()) {
    std::copy(proposed.begin(), proposed.end(), inputs.path.begin());
  }

  record = OPENFILENAMEW{};  // owner, instance, custom filter, hook, template and the rest 0
  record.lStructSize = sizeof(OPENFILENAMEW);
  record.hwndOwner = nullptr;
  record.lpstrFilter = inputs.filterList.data();
  record.nFilterIndex = 1;
  record.lpstrFile = inputs.path.data();
  record.nMaxFile = static_cast<DWORD>(inputs.path.size());
  record.lpstrInitialDir = inputs.initialDirectory.data();
  record.lpstrTitle = inputs.title.data();
  record.Flags = OFN_PATHMUSTEXIST;
  record.lpstrDefExt = inputs.defaultExtension.data();
}

bool storeChosenPath(const OpenFileInputs& inputs, PathText& path) {
  const std::wstring_view field(inputs.path.data(), inputs.path.size());
  const std::string chosen = utf8TextOf(field.substr(0, field.find(L'\0')));
  if (chosen.size() + 1 > path.chars.size()) return false;
  text::storeCString(path.span(), chosen);
  return true;
}

}  // namespace alocare::shell
