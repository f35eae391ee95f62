#include "shell/open_file_record_win32.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace alocare::shell {
namespace {

// The first `size` bytes a text field of the record points to.
std::string_view bytesAt(const char* text, std::size_t size) { return {text, size}; }

text::FixedText<80> titleOf(std::string_view title) {
  text::FixedText<80> text;
  text::storeCString(text.span(), title);
  return text;
}

struct Filled {
  OpenFileInputs inputs;
  OPENFILENAMEA record;
  text::FixedText<260> path;
};

// Fills the record for "Selecteza Fisierul Grupei" with a path buffer of zero bytes, as the
// run hands it over.
void fill(Filled& filled, std::string_view currentDirectory) {
  filled.path.chars.fill('\0');
  fillOpenFileRecord(titleOf("Selecteza Fisierul Grupei"), filled.path, currentDirectory,
                     filled.inputs, filled.record);
}

TEST(OpenFileRecord, FieldsOfTheRecord) {
  Filled filled;
  fill(filled, "C:\\Users\\prof\\alocare");
  const OPENFILENAMEA& record = filled.record;
  // The size of this platform's record: 88 bytes on 32-bit Windows, 152 on 64-bit.
  EXPECT_EQ(record.lStructSize, sizeof(void*) == 8 ? 152u : 88u);
  EXPECT_EQ(record.lStructSize, sizeof(OPENFILENAMEA));
  EXPECT_EQ(record.hwndOwner, nullptr);
  EXPECT_EQ(record.hInstance, nullptr);
  EXPECT_EQ(record.lpstrCustomFilter, nullptr);
  EXPECT_EQ(record.nMaxCustFilter, 0u);
  EXPECT_EQ(record.nFilterIndex, 1u);
  EXPECT_EQ(record.lpstrFile, filled.path.chars.data());
  EXPECT_EQ(record.nMaxFile, 260u);
  EXPECT_EQ(record.lpstrFileTitle, nullptr);
  EXPECT_EQ(record.nMaxFileTitle, 0u);
  EXPECT_EQ(record.Flags, 0x800u);
  EXPECT_EQ(record.Flags, static_cast<DWORD>(OFN_PATHMUSTEXIST));
  EXPECT_EQ(record.nFileOffset, 0u);
  EXPECT_EQ(record.nFileExtension, 0u);
  EXPECT_EQ(record.lCustData, 0);
  EXPECT_EQ(record.lpfnHook, nullptr);
  EXPECT_EQ(record.lpTemplateName, nullptr);
  EXPECT_EQ(record.pvReserved, nullptr);
  EXPECT_EQ(record.dwReserved, 0u);
  EXPECT_EQ(record.FlagsEx, 0u);

  EXPECT_EQ(record.lpstrTitle, filled.inputs.title.chars.data());
  EXPECT_EQ(bytesAt(record.lpstrTitle, 27), std::string_view("Selecteza Fisierul Grupei\0 ", 27));
  EXPECT_EQ(record.lpstrDefExt, filled.inputs.defaultExtension.chars.data());
  EXPECT_EQ(bytesAt(record.lpstrDefExt, 5), std::string_view("dat\0 ", 5));
  EXPECT_EQ(record.lpstrInitialDir, filled.inputs.initialDirectory.chars.data());
  EXPECT_EQ(record.lpstrFilter, filled.inputs.filterList.chars.data());
  // The caller's buffer is handed over as it was.
  EXPECT_EQ(filled.path.view(), std::string(260, '\0'));
}

TEST(OpenFileRecord, FilterListOfFourRowsIn95Bytes) {
  Filled filled;
  fill(filled, "C:\\alocare");
  const std::string_view filters = filled.inputs.filterList.view();
  EXPECT_EQ(filters.substr(0, 95),
            std::string_view("Data Files (*.dat)\0*.dat\0Text Files (*.txt)\0*.txt\0"
                             "Fortran Files\0*.f90;*.f\0All files (*.*)\0*.*\0\0",
                             95));
  EXPECT_EQ(filters.substr(95), std::string(260 - 95, ' '));
  // Read as the dialog reads it: pairs of texts up to the empty one.
  std::string rows;
  for (const char* part = filled.record.lpstrFilter; *part != '\0';) {
    const std::string_view shown = part;
    part += shown.size() + 1;
    const std::string_view pattern = part;
    part += pattern.size() + 1;
    rows += std::string(shown) + " -> " + std::string(pattern) + "\n";
  }
  EXPECT_EQ(rows,
            "Data Files (*.dat) -> *.dat\n"
            "Text Files (*.txt) -> *.txt\n"
            "Fortran Files -> *.f90;*.f\n"
            "All files (*.*) -> *.*\n");
}

TEST(OpenFileRecord, InitialDirectoryIsTheDatFolderBelowTheCurrentDirectory) {
  const std::string longest(254, 'd');  // with "\Dat\" and the NUL exactly 260 bytes
  struct Case {
    std::string current;
    std::string expected;  // the characters before the NUL byte
  };
  const Case cases[] = {
      {"C:\\Users\\prof\\alocare", "C:\\Users\\prof\\alocare\\Dat\\"},
      // At the root of a drive the separator is added all the same.
      {"C:\\", "C:\\\\Dat\\"},
      {"\\\\server\\share\\grupe", "\\\\server\\share\\grupe\\Dat\\"},
      // No current directory: the dialog chooses where it opens.
      {"", ""},
      {longest, longest + "\\Dat\\"},
      // One byte more would not leave room for the NUL: no initial directory rather than a
      // cut one.
      {longest + "d", ""},
      {std::string(259, 'd'), ""},
  };
  for (const Case& c : cases) {
    Filled filled;
    fill(filled, c.current);
    const std::string_view directory = filled.inputs.initialDirectory.view();
    ASSERT_LT(c.expected.size(), directory.size()) << c.current;
    EXPECT_EQ(directory.substr(0, c.expected.size() + 1), c.expected + '\0') << c.current;
    EXPECT_EQ(std::string_view(filled.record.lpstrInitialDir), c.expected) << c.current;
  }
}

TEST(OpenFileRecord, EveryCallRebuildsTheTexts) {
  Filled filled;
  fill(filled, "C:\\Users\\prof\\alocare");
  // The second dialog of a run: another title, and no current directory this time.
  fillOpenFileRecord(titleOf("Selecteza Fisierul Seed"), filled.path, "", filled.inputs,
                     filled.record);
  EXPECT_EQ(filled.inputs.initialDirectory.view(), '\0' + std::string(259, ' '));
  EXPECT_EQ(filled.inputs.title.view(), "Selecteza Fisierul Seed" + ('\0' + std::string(236, ' ')));
}

TEST(OpenFileRecord, TitleWithoutNulIsTakenWhole) {
  text::FixedText<80> title;
  title.chars.fill('T');
  Filled filled;
  fillOpenFileRecord(title, filled.path, "C:\\", filled.inputs, filled.record);
  EXPECT_EQ(std::string_view(filled.record.lpstrTitle), std::string(80, 'T'));
}

}  // namespace
}  // namespace alocare::shell
