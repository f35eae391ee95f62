#include "shell/open_file_record_win32.h"

#include <string>

namespace alocare::shell {

namespace {

// The directory, its "\Dat\" and the NUL byte must all fit in the 260-byte text; otherwise
// the dialog is better left to choose its own starting folder than given a cut path.
void storeInitialDirectory(text::FixedText<260>& target, std::string_view currentDirectory) {
  const std::size_t needed = currentDirectory.size() + kDataFolderSuffix.size() + 1;
  if (currentDirectory.empty() || needed > target.chars.size()) {
    text::storeCString(target.span(), {});
    return;
  }
  text::storeCString(target.span(), std::string(currentDirectory) + std::string(kDataFolderSuffix));
}

}  // namespace

void fillOpenFileRecord(const text::FixedText<80>& title, text::FixedText<260>& path,
                        std::string_view currentDirectory, OpenFileInputs& inputs,
                        OPENFILENAMEA& record) {
  storeInitialDirectory(inputs.initialDirectory, currentDirectory);
  text::storeText(inputs.filterList.span(), kFilterList);
  text::storeCString(inputs.title.span(), text::beforeNul(title.view()));
  text::storeCString(inputs.defaultExtension.span(), kDefaultExtension);

  record = OPENFILENAMEA{};  // owner, instance, custom filter, hook, template and the rest 0
  record.lStructSize = sizeof(OPENFILENAMEA);
  record.hwndOwner = nullptr;
  record.lpstrFilter = inputs.filterList.chars.data();
  record.nFilterIndex = 1;
  record.lpstrFile = path.chars.data();
  record.nMaxFile = static_cast<DWORD>(path.chars.size());
  record.lpstrInitialDir = inputs.initialDirectory.chars.data();
  record.lpstrTitle = inputs.title.chars.data();
  record.Flags = OFN_PATHMUSTEXIST;
  record.lpstrDefExt = inputs.defaultExtension.chars.data();
}

}  // namespace alocare::shell
